#pragma once

#include "controller.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"
#include "ui/film_list_model.h"

#include <functional>

namespace kinelo::app {

class AppShell;

// Where the user is in the program: the page of the home route on show, the highlighted entry of
// the side menu and the routes it opens, whether back returns to the film list, and what back
// does on the home route and on the menu's routes. Opening a film shows it on the details page
// from any route; what the details page must do then, it is asked through the signals.
class Navigation : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(int selectedMenuEntry READ selectedMenuEntry WRITE setSelectedMenuEntry NOTIFY selectedMenuEntryChanged)
    Q_PROPERTY(Page currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool backToList READ backToList NOTIFY backToListChanged)

public:
    // The pages of the home route, in the order of its page view and of its bottom bar.
    enum Page { Explore, Details, Feed, Downloads, Saved };
    Q_ENUM(Page)

    // The side menu's action codes. Website, Telegram and Instagram open an address; the others
    // show the home route or open a route above it.
    enum MenuAction {
        Home = 0,
        MovieList = 1,
        Requests = 2,
        MyComments = 3,
        Settings = 4,
        Website = 5,
        Telegram = 6,
        Instagram = 7,
        Drovane = 8,
    };
    Q_ENUM(MenuAction)

    struct Stores
    {
        store::SettingsStore settings;
        store::MovieCacheStore movies;
    };

    Navigation(AppShell& shell, Stores stores, QObject* parent = nullptr);

    void onStart() override;

    int selectedMenuEntry() const { return m_selectedMenuEntry; }
    void setSelectedMenuEntry(int action);
    Page currentPage() const { return m_currentPage; }
    bool backToList() const { return m_backToList; }

    Q_INVOKABLE void switchPage(kinelo::app::Navigation::Page page);
    Q_INVOKABLE void selectMenuEntry(int action);
    void openFilm(const Movie& film, bool fromList = false);
    // A film card tapped: the film of row opens, marked as coming from the film list when the
    // current route is not the home route.
    Q_INVOKABLE void openListedFilm(kinelo::FilmListModel* films, int row);
    void loadFilm(const Movie& film, bool switchToDetails = true);
    // A back request that reached the home route, which is never popped.
    void handleHomeBack();

    // Tests replace how the program ends.
    void setExitHandler(std::function<void(int)> exit) { m_exit = std::move(exit); }

signals:
    void selectedMenuEntryChanged();
    void currentPageChanged();
    void backToListChanged();
    // The details page's player is to pause: its page is left.
    void playerPauseRequested();
    // The film just opened is to be shown on the details page, from its trailer.
    void filmLoaded(const kinelo::Movie& film);
    // The details page is to show its film's preview, not the television view.
    void previewRequested();
    // Whether the details page opens the film's comments once it shows.
    void commentsOnShowRequested(bool open);
    // Back reached the details page on show.
    void detailsBackRequested();

private:
    void applyRouteArguments();
    void setMenuRouteBackHandlers();
    void showExitDialog();
    void setCurrentPage(Page page);
    void setBackToList(bool value);

    AppShell& m_shell;
    Stores m_stores;
    int m_selectedMenuEntry = Home;
    Page m_currentPage = Feed;
    bool m_backToList = false;
    std::function<void(int)> m_exit;
};

} // namespace kinelo::app
