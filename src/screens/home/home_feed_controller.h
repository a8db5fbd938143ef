#pragma once

#include "app/controller.h"
#include "category_list_model.h"
#include "series_news_model.h"
#include "store/catalogue_stores.h"
#include "ui/banner_list_model.h"
#include "ui/film_list_model.h"

#include <QDate>
#include <functional>
#include <optional>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The home feed's lists as the loading screen stored them: the films of the chosen tab, the
// films by origin, the series news, the categories and the banners. A bookmark toggles the film
// in box "save_movies", which every list follows; a card asks for its film on the details page.
class HomeFeedController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(int feedTab READ feedTab NOTIFY feedTabChanged)
    Q_PROPERTY(QStringList feedTabNames READ feedTabNames CONSTANT)
    Q_PROPERTY(kinelo::FilmListModel* feedMovies READ feedMovies CONSTANT)
    Q_PROPERTY(kinelo::FilmListModel* iranianMovies READ iranianMovies CONSTANT)
    Q_PROPERTY(kinelo::FilmListModel* koreanMovies READ koreanMovies CONSTANT)
    Q_PROPERTY(kinelo::FilmListModel* foreignMovies READ foreignMovies CONSTANT)
    Q_PROPERTY(kinelo::SeriesNewsListModel* seriesNews READ seriesNews CONSTANT)
    Q_PROPERTY(kinelo::CategoryListModel* categories READ categories CONSTANT)
    Q_PROPERTY(kinelo::BannerListModel* banners READ banners CONSTANT)

public:
    struct Stores
    {
        store::CategoryStore categories;
        store::MovieCacheStore movies;
        store::SavedFilmsStore saved;
        store::SeriesNewsStore seriesNews;
        store::BannerStore banners;
    };

    HomeFeedController(app::AppShell& shell, Stores stores, QObject* parent = nullptr);

    void onStart() override;

    int feedTab() const { return m_feedTab; }
    static QStringList feedTabNames();
    FilmListModel* feedMovies() { return &m_feedMovies; }
    FilmListModel* iranianMovies() { return &m_iranianMovies; }
    FilmListModel* koreanMovies() { return &m_koreanMovies; }
    FilmListModel* foreignMovies() { return &m_foreignMovies; }
    SeriesNewsListModel* seriesNews() { return &m_seriesNews; }
    CategoryListModel* categories() { return &m_categories; }
    BannerListModel* banners() { return &m_banners; }

    // The home feed's tab i: feedMovies becomes that tab's films of box "movies", in box order.
    Q_INVOKABLE void chooseFeedTab(int tab);
    // A category of the grid tapped: the film list opens filtered by its name.
    Q_INVOKABLE void chooseCategory(int row);
    // A pull at the top of the home feed: everything is loaded again through the loading screen.
    Q_INVOKABLE void reloadFeed();
    // A card of one of the film lists tapped, or its bookmark pressed.
    Q_INVOKABLE void openFilm(qint64 id);
    Q_INVOKABLE void toggleSavedFilm(qint64 id);
    // The bookmark of a news item about the film with this id.
    Q_INVOKABLE void toggleSavedNews(qint64 filmId);

    // Tests replace the calendar of the tab "جدید ترین های امسال".
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    void feedTabChanged();
    void filmOpenRequested(const kinelo::Movie& film);
    // The side menu is to highlight the entry of this action (a Navigation::MenuAction).
    void menuHighlightRequested(int action);
    // The details page's player is to pause: the feed is loaded again.
    void playerPauseRequested();

private:
    void sortFilmsByOrigin();
    QList<Movie> feedTabFilms(int tab) const;
    void setFeedTab(int tab);
    // The film with this id in the lists the cards show.
    std::optional<Movie> listedFilm(qint64 id) const;

    app::AppShell& m_shell;
    Stores m_stores;
    int m_feedTab = 0;
    FilmListModel m_feedMovies;
    FilmListModel m_iranianMovies;
    FilmListModel m_koreanMovies;
    FilmListModel m_foreignMovies;
    SeriesNewsListModel m_seriesNews;
    CategoryListModel m_categories;
    BannerListModel m_banners;
    std::function<QDate()> m_today = &QDate::currentDate;
};

} // namespace kinelo
