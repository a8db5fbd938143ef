/*
 * Keeps a list of films and answers the roles of their cards, some straight from the film and
 * others worked out on each request from the category store, the rate or the film's files. The
 * saved flag is the field the model writes itself: new rows get it from the saved films store
 * before views hear of them, and a change of that store has the rows compared again.
 */
#include "film_list_model.h"

#include "catalogue/film_files.h"
#include "ui/film_values.h"

#include <algorithm>

namespace kinelo {

FilmListModel::FilmListModel(store::CategoryStore categories, store::SavedFilmsStore saved, QObject* parent)
    : QAbstractListModel(parent), m_categories(std::move(categories)), m_saved(std::move(saved))
{
    // The member is used here, since the parameter saved has been moved from by now.
    connect(&m_saved.box(), &store::LocalBox::changed, this, &FilmListModel::followSavedFilms);
}

void FilmListModel::replace(const QList<Movie>& films)
{
    beginResetModel();
    m_films = films;
    markSaved(0);
    endResetModel();
}

void FilmListModel::append(const QList<Movie>& films)
{
    // An empty list would make the last row come before the first: with 5 rows, first 5 and last
    // 4, a range beginInsertRows does not take.
    if (films.isEmpty())
        return;
    const qsizetype first = m_films.size();
    // The last row is inclusive: 3 films added to 20 take rows 20 to 22.
    beginInsertRows({}, int(first), int(first + films.size() - 1));
    m_films.append(films);
    markSaved(first);
    endInsertRows();
}

void FilmListModel::markSaved(qsizetype from)
{
    // Overwrites whatever flag the film came with.
    for (qsizetype row = from; row < m_films.size(); ++row)
        m_films[row].isSaved = m_saved.isSaved(m_films.at(row).id);
}

std::optional<Movie> FilmListModel::filmAt(int row) const
{
    if (row < 0 || row >= m_films.size())
        return std::nullopt;
    return m_films.at(row);
}

std::optional<Movie> FilmListModel::filmWithId(qint64 id) const
{
    // The first match counts when the list holds the same film twice.
    const auto film = std::find_if(m_films.cbegin(), m_films.cend(), [id](const Movie& m) { return m.id == id; });
    return film == m_films.cend() ? std::nullopt : std::optional(*film);
}

void FilmListModel::followSavedFilms()
{
    for (int row = 0; row < m_films.size(); ++row) {
        Movie& film = m_films[row];
        const bool saved = m_saved.isSaved(film.id);
        // Rows whose flag is unchanged send no signal, so views redraw just the cards concerned. A
        // film listed twice has both its rows updated.
        if (film.isSaved == saved)
            continue;
        // Written before the signal, because views read the role again while it is being sent.
        film.isSaved = saved;
        emit dataChanged(index(row), index(row), {IsSavedRole});
    }
}

QString FilmListModel::categoryName(qint64 categoryId) const
{
    const std::optional<Category> category = m_categories.byId(categoryId);
    return category ? category->name : QStringLiteral("نامشخص");
}

int FilmListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_films.size());
}

QVariant FilmListModel::data(const QModelIndex& index, int role) const
{
    // Refuses an index that is invalid, out of range or of another model, so that at() below gets
    // a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Movie& film = m_films.at(index.row());
    switch (role) {
    case IdRole: return film.id;
    case NameEnRole: return film.name_en;
    case NameFaRole: return film.name_fa;
    case DescriptionRole: return film.description;
    case CountryRole: return film.country_creator;
    case IsSerialRole: return film.is_serial;
    case CategoryNameRole: return categoryName(film.cat_id);
    case FactLineRole: return filmFactLine(categoryName(film.cat_id), film);
    case ImdbRateTextRole: return imdbRateText(film.imdb_rate);
    case ImdbBackgroundRole: return imdbBadgeColors(film.imdb_rate).background;
    case ImdbForegroundRole: return imdbBadgeColors(film.imdb_rate).foreground;
    case IsSavedRole: return film.isSaved;
    case PosterAddressRole: return posterAddress(film);
    case TrailerAddressRole: return trailerAddress(film);
    case SpokenNameRole: return filmSpokenName(film);
    default: return {};
    }
}

QHash<int, QByteArray> FilmListModel::roleNames() const
{
    return {{IdRole, "filmId"},
            {NameEnRole, "nameEn"},
            {NameFaRole, "nameFa"},
            {DescriptionRole, "description"},
            {CountryRole, "country"},
            {IsSerialRole, "isSerial"},
            {CategoryNameRole, "categoryName"},
            {FactLineRole, "factLine"},
            {ImdbRateTextRole, "imdbRateText"},
            {ImdbBackgroundRole, "imdbBackground"},
            {ImdbForegroundRole, "imdbForeground"},
            {IsSavedRole, "isSaved"},
            {PosterAddressRole, "posterAddress"},
            {TrailerAddressRole, "trailerAddress"},
            {SpokenNameRole, "spokenName"}};
}

} // namespace kinelo
