#pragma once

#include "catalogue/records.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kinelo {

// The film of the details page and the television view, every field as they show it.
struct DetailsFilm
{
    Q_GADGET
    QML_VALUE_TYPE(detailsFilm)
    Q_PROPERTY(QString nameFa MEMBER nameFa)
    Q_PROPERTY(QString nameEn MEMBER nameEn)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString poster MEMBER poster)
    Q_PROPERTY(QString seenText MEMBER seenText)
    Q_PROPERTY(QString imdbRateText MEMBER imdbRateText)
    Q_PROPERTY(bool saved MEMBER saved)
    Q_PROPERTY(bool series MEMBER series)
    Q_PROPERTY(QString yearText MEMBER yearText)
    Q_PROPERTY(QString genre MEMBER genre)
    Q_PROPERTY(QString durationText MEMBER durationText)
    Q_PROPERTY(QString country MEMBER country)

public:
    QString nameFa;
    QString nameEn;
    QString description;
    QString poster;  // the poster's address on the film's file server
    QString seenText;
    QString imdbRateText;
    bool saved = false;
    bool series = false;
    QString yearText;
    QString genre;  // its category's name, "نامشخص" when the category is not known here
    QString durationText;
    QString country;
};

DetailsFilm detailsFilm(const Movie& film, const std::optional<Category>& category);

} // namespace kinelo
