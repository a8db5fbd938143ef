#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace kinelo {

// One hit of a search in the outside film index.
struct DrovaneResult
{
    QString title;
    QString thumbnail;
    // A decimal number, or empty when the index has no score.
    QString score;
    QString id;
    friend bool operator==(const DrovaneResult&, const DrovaneResult&) = default;
};

// A file of a hit: its name and size as the index writes them, and its address.
struct DrovaneLink
{
    QString name;
    QString size;
    QString link;
    // What a link row shows: "name (size)".
    QString text() const { return name + QStringLiteral(" (") + size + QStringLiteral(")"); }
    friend bool operator==(const DrovaneLink&, const DrovaneLink&) = default;
};

// The links of a film, or of one season of a series.
struct DrovaneSection
{
    QString title;
    QList<DrovaneLink> links;
    friend bool operator==(const DrovaneSection&, const DrovaneSection&) = default;
};

struct DrovaneDetails
{
    QString thumbnail;
    QString title;
    QString description;
    bool isMovie = false;
    // A film has one section, "لینک های دانلود"; a series one per season.
    QList<DrovaneSection> sections;
    friend bool operator==(const DrovaneDetails&, const DrovaneDetails&) = default;
};

// Readers of the outside index's answers. Anything but the expected shape throws NetError.

// The search answer: a bare list of hits with the texts "title", "thumbnail_url", "imdb",
// "videos_id" and "year".
QList<DrovaneResult> drovaneResultsFromJson(const QJsonValue& answer);
// The details answer: an object whose list "detiles" holds the hit's details first.
DrovaneDetails drovaneDetailsFromJson(const QJsonValue& answer);

// A link of the outside index as an address to play or open, fully encoded: only an absolute
// http or https address is one. Anything else (a local path, file:, a scheme of some other
// program) gives none.
std::optional<QString> webAddress(const QString& link);

} // namespace kinelo
