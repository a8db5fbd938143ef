#include "film_details_controller.h"

namespace kinelo {

FilmDetailsController::FilmDetailsController(store::MovieCacheStore films, QObject* parent)
    : Controller(parent), m_films(std::move(films))
{
}

void FilmDetailsController::onStart()
{
    m_films.watchActiveFilm(this, [this](const std::optional<Movie>& film) { setCurrentFilm(film); });
    if (const auto film = m_films.activeFilm()) {
        setCurrentFilm(film);
        setTvStatus(StatusTvScreen::preview_item);
    }
}

void FilmDetailsController::setTvStatus(StatusTvScreen status)
{
    if (m_tvStatus == status)
        return;
    m_tvStatus = status;
    emit tvStatusChanged();
}

void FilmDetailsController::setOpenCommentsOnShow(bool open)
{
    if (m_openCommentsOnShow == open)
        return;
    m_openCommentsOnShow = open;
    emit openCommentsOnShowChanged();
}

void FilmDetailsController::setCurrentFilm(const std::optional<Movie>& film)
{
    if (m_currentFilm == film)
        return;
    m_currentFilm = film;
    emit currentFilmChanged();
}

bool FilmDetailsController::leaveTvMode()
{
    if (m_tvStatus != StatusTvScreen::tv_mode)
        return false;
    setTvStatus(StatusTvScreen::preview_item);
    return true;
}

} // namespace kinelo
