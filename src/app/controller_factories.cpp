/*
 * Tells the controller registry how to build the controllers listed here, without building one
 * yet. Each factory is a lambda that runs when the registry needs an instance, and hands the new
 * controller the parts of the context it works with: the shell, selected stores, the download
 * engine or the shared key. Controllers that need nothing from the context go through one template
 * helper.
 */
#include "app_context.h"
#include "app_controller.h"
#include "app_shell.h"
#include "navigation.h"
#include "download/downloads_controller.h"
#include "screens/details/comments_controller.h"
#include "screens/details/film_details_controller.h"
#include "screens/drovane/drovane_controller.h"
#include "screens/explore/explore_controller.h"
#include "screens/home/home_feed_controller.h"
#include "screens/home/search_controller.h"
#include "screens/loading/loading_controller.h"
#include "screens/movie_list/movie_list_controller.h"
#include "screens/request_movie/requests_controller.h"
#include "screens/saved/saved_films_controller.h"
#include "screens/setting/settings_controller.h"

namespace kinelo::app {

namespace {
// Suits a T that can be made without arguments. The name is passed separately from T, so the two
// must be kept in step at the call.
template <class T>
void addPlain(ControllerRegistry& registry, const char* type)
{
    registry.addFactory(QString::fromLatin1(type), [] { return new T(); });
}
} // namespace

// The lambdas outlive this call and hold references, so context and its store must live as long as
// a factory can still run. Capturing the local reference store binds to the store object itself,
// not to the local name.
void addControllerFactories(AppContext& context)
{
    ControllerRegistry& registry = context.shell.registry();
    const store::LocalStore& store = context.store;
    // darkMode() is dereferenced when the factory runs, not when it is added, so it must be set by
    // the time this controller is first made.
    registry.addFactory(QStringLiteral("AppController"),
                        [&context, &store] { return new AppController(store.settings(), *context.theme.darkMode()); });
    registry.addFactory(QStringLiteral("Navigation"), [&context, &store] {
        return new Navigation(context.shell, {store.settings(), store.movieCache()});
    });
    registry.addFactory(QStringLiteral("HomeFeedController"), [&context, &store] {
        return new HomeFeedController(context.shell, {store.categories(), store.movieCache(), store.savedFilms(),
                                                      store.seriesNews(), store.banners()});
    });
    registry.addFactory(QStringLiteral("FilmDetailsController"), [&context, &store] {
        return new FilmDetailsController(context.shell,
                                         {store.movieCache(), store.savedFilms(), store.categories(),
                                          store.seenLinks(), store.settings(), store.myComments()},
                                         context.install.sharedKey);
    });
    registry.addFactory(QStringLiteral("DownloadsController"),
                        [&context] { return new DownloadsController(context.shell, context.downloads); });
    // The shared key is read from context.install only when the controller is made.
    registry.addFactory(QStringLiteral("LoadingController"), [&context, &store] {
        return new LoadingController(context.shell,
                                     {store.listFilters(), store.countries(), store.years(), store.settings(),
                                      store.categories(), store.movieCache(), store.seriesNews(),
                                      store.savedFilms(), store.banners()},
                                     context.install.sharedKey);
    });
    addPlain<SettingsController>(registry, "SettingsController");
    addPlain<SearchController>(registry, "SearchController");
    addPlain<CommentsController>(registry, "CommentsController");
    addPlain<ExploreController>(registry, "ExploreController");
    addPlain<SavedFilmsController>(registry, "SavedFilmsController");
    addPlain<MovieListController>(registry, "MovieListController");
    addPlain<RequestsController>(registry, "RequestsController");
    addPlain<DrovaneController>(registry, "DrovaneController");
}

} // namespace kinelo::app
