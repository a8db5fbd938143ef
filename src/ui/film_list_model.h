#pragma once

#include "catalogue/records.h"
#include "store/catalogue_stores.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kinelo {

// Films as their cards show them, one row per film. A new list replaces every row at once. Each
// row's saved flag follows box "save_movies": a film saved or unsaved anywhere in the program
// changes its own row and no other.
class FilmListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of films belong to their controllers")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameEnRole,
        NameFaRole,
        DescriptionRole,
        CountryRole,
        IsSerialRole,
        CategoryNameRole,
        FactLineRole,
        ImdbRateTextRole,
        ImdbBackgroundRole,
        ImdbForegroundRole,
        IsSavedRole,
        PosterAddressRole,
        TrailerAddressRole,
        SpokenNameRole,
        LastFilmRole = SpokenNameRole,
    };

    FilmListModel(store::CategoryStore categories, store::SavedFilmsStore saved, QObject* parent = nullptr);

    // The films in the given order, each with its saved flag read from box "save_movies".
    void replace(const QList<Movie>& films);
    // The films added after the last row; the rows already there stay as they are.
    void append(const QList<Movie>& films);
    const QList<Movie>& films() const { return m_films; }
    std::optional<Movie> filmAt(int row) const;
    std::optional<Movie> filmWithId(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The category's name, "نامشخص" when box "category" does not know it.
    QString categoryName(qint64 categoryId) const;
    void followSavedFilms();
    // Each film's saved flag from row from on, as box "save_movies" has it now.
    void markSaved(qsizetype from);

    store::CategoryStore m_categories;
    store::SavedFilmsStore m_saved;
    QList<Movie> m_films;
};

} // namespace kinelo
