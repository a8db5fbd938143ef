/*
 * Bundles what request handling works with, much of it held by reference, so the objects referred
 * to must outlive the bundle. It also derives addresses from the base address and makes record
 * writers.
 */
#pragma once

#include "body_sender.h"
#include "catalogue.h"
#include "faults.h"
#include "media_library.h"
#include "record_writer.h"
#include "request_counts.h"
#include "user_state.h"

#include <QByteArray>
#include <QString>
#include <QVersionNumber>
#include <string>

namespace kinelo::devserver {

// What every route of the service shares.
struct Service
{
    const Catalogue& catalogue;
    QByteArray key;  // the 32-byte shared key; never written anywhere
    QString baseUrl; // http://127.0.0.1:<port>
    QVersionNumber minimumVersion;
    std::string adminToken;
    UserState& users;
    FaultSwitch& faults;
    BodySender& sender;
    MediaLibrary& media;
    const RequestCounts& requests;

    QString discoveryUrl() const { return baseUrl + QStringLiteral("/discovery.txt"); }
    QString siteUrl(const QString& page) const { return baseUrl + QStringLiteral("/site/") + page; }

    // Each call makes a new writer and asks the fault switch about this path once, so a fault
    // switched later does not reach a writer already made.
    RecordWriter records(const std::string& path) const
    {
        return RecordWriter(catalogue, key, baseUrl,
                            faults.active(Fault::BadFilm, path).has_value());
    }
};

} // namespace kinelo::devserver
