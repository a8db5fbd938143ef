/*
 * Defines the logging category that the player's messages go to.
 */
#include "player_log.h"

Q_LOGGING_CATEGORY(lcPlayer, "kinelo.player")
