/*
 * Serves the encrypted base address, the media files and small HTML pages through three GET
 * routes. Each handler builds or looks up a body and hands it to the service's sender; unknown
 * media paths and page names get a bare 404. The handlers hold a reference to the service, which
 * must therefore outlive the server.
 */
#include "api_routes.h"
#include "net/crypto.h"
#include "service.h"

#include <QMap>
#include <httplib.h>

namespace kinelo::devserver {

namespace {

// The encrypted base address, wrapped like a text file edited by hand.
QByteArray discoveryText(const Service& service)
{
    const QString encrypted = net::encryptServerText(service.baseUrl, service.key);
    QByteArray text;
    // Cuts the text into lines of 40 characters, the last one shorter but also ended by a newline:
    // 100 characters give lines of 40, 40 and 20. The line breaks are not part of the encrypted
    // text.
    for (qsizetype i = 0; i < encrypted.size(); i += 40)
        text += encrypted.mid(i, 40).toLatin1() + '\n';
    return text;
}

// Banner pages are inserted after the fixed ones, so a banner whose page is "update" replaces that
// title. Of two banners with the same page, the later wins.
QMap<QString, QString> sitePages(const Catalogue& catalogue)
{
    QMap<QString, QString> pages{
        {QStringLiteral("telegram"), QStringLiteral("کانال تلگرام کینلو")},
        {QStringLiteral("instagram"), QStringLiteral("صفحه اینستاگرام کینلو")},
        {QStringLiteral("update"), QStringLiteral("دریافت نسخه جدید کینلو")}};
    for (const BannerInfo& banner : catalogue.banners)
        pages.insert(banner.page, banner.title);
    return pages;
}

// The title is escaped because it goes into markup; the single arg() call fills both places.
QByteArray sitePage(const QString& title)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
               "<title>%1</title></head>\n<body><h1>%1</h1>"
               "<p>این صفحه را سرویس توسعه کینلو نشان "
               "می‌دهد.</p></body></html>\n")
        .arg(title.toHtmlEscaped())
        .toUtf8();
}

} // namespace

void addFileRoutes(httplib::Server& server, Service& service)
{
    server.Get(
        "/discovery.txt", [&service](const httplib::Request& request, httplib::Response& response) {
            service.sender.send(request, response,
                                {"text/plain; charset=utf-8", discoveryText(service), {}, {}});
        });

    // Only the second capture is used, so the same path finds the same media under either prefix:
    // "/mirror/a/b.mp4" looks up "a/b.mp4".
    server.Get(R"(/(files|mirror)/(.+))",
               [&service](const httplib::Request& request, httplib::Response& response) {
                   const std::optional<Body> body =
                       service.media.find(QString::fromStdString(request.matches[2]));
                   if (!body) {
                       response.status = 404;
                       return;
                   }
                   service.sender.sendFile(request, response, *body);
               });

    // The page map is built once at registration and owned by the handler, so later changes to the
    // banners don't show. The pattern admits only lowercase letters and hyphens, so a page name
    // with a digit is never looked up.
    server.Get(R"(/site/([a-z-]+))",
               [&service, pages = sitePages(service.catalogue)](const httplib::Request& request,
                                                                httplib::Response& response) {
                   const auto page = pages.constFind(QString::fromStdString(request.matches[1]));
                   if (page == pages.cend()) {
                       response.status = 404;
                       return;
                   }
                   service.sender.send(request, response,
                                       {"text/html; charset=utf-8", sitePage(*page), {}, {}});
               });
}

} // namespace kinelo::devserver
