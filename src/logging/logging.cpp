/*
 * Defines the category objects that code including the header logs through; each quoted name is
 * what Qt's logging rules match to switch output on or off.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcApp, "kinelo.app")
Q_LOGGING_CATEGORY(lcStartup, "kinelo.startup")
Q_LOGGING_CATEGORY(lcStore, "kinelo.store")
Q_LOGGING_CATEGORY(lcNet, "kinelo.net")
Q_LOGGING_CATEGORY(lcPlayer, "kinelo.player")
Q_LOGGING_CATEGORY(lcDownload, "kinelo.download")
Q_LOGGING_CATEGORY(lcLoading, "kinelo.loading")
Q_LOGGING_CATEGORY(lcDetails, "kinelo.details")
Q_LOGGING_CATEGORY(lcMovieList, "kinelo.movielist")
Q_LOGGING_CATEGORY(lcSettings, "kinelo.settings")
Q_LOGGING_CATEGORY(lcRequests, "kinelo.requests")
