#pragma once

#include "store/catalogue_stores.h"
#include "ui/film_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The series news as their cards show them: each item's title and time, and its film under the
// roles of a film list, whose saved flag follows box "save_movies" row by row.
class SeriesNewsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the home feed's controller")

public:
    enum Role {
        TitleRole = FilmListModel::LastFilmRole + 1,
        TimeCreatedRole,
    };

    SeriesNewsListModel(store::CategoryStore categories, store::SavedFilmsStore saved, QObject* parent = nullptr);

    void replace(const QList<SeriesNewsItem>& items);
    // The film of the first item about the film with this id.
    std::optional<Movie> filmWithId(qint64 id) const { return m_films.filmWithId(id); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Headline
    {
        QString title;
        QString timeCreated;
    };

    QList<Headline> m_headlines;
    // The items' films, row for row.
    FilmListModel m_films;
};

} // namespace kinelo
