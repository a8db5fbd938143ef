/*
 * Defines the logging category that filter rules address as kinelo.store.
 */
#include "store_log.h"

Q_LOGGING_CATEGORY(lcStore, "kinelo.store")
