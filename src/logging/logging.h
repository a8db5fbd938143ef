#pragma once

#include <QLoggingCategory>

// Every category of the program's debug output, one per area.
Q_DECLARE_LOGGING_CATEGORY(lcApp)       // kinelo.app: start-up, routes, shell, theme
Q_DECLARE_LOGGING_CATEGORY(lcStartup)   // kinelo.startup: how long start-up took
Q_DECLARE_LOGGING_CATEGORY(lcStore)     // kinelo.store
Q_DECLARE_LOGGING_CATEGORY(lcNet)       // kinelo.net
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)    // kinelo.player
Q_DECLARE_LOGGING_CATEGORY(lcDownload)  // kinelo.download
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)   // kinelo.desktop: what the program asks of the desktop
Q_DECLARE_LOGGING_CATEGORY(lcLoading)   // kinelo.loading: the loading screen's calls
Q_DECLARE_LOGGING_CATEGORY(lcDetails)   // kinelo.details: the film details page
Q_DECLARE_LOGGING_CATEGORY(lcMovieList) // kinelo.movielist: the film list's pages
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // kinelo.settings: the settings page and the Telegram link
Q_DECLARE_LOGGING_CATEGORY(lcSearch)    // kinelo.search: the home feed's text search
Q_DECLARE_LOGGING_CATEGORY(lcExplore)   // kinelo.explore: the explore feed of trailers
Q_DECLARE_LOGGING_CATEGORY(lcRequests)  // kinelo.requests: the user's film requests
Q_DECLARE_LOGGING_CATEGORY(lcDrovane)   // kinelo.drovane: the search in the outside film index
