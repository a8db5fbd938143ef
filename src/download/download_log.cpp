/*
 * Defines the category under which download messages are logged and filtered.
 */
#include "download_log.h"

Q_LOGGING_CATEGORY(lcDownload, "kinelo.download")
