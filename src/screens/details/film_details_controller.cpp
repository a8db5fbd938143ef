/*
 * Keeps one film on show and derives from it what the page lists: parts or seasons, comments,
 * trailer and saved mark. A new film or a fresh copy of it goes through setCurrentFilm, which
 * hands the trailer to the playback controller, rebuilds the part list and signals the change. A
 * fetch then fills the lists, writes the fresh film to the stores and merges the service's
 * comments with the user's own. Playing starts from the same part list and is passed on to the
 * playback controller.
 */
#include "film_details_controller.h"

#include "app/app_shell.h"
#include "app/theme.h"
#include "catalogue/film_files.h"
#include "download/path_comparison.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"
#include "player/playback_time.h"
#include "player/player.h"

#include <QPointer>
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

// m_service and m_playback are built from m_stores and m_key, which must therefore stay declared
// before them. Both the part list and the season list start with a placeholder, so there is one
// row to draw whether or not the film is a series.
FilmDetailsController::FilmDetailsController(app::AppShell& shell, Stores stores, app::SharedKey key,
                                             QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_service(m_stores.settings, m_key.bytes()),
      m_parts({placeholderPart()}), m_seasons({Season{QStringLiteral("season_title"), {placeholderPart()}}}),
      m_playback(m_stores.settings, m_stores.playbackMarks, this)
{
    connect(&m_playback, &player::PlaybackController::resumed, this, &FilmDetailsController::offerStartOver);
    connect(&m_playback, &player::PlaybackController::settingNotSaved, &m_shell, &app::AppShell::showNotSaved);
    // Any change in the settings box reads both subtitle colours again, whichever setting it was.
    // The direct call below supplies them before the first change.
    connect(&m_stores.settings.box(), &store::LocalBox::changed, this, &FilmDetailsController::followSubtitleStyle);
    followSubtitleStyle();
    m_seasonModel.replace(seasonTitles(m_seasons));
    refreshPartModel();
}

FilmDetailsController::~FilmDetailsController() = default;

// The film opened last, kept for this start; from now on the films opened come with their signal.
void FilmDetailsController::onStart()
{
    // Nothing is fetched here: the links area keeps its placeholder part until refresh is called.
    if (const auto film = m_stores.movies.activeFilm()) {
        setCurrentFilm(film);
        m_playback.setTvStatus(player::PlaybackController::StatusTvScreen::preview_item);
    }
    // Seen marks are worked out while the part list is built, so a change in their box has to
    // rebuild it. This is how the mark set in playFile reaches the list.
    connect(&m_stores.seenLinks.box(), &store::LocalBox::changed, this, &FilmDetailsController::refreshPartModel);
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
    // A fresh copy of the same film has the same id and so keeps its season tab. Going to or from
    // no film counts as another film, and those two tests come first so that no id is read from an
    // empty optional.
    const bool anotherFilm = !film || !m_currentFilm || film->id != m_currentFilm->id;
    m_currentFilm = film;
    m_playback.setTrailer(film ? trailerAddress(*film) : QString());
    if (anotherFilm)
        selectSeason(0);
    // Needed even after selectSeason(0), which returns early when the first season is already
    // chosen and then rebuilds nothing.
    refreshPartModel();
    emit currentFilmChanged();
}

void FilmDetailsController::selectSeason(int index)
{
    // Only negative indexes are refused. One past the end is kept, and a series then lists no
    // parts; applyAnswer returns it to 0 if it is still too large for the next season list.
    if (m_selectedSeason == index || index < 0)
        return;
    m_selectedSeason = index;
    refreshPartModel();
    emit selectedSeasonChanged();
}

DetailsFilm FilmDetailsController::film() const
{
    // The value is built anew at each read and not kept, so a bound page reads it again only when
    // currentFilmChanged is emitted.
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
    // value() gives a default Season for an index out of range, so an empty season list, where
    // even 0 is out of range, leads to an empty part list.
    const QList<SeasonPart> parts = showsSeasons() ? m_seasons.value(m_selectedSeason).parts : m_parts;
    QList<PartListModel::Entry> entries;
    entries.reserve(parts.size());
    // A part without a file counts as not seen; that test comes first because the lookup
    // dereferences the file.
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
    // Each fetch takes a new ticket. When film B is opened before film A has answered, A's ticket
    // is no longer the current one and its answer is dropped.
    const app::LatestCall::Ticket call = m_informationCalls.next();
    // Read before the wait, because m_currentFilm may be replaced meanwhile and the answer has to
    // be filed under the kind that was asked for.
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
        // An outdated failure is dropped too; otherwise its error box would cover the links of the
        // newer fetch.
        if (!call.current())
            co_return;
        setInfoStatus(StatusFullInformationMovie::error_get_link);
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
    } catch (const net::NetError& error) {
        // Logged before the ticket is tested, so an outdated call that failed still leaves a trace
        // although the page does not change.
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
        // The new list may be shorter than the one the tab was chosen from: index 4 with 3 seasons
        // goes back to 0, while index 2 stays.
        if (m_selectedSeason >= m_seasons.size())
            selectSeason(0);
    } else {
        m_parts = information.parts;
    }
    refreshPartModel();
    applyFullFilm(information.film);
    // Must follow applyFullFilm, which makes sure that m_currentFilm is set: applyComments
    // dereferences it without a test.
    applyComments(information.comments);
}

void FilmDetailsController::applyComments(const QList<UserComment>& comments)
{
    // Say the service sends comment 1, the user's own comment 2 and a rejected comment 3: 1 is
    // listed, 2 only updates the store, and 3 is left out. Comment 2 then comes in with the user's
    // comments, so it is not listed twice.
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
    // The user may have moved to another film before the service took the comment, so a comment on
    // any film but the one on show leaves the list alone.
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

// text is taken by value because the coroutine can outlive the string its caller holds.
QCoro::Task<bool> FilmDetailsController::sendReport(QString text)
{
    // A second report while one is on its way ends here without a message.
    if (m_reporting)
        co_return false;
    if (text.isEmpty()) {
        m_shell.showMessageBar(QStringLiteral("بدون توضیحات"), QStringLiteral("کاراکتری وارد نشده است!"));
        co_return false;
    }
    setReporting(true);
    try {
        // Without a film on show the report carries the film id 0. Success and both caught
        // failures clear the reporting flag before a message appears; left set, it would turn away
        // every later report.
        co_await m_service.submitReport(m_currentFilm ? m_currentFilm->id : 0, m_playback.playingLink(), text);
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
    // The entry is looked up by film id and written back under its own key, so it is replaced and
    // not doubled. A film that is not in the box is not added to it.
    const auto cached = m_stores.movies.box().findRecord<Movie>([&](const Movie& m) { return m.id == fresh.id; });
    // Both boxes keep the fresh copy in memory for the run; the films are fetched again at every
    // start, and the active film is stored again whenever a film is opened.
    if (cached)
        std::ignore = m_stores.movies.box().put(cached->first, store::Value::record(fresh));
    std::ignore = m_stores.movies.setActiveFilm(fresh);
    setCurrentFilm(fresh);
    // The trailer now uses the fresh file-server address.
    m_playback.renewTrailer();
}

void FilmDetailsController::toggleSaved()
{
    if (!m_currentFilm)
        return;
    // When the change is not confirmed, the film on show keeps its old mark.
    if (!m_shell.confirmSaved(m_stores.saved.toggleSavedFilm(*m_currentFilm)))
        return;
    // The change is made on a copy because setCurrentFilm compares the new film with m_currentFilm
    // and signals only when they differ; changing the member directly would leave the page as it
    // was. The mark is read back from the store, not flipped here.
    Movie film = *m_currentFilm;
    film.isSaved = m_stores.saved.isSaved(film.id);
    setCurrentFilm(film);
}

void FilmDetailsController::showFilm(const Movie& film)
{
    // Has to come first: it hands over the trailer address before showTrailer, and refresh fetches
    // for m_currentFilm. The given copy is shown at once and gives way to the fresh one when the
    // answer arrives.
    setCurrentFilm(film);
    m_playback.showTrailer();
    emit filmShown();
    refresh();
}

void FilmDetailsController::offerStartOver(double position)
{
    // The message bar holds the action and may run it after this controller is gone; the pointer
    // is then null and nothing happens.
    QPointer<FilmDetailsController> self(this);
    m_shell.messageBar()->showWithAction(
        QStringLiteral("ادامه از ") + player::playbackTimeText(position), QString(),
        QStringLiteral("از ابتدا"), [self] {
            if (self)
                self->m_playback.startOver();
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
    // Tested before the mark is set, so a part without a file is not recorded as seen. A missing
    // subtitle is no obstacle and is passed on as it is.
    if (!file) {
        m_shell.showMessageBar(QStringLiteral("امکان پخش وجود ندارد"), QStringLiteral("در زمان دیگری فیلم را پخش کنید"));
        co_return;
    }
    // The mark only shades a link the user played; memory keeps it for the run.
    std::ignore = m_stores.seenLinks.markSeen(*file);
    co_await m_playback.playFile(m_currentFilm->server_address, *file, subtitle,
                                 store::PlaybackMarkStore::partKey(m_currentFilm->id, partId));
}

void FilmDetailsController::playDownloadedFile(const Movie& film, const QString& path, const QStringList& subtitleTexts)
{
    setCurrentFilm(film);
    m_playback.playDownloadedFile(path, subtitleTexts);
}

void FilmDetailsController::releaseFile(const QString& path)
{
    // A player that has some other file or a stream open is left playing.
    if (download::isSameFile(m_playback.player()->openedAddress(), path))
        m_playback.closeFile();
}

void FilmDetailsController::followSubtitleStyle()
{
    const store::SettingsStore& settings = m_stores.settings;
    // A stored colour that cannot be read falls back to white for the text and black for the
    // background.
    m_playback.setSubtitleStyle({.color = app::colorFromHex(settings.colorSubtitle()).value_or(Qt::white),
                                 .background = app::colorFromHex(settings.bgcolorSubtitle()).value_or(Qt::black)});
}

void FilmDetailsController::handleBack()
{
    if (m_playback.inTvMode())
        m_playback.backToDetails();
    else
        emit leaveRequested();
}

void FilmDetailsController::requestPartDownload(int row, bool isVideo)
{
    const std::optional<SeasonPart> part = m_partModel.partAt(row);
    if (!m_currentFilm || !part)
        return;
    const QString seasonTitle = shownSeasonTitle();
    // A video "Part 2" of "Season 1" is titled "Season 1-Part 2", while its subtitle stays "Part
    // 2". For a film the season title is empty, so the part's title stands alone.
    const QString title =
        isVideo && !seasonTitle.isEmpty() ? seasonTitle + QLatin1Char('-') + part->title : part->title;
    emit partDownloadRequested(*m_currentFilm, title, isVideo, *part);
}

} // namespace kinelo
