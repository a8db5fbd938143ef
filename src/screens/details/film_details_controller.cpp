#include "film_details_controller.h"

#include "app/app_controller.h"
#include "app/app_shell.h"
#include "app/theme.h"
#include "download/path_comparison.h"
#include "logging/logging.h"
#include "catalogue/film_files.h"
#include "net/failure_messages.h"
#include "net/net_error.h"
#include "player/playback_time.h"
#include "player/player.h"
#include "player/subtitle_loader.h"

#include <QPointer>
#include <cmath>
#include <tuple>

namespace kinelo {

namespace {

// Before the first answer the links area draws its loading skeleton over one placeholder part.
SeasonPart placeholderPart()
{
    return {0, QStringLiteral("title"), QStringLiteral("file"), QStringLiteral("subtitle")};
}

QStringList seasonTitles(const QList<Season>& seasons)
{
    QStringList titles;
    titles.reserve(seasons.size());
    for (const Season& season : seasons)
        titles.append(season.season_title);
    return titles;
}

} // namespace

FilmDetailsController::FilmDetailsController(app::AppShell& shell, Stores stores, app::SharedKey key,
                                             QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_service(m_stores.settings, m_key.bytes()),
      m_parts({placeholderPart()}), m_seasons({Season{QStringLiteral("season_title"), {placeholderPart()}}}),
      m_playbackMemory(m_stores.playbackMarks)
{
    connect(&m_playbackMemory, &player::PlaybackMemory::resumed, this, &FilmDetailsController::offerStartOver);
    m_seasonModel.replace(seasonTitles(m_seasons));
    refreshPartModel();
}

FilmDetailsController::~FilmDetailsController() = default;

void FilmDetailsController::onStart()
{
    replacePlayer();
    m_stores.movies.watchActiveFilm(this, [this](const std::optional<Movie>& film) { setCurrentFilm(film); });
    if (const auto film = m_stores.movies.activeFilm()) {
        setCurrentFilm(film);
        setTvStatus(StatusTvScreen::preview_item);
    }
    m_subtitlesVisible = m_stores.settings.farsiSubtitleAuto();
    connect(&m_stores.seenLinks.box(), &store::LocalBox::changed, this, &FilmDetailsController::refreshPartModel);
}

void FilmDetailsController::setTvStatus(StatusTvScreen status)
{
    if (m_tvStatus == status)
        return;
    if (status == StatusTvScreen::tv_mode)
        setSubtitleFontSize(m_stores.settings.fontSizeSubtitle());
    m_tvStatus = status;
    emit tvStatusChanged();
}

void FilmDetailsController::setInfoStatus(StatusFullInformationMovie status)
{
    if (m_infoStatus == status)
        return;
    m_infoStatus = status;
    emit infoStatusChanged();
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
    const bool anotherFilm = !film || !m_currentFilm || film->id != m_currentFilm->id;
    m_currentFilm = film;
    if (anotherFilm)
        selectSeason(0);
    refreshPartModel();
    emit currentFilmChanged();
}

void FilmDetailsController::selectSeason(int index)
{
    if (m_selectedSeason == index || index < 0)
        return;
    m_selectedSeason = index;
    refreshPartModel();
    emit selectedSeasonChanged();
}

DetailsFilm FilmDetailsController::film() const
{
    if (!m_currentFilm)
        return {};
    return detailsFilm(*m_currentFilm, m_stores.categories.byId(m_currentFilm->cat_id));
}

// The links area lists seasons while the film shown is a series, whichever list the last answer
// filled.
bool FilmDetailsController::showsSeasons() const
{
    return m_currentFilm && m_currentFilm->is_serial;
}

QString FilmDetailsController::shownSeasonTitle() const
{
    return showsSeasons() ? m_seasons.value(m_selectedSeason).season_title : QString();
}

void FilmDetailsController::refreshPartModel()
{
    const QList<SeasonPart> parts = showsSeasons() ? m_seasons.value(m_selectedSeason).parts : m_parts;
    QList<PartListModel::Entry> entries;
    entries.reserve(parts.size());
    for (const SeasonPart& part : parts)
        entries.append({part, part.file && m_stores.seenLinks.isSeen(*part.file)});
    m_partModel.replace(entries);
}

void FilmDetailsController::refresh()
{
    startCall(fetchFullInformation());
}

QCoro::Task<void> FilmDetailsController::fetchFullInformation()
{
    if (!m_currentFilm)
        co_return;
    const app::LatestCall::Ticket call = m_informationCalls.next();
    const bool series = m_currentFilm->is_serial;
    setInfoStatus(StatusFullInformationMovie::waiting);
    try {
        const net::FilmInformation information =
            co_await m_service.fullInformation(m_currentFilm->id, series, m_stores.saved);
        // An answer for a film the user has already left behind must not replace the newer one.
        if (!call.current())
            co_return;
        applyAnswer(information, series);
    } catch (const net::ServiceRefusal& refusal) {
        if (!call.current())
            co_return;
        setInfoStatus(StatusFullInformationMovie::error_get_link);
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
    } catch (const net::NetError& error) {
        qCWarning(lcDetails).noquote() << "full information:" << error.message();
        if (!call.current())
            co_return;
        setInfoStatus(StatusFullInformationMovie::error_get_link);
        m_shell.showServiceFailure(error);
    }
}

void FilmDetailsController::applyAnswer(const net::FilmInformation& information, bool series)
{
    setInfoStatus(StatusFullInformationMovie::show_link);
    if (series) {
        m_seasons = information.seasons;
        m_seasonModel.replace(seasonTitles(m_seasons));
        if (m_selectedSeason >= m_seasons.size())
            selectSeason(0);
    } else {
        m_parts = information.parts;
    }
    refreshPartModel();
    applyFullFilm(information.film);
    applyComments(information.comments);
}

void FilmDetailsController::applyComments(const QList<UserComment>& comments)
{
    QList<UserComment> shown;
    for (const UserComment& comment : comments) {
        // The service's copy of the user's own comment replaces the stored one, which is shown
        // with the user's comments below.
        if (m_stores.myComments.contains(comment.id))
            // Memory holds the copy for the run, and every answer for the film brings it again.
            std::ignore = m_stores.myComments.put(comment);
        else if (!comment.is_rejected)
            shown.append(comment);
    }
    shown.append(m_stores.myComments.commentsOn(*m_currentFilm));
    m_comments = shown;
    m_commentModel.replace(m_comments);
}

void FilmDetailsController::addOwnComment(const UserComment& comment)
{
    if (!m_currentFilm || m_currentFilm->id != comment.movie.id)
        return;
    m_comments.append(comment);
    m_commentModel.replace(m_comments);
}

void FilmDetailsController::submitReport(const QString& text)
{
    QCoro::connect(sendReport(text), this, [this](bool accepted) {
        if (accepted)
            emit reportAccepted();
    });
}

QCoro::Task<bool> FilmDetailsController::sendReport(QString text)
{
    if (m_reporting)
        co_return false;
    if (text.isEmpty()) {
        m_shell.showMessageBar(QStringLiteral("بدون توضیحات"), QStringLiteral("کاراکتری وارد نشده است!"));
        co_return false;
    }
    setReporting(true);
    try {
        co_await m_service.submitReport(m_currentFilm ? m_currentFilm->id : 0, m_playingLink, text);
        setReporting(false);
    } catch (const net::ServiceRefusal& refusal) {
        setReporting(false);
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
        co_return false;
    } catch (const net::NetError& error) {
        qCWarning(lcDetails).noquote() << "report:" << error.message();
        setReporting(false);
        m_shell.showServiceFailure(error, net::messages::kSubmitReportFailed);
        co_return false;
    }
    m_shell.showMessageBar(QStringLiteral("ممنون از شما"), QStringLiteral("گزارش با موفقیت ثبت شد"));
    co_return true;
}

void FilmDetailsController::setReporting(bool reporting)
{
    if (m_reporting == reporting)
        return;
    m_reporting = reporting;
    emit reportingChanged();
}

void FilmDetailsController::applyFullFilm(const Movie& fresh)
{
    const auto cached = m_stores.movies.box().findRecord<Movie>([&](const Movie& m) { return m.id == fresh.id; });
    // Both boxes keep the fresh copy in memory for the run; the films are fetched again at every
    // start, and the active film is stored again whenever a film is opened.
    if (cached)
        std::ignore = m_stores.movies.box().put(cached->first, store::Value::record(fresh));
    std::ignore = m_stores.movies.setActiveFilm(fresh);
    setCurrentFilm(fresh);
    // The trailer now uses the fresh file-server address, unless it plays (or was asked to play)
    // already. A film file of the television view is never replaced by the trailer.
    if (m_player->paused() && m_tvStatus != StatusTvScreen::tv_mode)
        openTrailer(m_stores.settings.autoTrailer());
}

void FilmDetailsController::toggleSaved()
{
    if (!m_currentFilm)
        return;
    if (!m_shell.confirmSaved(m_stores.saved.toggleSavedFilm(*m_currentFilm)))
        return;
    Movie film = *m_currentFilm;
    film.isSaved = m_stores.saved.isSaved(film.id);
    setCurrentFilm(film);
}

void FilmDetailsController::replacePlayer()
{
    m_playbackMemory.release();
    if (m_player)
        m_player->deleteLater();
    m_player = new player::Player(this);
    // Every player's errors reach the debug output, not only the first one's.
    connect(m_player, &player::Player::errorOccurred, this,
            [](const QString& text) { qCWarning(lcDetails).noquote() << "error player :" << text; });
    m_player->setRate(m_playbackRate);
    emit playerChanged();
}

void FilmDetailsController::openTrailer(bool play)
{
    m_playbackMemory.release();
    if (m_currentFilm)
        m_player->open(trailerAddress(*m_currentFilm), play);
}

void FilmDetailsController::prepareTrailer()
{
    replacePlayer();
    openTrailer(m_stores.settings.autoTrailer());
}

void FilmDetailsController::showActiveFilm()
{
    prepareTrailer();
    setTvStatus(StatusTvScreen::preview_item);
    emit filmShown();
    refresh();
}

void FilmDetailsController::pausePlayer()
{
    m_player->pause();
}

void FilmDetailsController::setPlayingLink(const QString& link)
{
    if (m_playingLink == link)
        return;
    m_playingLink = link;
    emit playingLinkChanged();
}

void FilmDetailsController::offerStartOver(double position)
{
    QPointer<FilmDetailsController> self(this);
    m_shell.messageBar()->showWithAction(
        QStringLiteral("ادامه از ") + player::playbackTimeText(position), QString(),
        QStringLiteral("از ابتدا"), [self] {
            if (self)
                self->m_playbackMemory.startOver();
        });
}

void FilmDetailsController::playLink(int row)
{
    if (const std::optional<SeasonPart> part = m_partModel.partAt(row))
        startCall(playFile(part->file, part->subtitle, part->id));
}

QCoro::Task<void> FilmDetailsController::playFile(std::optional<QString> file, std::optional<QString> subtitle,
                                                  qint64 partId)
{
    if (!m_currentFilm)
        co_return;
    const QString base = m_currentFilm->server_address;
    if (!file) {
        m_shell.showMessageBar(QStringLiteral("امکان پخش وجود ندارد"), QStringLiteral("در زمان دیگری فیلم را پخش کنید"));
        co_return;
    }
    // The mark only shades a link the user played; memory keeps it for the run.
    std::ignore = m_stores.seenLinks.markSeen(*file);
    setTvStatus(StatusTvScreen::tv_mode);
    const QString link = base + QLatin1Char('/') + *file;
    m_player->open(link, true);
    m_playbackMemory.follow(m_player, store::PlaybackMarkStore::partKey(m_currentFilm->id, partId));
    setPlayingLink(link);
    if (!subtitle)
        co_return;

    QPointer<FilmDetailsController> self(this);
    QPointer<player::Player> playing(m_player);
    const std::optional<QString> track = co_await player::loadSubtitleForPlaying(base, *subtitle, m_stores.settings);
    // A subtitle that arrives after another file was started belongs to nothing on screen.
    if (!self || !track || !playing || playing != m_player || m_playingLink != link)
        co_return;
    m_player->setSubtitleTrack(*track, QStringLiteral("زیر نویس"), QStringLiteral("fa"));
}

void FilmDetailsController::playDownloadedFile(const Movie& film, const QString& path, const QStringList& subtitleTexts)
{
    // playingLink stays the service's address played last: a report never carries a local path.
    setCurrentFilm(film);
    setTvStatus(StatusTvScreen::tv_mode);
    m_player->open(path, true);
    m_playbackMemory.follow(m_player, store::PlaybackMarkStore::fileKey(path));
    for (const QString& text : subtitleTexts)
        m_player->setSubtitleTrack(text);
}

void FilmDetailsController::releaseFile(const QString& path)
{
    if (!download::isSameFile(m_player->openedAddress(), path))
        return;
    // The old player closes the file as it ends, on libmpv's threads.
    replacePlayer();
    backToDetails();
}

void FilmDetailsController::toggleSubtitles()
{
    m_subtitlesVisible = !m_subtitlesVisible;
    emit subtitlesVisibleChanged();
}

QVariantMap FilmDetailsController::subtitleStyle() const
{
    const auto colour = [](const QString& text, Qt::GlobalColor fallback) {
        return app::colorFromHex(text).value_or(QColor(fallback));
    };
    return {{QStringLiteral("color"), colour(m_stores.settings.colorSubtitle(), Qt::white)},
            {QStringLiteral("background"), colour(m_stores.settings.bgcolorSubtitle(), Qt::black)}};
}

void FilmDetailsController::setSubtitleFontSize(double size)
{
    if (qFuzzyCompare(m_subtitleFontSize, size))
        return;
    m_subtitleFontSize = size;
    emit subtitleFontSizeChanged();
}

void FilmDetailsController::cycleSubtitleSize()
{
    using store::SettingsStore;
    const int next = int(std::floor(m_subtitleFontSize)) + 1;
    const int size = next > SettingsStore::kLargestSubtitleSize || next < SettingsStore::kSmallestSubtitleSize
                         ? SettingsStore::kSmallestSubtitleSize
                         : next;
    if (m_shell.confirmSaved(m_stores.settings.setFontSizeSubtitle(double(size))))
        setSubtitleFontSize(size);
}

void FilmDetailsController::toggleRate(double rate)
{
    m_playbackRate = qFuzzyCompare(m_playbackRate, rate) ? 1.0 : rate;
    m_player->setRate(m_playbackRate);
    emit playbackRateChanged();
}

// The view moves first: a file opened while it moves would go to the picture it leaves.
void FilmDetailsController::backToDetails()
{
    setTvStatus(StatusTvScreen::preview_item);
    openTrailer(false);
}

void FilmDetailsController::handleBack()
{
    if (m_tvStatus == StatusTvScreen::tv_mode)
        backToDetails();
    else
        emit leaveRequested();
}

void FilmDetailsController::requestPartDownload(int row, bool isVideo)
{
    const std::optional<SeasonPart> part = m_partModel.partAt(row);
    if (!m_currentFilm || !part)
        return;
    const QString seasonTitle = shownSeasonTitle();
    const QString title =
        isVideo && !seasonTitle.isEmpty() ? seasonTitle + QLatin1Char('-') + part->title : part->title;
    emit partDownloadRequested(*m_currentFilm, title, isVideo, *part);
}

} // namespace kinelo
