/*
 * Tells the registry how to build each controller and lists which controllers each route's page
 * takes. addControllerFactories registers one lambda per controller type; where a controller has
 * to reach others, the lambda passes the new object through the matching wired overload before
 * returning it. Those overloads keep no pointer to a peer: they ask the registry for it when a
 * signal or call arrives, so controllers may come and go in any order. The routes name controllers
 * by meta object, and through the registry those entries decide which peers can be found at a
 * given moment.
 */
#include "composition.h"

#include "app/app_context.h"
#include "app/app_controller.h"
#include "app/app_shell.h"
#include "app/navigation.h"
#include "catalogue/film_files.h"
#include "screens/details/comments_controller.h"
#include "screens/details/film_details_controller.h"
#include "screens/downloads/downloads_controller.h"
#include "screens/drovane/drovane_controller.h"
#include "screens/explore/explore_controller.h"
#include "screens/home/home_feed_controller.h"
#include "screens/home/search_controller.h"
#include "screens/loading/loading_controller.h"
#include "screens/movie_list/movie_list_controller.h"
#include "screens/request_movie/requests_controller.h"
#include "screens/saved/saved_films_controller.h"
#include "screens/setting/settings_controller.h"

#include <functional>

// The one place that knows every controller: how each is made, how controllers ask each other for
// things, and which route lists which.
namespace kinelo::app {

namespace {

// Hands each emission of signal to action on the live controller of type Peer, looked up then:
// the peer may be made after the sender, or go before it. Nothing happens while no route on the
// stack lists Peer.
template <class Peer, class Sender, class Signal, class Action>
void relay(ControllerRegistry& registry, Sender* sender, Signal signal, Action action)
{
    // The sender is also the context object, so the connection ends with it, while registry is
    // held by reference and must outlive it. std::invoke accepts both forms of action used below:
    // &Details::showFilm runs as peer->showFilm(film), a lambda gets the peer as its first
    // argument. All arguments of the signal are passed on, so action must take every one; trailing
    // ones are not dropped as in a plain connect.
    QObject::connect(sender, signal, sender, [&registry, action](const auto&... arguments) -> void {
        if (Peer* peer = registry.findRegistered<Peer>())
            std::invoke(action, peer, arguments...);
    });
}

// The pointer's type picks the overload, and each overload returns the pointer it was given, so a
// factory can wrap the new expression in the call.
Navigation* wired(ControllerRegistry& registry, Navigation* navigation)
{
    using Details = FilmDetailsController;
    // A lambda, because the pause belongs to the playback object of the details controller and not
    // to the controller itself.
    relay<Details>(registry, navigation, &Navigation::playerPauseRequested,
                   [](Details* details) { details->playback()->pause(); });
    // Only "/home" lists the details controller, so a film loaded while that route is off the
    // stack reaches nobody.
    relay<Details>(registry, navigation, &Navigation::filmLoaded, &Details::showFilm);
    relay<Details>(registry, navigation, &Navigation::previewRequested, [](Details* details) {
        details->playback()->setTvStatus(player::PlaybackController::StatusTvScreen::preview_item);
    });
    relay<Details>(registry, navigation, &Navigation::commentsOnShowRequested, &Details::setOpenCommentsOnShow);
    relay<Details>(registry, navigation, &Navigation::detailsBackRequested, &Details::handleBack);
    return navigation;
}

// The desktop follows the television view's player (never the trailer's): the screen saver's
// hold and the media controls, whose stop closes the view.
void followTvView(desktop::TvPlayback& tv, FilmDetailsController* details)
{
    // Fetched once and captured by follow, so this wiring holds only while details keeps the same
    // playback object.
    player::PlaybackController* playback = details->playback();
    // Reads mode, film and player afresh at each call instead of trusting a signal's arguments, so
    // the signals may come in any order. If television mode starts before a film is set, the first
    // call follows nullptr and the later currentFilmChanged call hands over the player.
    const auto follow = [&tv, details, playback] {
        const std::optional<Movie>& film = details->currentFilm();
        if (!playback->inTvMode() || !film)
            return tv.follow(nullptr);
        // Passes the player of this moment; when playback swaps its player, playerChanged runs
        // follow again and replaces it.
        tv.follow(playback->player(), {film->name_fa, posterAddress(*film)});
    };
    // These three signals cover the three things follow reads: the mode, the player and the film.
    // A further input to follow needs its own connection here, or the desktop keeps showing the
    // old state.
    QObject::connect(playback, &player::PlaybackController::tvStatusChanged, &tv, follow);
    QObject::connect(playback, &player::PlaybackController::playerChanged, &tv, follow);
    QObject::connect(details, &FilmDetailsController::currentFilmChanged, &tv, follow);
    // The way back: the desktop asks for the close and playback carries it out. The resulting
    // change of mode then reaches tv through follow.
    QObject::connect(&tv, &desktop::TvPlayback::closeRequested, playback, &player::PlaybackController::backToDetails);
}

FilmDetailsController* wired(ControllerRegistry& registry, FilmDetailsController* details)
{
    relay<Navigation>(registry, details, &FilmDetailsController::leaveRequested,
                      [](Navigation* navigation) { navigation->switchPage(Navigation::Feed); });
    // The four arguments go on unchanged, so the signal must carry them in requestDownload's
    // order: film, title, isVideo, part.
    relay<DownloadsController>(registry, details, &FilmDetailsController::partDownloadRequested,
                               &DownloadsController::requestDownload);
    return details;
}

HomeFeedController* wired(ControllerRegistry& registry, HomeFeedController* feed)
{
    // openFilm gets one argument here, but a second one, false, in the wiring of
    // RequestsController; a change to that parameter has to look at both calls.
    relay<Navigation>(registry, feed, &HomeFeedController::filmOpenRequested,
                      [](Navigation* navigation, const Movie& film) { navigation->openFilm(film); });
    relay<Navigation>(registry, feed, &HomeFeedController::menuHighlightRequested, &Navigation::setSelectedMenuEntry);
    relay<FilmDetailsController>(registry, feed, &HomeFeedController::playerPauseRequested,
                                 [](FilmDetailsController* details) { details->playback()->pause(); });
    return feed;
}

// A comment is written on the film the details page shows, and joins that film's list once sent.
CommentsController* wired(ControllerRegistry& registry, CommentsController* comments)
{
    // Given as a function and not as a value, so the film is looked up when it is needed. The
    // result is empty when no live details controller exists, as on "/my_comments" without "/home"
    // on the stack, and also when the details controller has no film.
    comments->setFilmOnShow([&registry] {
        const auto* details = registry.findRegistered<FilmDetailsController>();
        return details ? details->currentFilm() : std::nullopt;
    });
    relay<FilmDetailsController>(registry, comments, &CommentsController::commentSent,
                                 &FilmDetailsController::addOwnComment);
    return comments;
}

RequestsController* wired(ControllerRegistry& registry, RequestsController* requests)
{
    // Passes false explicitly, unlike the home feed's call, so a film opened from a request does
    // not take the default way.
    relay<Navigation>(registry, requests, &RequestsController::filmOpenRequested,
                      [](Navigation* navigation, const Movie& film) { navigation->openFilm(film, false); });
    return requests;
}

// A downloaded film plays on the details page, which shows and fetches the film's links, and
// stops there before its file is deleted.
DownloadsController* wired(ControllerRegistry& registry, DownloadsController* downloads)
{
    // Emitted on the controller's own thread, the signal calls releaseFile directly, so the player
    // has been told to let go by the time the emit returns. A queued connection would let the
    // deletion run first.
    relay<FilmDetailsController>(registry, downloads, &DownloadsController::fileReleaseRequested,
                                 &FilmDetailsController::releaseFile);
    // Connected by hand because relay finds a single peer, and this action needs two.
    QObject::connect(downloads, &DownloadsController::playRequested, downloads,
                     [&registry](const Movie& film, const QString& path, const QStringList& subtitleTexts) {
                         auto* details = registry.findRegistered<FilmDetailsController>();
                         auto* navigation = registry.findRegistered<Navigation>();
                         // Both or neither: with one of them gone, playing would start behind
                         // another page, or the page would turn with nothing to play.
                         if (!details || !navigation)
                             return;
                         // The order matters. This call names the film and its file, then the page
                         // turns, and refresh(), which takes no film, comes last so that it works
                         // on the one just set.
                         details->playDownloadedFile(film, path, subtitleTexts);
                         navigation->switchPage(Navigation::Details);
                         details->refresh();
                     });
    return downloads;
}

} // namespace

// The lambdas run later, whenever the registry needs a controller, and hold context, its store and
// its registry by reference. All three must therefore outlive the registered factories. The local
// names store and registry are references themselves, so the captures stay valid after this
// function returns.
void addControllerFactories(AppContext& context)
{
    ControllerRegistry& registry = context.shell.registry();
    const store::LocalStore& store = context.store;
    // darkMode() is dereferenced when the factory runs and not at registration, so it must hold a
    // value before the first AppController is made.
    registry.addFactory<AppController>(
        [&context, &store] { return new AppController(store.settings(), *context.theme.darkMode()); });
    registry.addFactory<Navigation>([&context, &store, &registry] {
        return wired(registry, new Navigation(context.shell, {store.settings(), store.movieCache()}));
    });
    // The braces fill the constructor's group of stores by position. A store added to that group
    // must be added at the same place here.
    registry.addFactory<HomeFeedController>([&context, &store, &registry] {
        return wired(registry, new HomeFeedController(context.shell, {store.categories(), store.movieCache(),
                                                                      store.savedFilms(), store.seriesNews(),
                                                                      store.banners()}));
    });
    registry.addFactory<FilmDetailsController>([&context, &store, &registry] {
        auto* details = new FilmDetailsController(context.shell,
                                                  {store.movieCache(), store.savedFilms(), store.categories(),
                                                   store.seenLinks(), store.settings(), store.myComments(),
                                                   store.playbackMarks()},
                                                  context.install.sharedKey);
        // Done here and not in wired, which knows only the registry, because tvPlayback comes from
        // the context. It happens before the controller is handed out, so no change of film or
        // player is missed.
        followTvView(context.tvPlayback, details);
        return wired(registry, details);
    });
    // The downloads store comes from context.downloads, while the other factories take theirs from
    // context.store.
    registry.addFactory<DownloadsController>(
        [&context, &registry] { return wired(registry, new DownloadsController(context.shell, context.downloads)); });
    // Returned without wired, like the other controllers that have no overload above: nothing here
    // connects their signals to a peer. One that gains such a signal needs an overload and the
    // registry in its captures.
    registry.addFactory<LoadingController>([&context, &store] {
        return new LoadingController(context.shell,
                                     {store.listFilters(), store.countries(), store.years(), store.settings(),
                                      store.categories(), store.movieCache(), store.seriesNews(),
                                      store.savedFilms(), store.banners()},
                                     context.install.sharedKey);
    });
    registry.addFactory<MovieListController>([&context, &store] {
        return new MovieListController(context.shell,
                                       {store.listFilters(), store.settings(), store.movieCache(), store.categories(),
                                        store.countries(), store.years(), store.savedFilms()},
                                       context.install.sharedKey);
    });
    registry.addFactory<SettingsController>([&context, &store] {
        return new SettingsController(context.shell, {store.settings(), store.categories()},
                                      context.install.sharedKey, context.install.telegramBot);
    });
    registry.addFactory<SearchController>([&context, &store] {
        return new SearchController(context.shell, {store.settings(), store.categories(), store.savedFilms()},
                                    context.install.sharedKey);
    });
    // Listed by "/home" and "/my_comments", so the wiring must work both with and without a
    // details controller.
    registry.addFactory<CommentsController>([&context, &store, &registry] {
        return wired(registry, new CommentsController(context.shell, {store.settings(), store.myComments()},
                                                      context.install.sharedKey));
    });
    registry.addFactory<ExploreController>([&context, &store] {
        return new ExploreController(context.shell, {store.settings(), store.categories(), store.savedFilms()},
                                     context.install.sharedKey);
    });
    registry.addFactory<SavedFilmsController>(
        [&context, &store] { return new SavedFilmsController(context.shell, {store.savedFilms(), store.categories()}); });
    registry.addFactory<RequestsController>([&context, &store, &registry] {
        return wired(registry, new RequestsController(context.shell,
                                                      {store.requests(), store.settings(), store.savedFilms()},
                                                      context.install.sharedKey));
    });
    registry.addFactory<DrovaneController>([&context, &store] {
        return new DrovaneController(context.shell, {store.settings(), store.drovane(), store.banners()});
    });
}

// Every page takes its route's controllers as required properties: a controller listed here that
// the page does not declare, or one it declares that is not listed, makes entering the route fail
// (the screen test of the routes walks every one).
const QList<RouteSpec>& routeTable()
{
    // Every route lists these two, which is why they get short names. Since Navigation is in each
    // list, relays to it find a peer on any route.
    const QMetaObject* const app = &AppController::staticMetaObject;
    const QMetaObject* const navigation = &Navigation::staticMetaObject;
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid for whoever holds it.
    static const QList<RouteSpec> routes = {
        {QStringLiteral("/loadin"), QStringLiteral("LoadingPage.qml"),
         {&LoadingController::staticMetaObject, app, navigation, &SettingsController::staticMetaObject}},
        {QStringLiteral("/home"), QStringLiteral("HomePage.qml"),
         {&DownloadsController::staticMetaObject, &SearchController::staticMetaObject, app, navigation,
          &HomeFeedController::staticMetaObject, &FilmDetailsController::staticMetaObject,
          &CommentsController::staticMetaObject, &ExploreController::staticMetaObject,
          &SavedFilmsController::staticMetaObject}},
        {QStringLiteral("/movie_list"), QStringLiteral("MovieListPage.qml"),
         {app, navigation, &MovieListController::staticMetaObject}},
        {QStringLiteral("/request_movie"), QStringLiteral("RequestMoviePage.qml"),
         {app, navigation, &ExploreController::staticMetaObject, &RequestsController::staticMetaObject}},
        {QStringLiteral("/my_comments"), QStringLiteral("MyCommentsPage.qml"),
         {app, navigation, &CommentsController::staticMetaObject}},
        {QStringLiteral("/setting"), QStringLiteral("SettingsPage.qml"),
         {app, navigation, &SettingsController::staticMetaObject}},
        {QStringLiteral("/drovane"), QStringLiteral("DrovanePage.qml"),
         {app, navigation, &DrovaneController::staticMetaObject}},
    };
    return routes;
}

} // namespace kinelo::app
