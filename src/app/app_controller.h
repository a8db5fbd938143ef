#pragma once

#include "controller.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"

#include <QTime>
#include <QTimer>
#include <functional>
#include <optional>

namespace kinelo {
class FilmDetailsController;
}

namespace kinelo::app {

class AppShell;

// The controller of the main window, looked up by every route: the page on show, the highlighted
// menu entry, the theme, the lists of the home feed, and opening and saving films.
class AppController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(int selectedMenuEntry READ selectedMenuEntry WRITE setSelectedMenuEntry NOTIFY selectedMenuEntryChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int feedTab READ feedTab WRITE setFeedTab NOTIFY feedTabChanged)
    Q_PROPERTY(bool backToList READ backToList NOTIFY backToListChanged)
    Q_PROPERTY(QStringList feedTabNames READ feedTabNames CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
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

    AppController(AppShell& shell, Stores stores, QObject* parent = nullptr);

    void onStart() override;

    bool isDark() const { return m_isDark; }
    void setDark(bool dark);
    int selectedMenuEntry() const { return m_selectedMenuEntry; }
    void setSelectedMenuEntry(int action);
    int currentPage() const { return m_currentPage; }
    int feedTab() const { return m_feedTab; }
    void setFeedTab(int tab);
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

    Q_INVOKABLE void switchPage(int page);
    Q_INVOKABLE void selectMenuEntry(int action);
    // The side menu's day/night switch: the theme changes at once, the setting follows.
    Q_INVOKABLE void chooseDarkMode(bool dark);
    void openFilm(const Movie& film, bool fromList = false);
    void loadFilm(const Movie& film, bool switchToDetails = true);
    void toggleSaved(const Movie& film, const std::optional<SeriesNewsItem>& newsItem = std::nullopt);
    // A back request that reached the home route, which is never popped.
    void handleHomeBack();

    // Tests replace the clock of the automatic dark mode, its period, and how the program ends.
    void setClock(std::function<QTime()> clock, int periodMs);
    void setExitHandler(std::function<void(int)> exit) { m_exit = std::move(exit); }
    int autoDarkChecks() const { return m_autoDarkChecks; }

signals:
    void isDarkChanged();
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
    void autoDarkTick();
    void showExitDialog();
    void setCurrentPage(int page);
    void setBackToList(bool value);
    FilmDetailsController* details() const;

    AppShell& m_shell;
    Stores m_stores;
    QList<Banner> m_banners;
    bool m_isDark = false;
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

    QTimer m_autoDarkTimer;
    int m_autoDarkChecks = 0;
    std::function<QTime()> m_clock = &QTime::currentTime;
    std::function<void(int)> m_exit;
};

} // namespace kinelo::app

Q_DECLARE_METATYPE(kinelo::Movie)
