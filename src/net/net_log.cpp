/*
 * Defines the logging category that filter rules address as "kinelo.net".
 */
#include "net_log.h"

Q_LOGGING_CATEGORY(lcNet, "kinelo.net")
