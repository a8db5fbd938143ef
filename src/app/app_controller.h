#pragma once

#include "controller.h"
#include "net/film_values.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"

#include <QDate>
#include <functional>
#include <optional>

namespace kinelo {
class FilmDetailsController;
}

namespace kinelo::app {

class AppShell;
class DarkMode;

// The controller of the main window, looked up by every route: the page on show, the highlighted
// menu entry, the lists of the home feed, and opening and saving films. Its start starts the
// theme's dark mode again.
class AppController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(int selectedMenuEntry READ selectedMenuEntry WRITE setSelectedMenuEntry NOTIFY selectedMenuEntryChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int feedTab READ feedTab NOTIFY feedTabChanged)
    Q_PROPERTY(bool backToList READ backToList NOTIFY backToListChanged)
    Q_PROPERTY(QStringList feedTabNames READ feedTabNames CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    // The home feed's lists as views show them: filmValues of each film, seriesNewsValues of each
    // news item.
    Q_PROPERTY(QVariantList feedMovies READ feedMovieValues NOTIFY feedMoviesChanged)
    Q_PROPERTY(QVariantList iranianMovies READ iranianMovieValues NOTIFY originListsChanged)
    Q_PROPERTY(QVariantList koreanMovies READ koreanMovieValues NOTIFY originListsChanged)
    Q_PROPERTY(QVariantList foreignMovies READ foreignMovieValues NOTIFY originListsChanged)
    Q_PROPERTY(QVariantList seriesNews READ seriesNewsValues NOTIFY seriesNewsChanged)
    // {id, name, count_movie} of each category; {id, image, image_large, link} of each banner.
    Q_PROPERTY(QVariantList categories READ categoryValues NOTIFY categoriesChanged)
    Q_PROPERTY(QVariantList banners READ bannerValues CONSTANT)
    // The side menu's entries in order, each {title, icon, action}.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries CONSTANT)

public:
    struct Stores
    {
        store::SettingsStore settings;
        store::CategoryStore categories;
        store::MovieCacheStore movies;
        store::SavedFilmsStore saved;
        store::SeriesNewsStore seriesNews;
        store::BannerStore banners;
    };

    AppController(AppShell& shell, Stores stores, DarkMode& darkMode, QObject* parent = nullptr);

    void onStart() override;

    int selectedMenuEntry() const { return m_selectedMenuEntry; }
    void setSelectedMenuEntry(int action);
    int currentPage() const { return m_currentPage; }
    int feedTab() const { return m_feedTab; }
    bool backToList() const { return m_backToList; }
    QStringList feedTabNames() const;
    static QVariantList menuEntries();
    QString version() const { return m_stores.settings.version(); }

    const QList<Banner>& banners() const { return m_banners; }
    const QList<Category>& categories() const { return m_categories; }
    const QList<Movie>& feedMovies() const { return m_feedMovies; }
    const QList<Movie>& iranianMovies() const { return m_iranianMovies; }
    const QList<Movie>& foreignMovies() const { return m_foreignMovies; }
    const QList<Movie>& koreanMovies() const { return m_koreanMovies; }
    const QList<SeriesNewsItem>& seriesNews() const { return m_seriesNews; }
    QVariantList feedMovieValues() const { return net::filmListValues(m_feedMovies); }
    QVariantList iranianMovieValues() const { return net::filmListValues(m_iranianMovies); }
    QVariantList koreanMovieValues() const { return net::filmListValues(m_koreanMovies); }
    QVariantList foreignMovieValues() const { return net::filmListValues(m_foreignMovies); }
    QVariantList seriesNewsValues() const;
    QVariantList categoryValues() const;
    QVariantList bannerValues() const;

    Q_INVOKABLE void switchPage(int page);
    Q_INVOKABLE void selectMenuEntry(int action);
    void openFilm(const Movie& film, bool fromList = false);
    // A film card tapped: its film (the "record" of filmValues) opens, marked as coming from the
    // film list when the current route is not the home route.
    Q_INVOKABLE void openFilmCard(const QVariant& film);
    Q_INVOKABLE void toggleSavedFilm(const QVariant& film);
    Q_INVOKABLE void toggleSavedNews(const QVariant& newsItem);
    // The home feed's tab i: feedMovies becomes that tab's films of box "movies", in box order.
    Q_INVOKABLE void chooseFeedTab(int tab);
    // A category of the home feed tapped: the film list opens filtered by its name.
    Q_INVOKABLE void chooseCategory(const QString& name);
    // A pull at the top of the home feed: everything is loaded again through the loading screen.
    Q_INVOKABLE void reloadFeed();
    // The film card's category name ("نامشخص" for an unknown id) and fact line.
    Q_INVOKABLE QString categoryName(qint64 categoryId) const;
    Q_INVOKABLE QString factLine(const QVariant& film) const;
    void loadFilm(const Movie& film, bool switchToDetails = true);
    void toggleSaved(const Movie& film, const std::optional<SeriesNewsItem>& newsItem = std::nullopt);
    // A back request that reached the home route, which is never popped.
    void handleHomeBack();

    // Tests replace how the program ends.
    void setExitHandler(std::function<void(int)> exit) { m_exit = std::move(exit); }
    // Tests replace the calendar of the tab "جدید ترین های امسال".
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    void selectedMenuEntryChanged();
    void currentPageChanged();
    void feedTabChanged();
    void backToListChanged();
    void categoriesChanged();
    void feedMoviesChanged();
    void originListsChanged();
    void seriesNewsChanged();

private:
    void applyRouteArguments();
    void sortFilmsByOrigin();
    QList<Movie> feedTabFilms(int tab) const;
    void showExitDialog();
    void setCurrentPage(int page);
    void setBackToList(bool value);
    void setFeedTab(int tab);
    FilmDetailsController* details() const;

    AppShell& m_shell;
    Stores m_stores;
    DarkMode& m_darkMode;
    QList<Banner> m_banners;
    int m_selectedMenuEntry = 0;
    int m_currentPage = 2;
    int m_feedTab = 0;
    bool m_backToList = false;
    QList<Category> m_categories;
    QList<Movie> m_feedMovies;
    QList<Movie> m_iranianMovies;
    QList<Movie> m_foreignMovies;
    QList<Movie> m_koreanMovies;
    QList<SeriesNewsItem> m_seriesNews;

    std::function<QDate()> m_today = &QDate::currentDate;
    std::function<void(int)> m_exit;
};

} // namespace kinelo::app
