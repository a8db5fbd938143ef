#pragma once

#include "app/controller.h"
#include "store/catalogue_stores.h"
#include "store/records.h"

#include <optional>

namespace kinelo {

// Page 1 of the main window: the film last opened, shown in the details view or, while a film
// file plays, in the television view. The player, the full-information request and the links
// arrive with the details page; this holds the state the main window drives.
class FilmDetailsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(StatusTvScreen tvStatus READ tvStatus WRITE setTvStatus NOTIFY tvStatusChanged)
    Q_PROPERTY(bool openCommentsOnShow READ openCommentsOnShow WRITE setOpenCommentsOnShow NOTIFY openCommentsOnShowChanged)
    Q_PROPERTY(bool hasFilm READ hasFilm NOTIFY currentFilmChanged)
    Q_PROPERTY(QString filmName READ filmName NOTIFY currentFilmChanged)

public:
    enum class StatusTvScreen { null_item, preview_item, tv_mode };
    Q_ENUM(StatusTvScreen)

    explicit FilmDetailsController(store::MovieCacheStore films, QObject* parent = nullptr);

    void onStart() override;

    StatusTvScreen tvStatus() const { return m_tvStatus; }
    void setTvStatus(StatusTvScreen status);
    bool openCommentsOnShow() const { return m_openCommentsOnShow; }
    void setOpenCommentsOnShow(bool open);
    const std::optional<Movie>& currentFilm() const { return m_currentFilm; }
    bool hasFilm() const { return m_currentFilm.has_value(); }
    QString filmName() const { return m_currentFilm ? m_currentFilm->name_fa : QString(); }

    // Seams the details page fills: a new trailer player for the film, the full-information
    // request, and pausing whatever plays.
    void prepareTrailer() {}
    void fetchFullInformation() {}
    void pausePlayer() {}

    // Back while page 1 shows: leaves the television view; false when there was nothing to leave.
    bool leaveTvMode();

signals:
    void tvStatusChanged();
    void openCommentsOnShowChanged();
    void currentFilmChanged();

private:
    void setCurrentFilm(const std::optional<Movie>& film);

    store::MovieCacheStore m_films;
    StatusTvScreen m_tvStatus = StatusTvScreen::null_item;
    bool m_openCommentsOnShow = false;
    std::optional<Movie> m_currentFilm;
};

} // namespace kinelo
