#include "logging.h"

// Debug lines are off unless QT_LOGGING_RULES turns them on ("kinelo.*.debug=true"): a user who
// starts the program from a terminal sees only what went wrong, and the start-up time.

Q_LOGGING_CATEGORY(lcApp, "kinelo.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStartup, "kinelo.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "kinelo.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "kinelo.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayer, "kinelo.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDownload, "kinelo.download", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "kinelo.desktop", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLoading, "kinelo.loading", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDetails, "kinelo.details", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMovieList, "kinelo.movielist", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "kinelo.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSearch, "kinelo.search", QtInfoMsg)
Q_LOGGING_CATEGORY(lcExplore, "kinelo.explore", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRequests, "kinelo.requests", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDrovane, "kinelo.drovane", QtInfoMsg)
