#pragma once

namespace httplib {
class Server;
} // namespace httplib

namespace kinelo::devserver {

struct Service;

// The thirteen endpoints of the API, in the common envelope.
void addCatalogueApi(httplib::Server& server, Service& service);
void addUserApi(httplib::Server& server, Service& service);

// The discovery file, the two file servers (/files and /mirror) and the small pages under /site/
// that the configuration and the banners link to.
void addFileRoutes(httplib::Server& server, Service& service);

// The outside film index of the Drovane feature: /drovane/search?q= and POST /drovane/info.
void addDrovaneIndex(httplib::Server& server, Service& service);

// Admin calls under /admin/, for tests; every one needs the header X-Admin-Token.
void addAdminRoutes(httplib::Server& server, Service& service);

} // namespace kinelo::devserver
