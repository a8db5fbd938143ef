/*
 * Fills the film list from the saved films store at start and replaces it whole each time the
 * store's watch reports, so unsaving a film only writes to the store and leaves the list to that
 * callback.
 */
#include "saved_films_controller.h"

#include "app/app_shell.h"

namespace kinelo {

SavedFilmsController::SavedFilmsController(app::AppShell& shell, Stores stores, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_saved(m_stores.categories, m_stores.saved)
{
}

void SavedFilmsController::onStart()
{
    show(m_stores.saved.all());
    m_stores.saved.watch(this, [this](const QList<Movie>& films) { show(films); });
}

void SavedFilmsController::show(const QList<Movie>& films)
{
    const bool wasEmpty = isEmpty();
    m_saved.replace(films);
    if (isEmpty() != wasEmpty)
        emit isEmptyChanged();
}

void SavedFilmsController::setScrollPosition(double position)
{
    if (m_scrollPosition == position)
        return;
    m_scrollPosition = position;
    emit scrollPositionChanged();
}

void SavedFilmsController::unsave(qint64 filmId)
{
    const std::optional<Movie> film = m_saved.filmWithId(filmId);
    // The toggle would save a film that is no longer stored, so one already taken out must stop
    // here.
    if (!film || !m_stores.saved.isSaved(filmId))
        return;
    // A film that cannot be taken out of the box stays in the list.
    m_shell.confirmSaved(m_stores.saved.toggleSavedFilm(*film));
}

} // namespace kinelo
