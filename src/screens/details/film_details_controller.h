#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "app/latest_call.h"
#include "details_film.h"
#include "net/catalogue_service.h"
#include "part_list_model.h"
#include "player/playback_controller.h"
#include "season_list_model.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"
#include "store/user_records.h"
#include "store/user_stores.h"
#include "ui/comment_list_model.h"

#include <QCoroTask>
#include <optional>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// Page 1 of the main window: the film on show (at start the one opened last), its facts, links,
// seasons and comments, the link reports and the downloads asked for; what plays on the page
// belongs to its playback controller.
class FilmDetailsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(StatusFullInformationMovie infoStatus READ infoStatus NOTIFY infoStatusChanged)
    Q_PROPERTY(bool openCommentsOnShow READ openCommentsOnShow WRITE setOpenCommentsOnShow NOTIFY openCommentsOnShowChanged)
    Q_PROPERTY(bool hasFilm READ hasFilm NOTIFY currentFilmChanged)
    // What the page draws, decided here: the links' loading skeleton, the error box in place of
    // the links.
    Q_PROPERTY(bool linksLoading READ linksLoading NOTIFY infoStatusChanged)
    Q_PROPERTY(bool linksFailed READ linksFailed NOTIFY infoStatusChanged)
    Q_PROPERTY(kinelo::DetailsFilm film READ film NOTIFY currentFilmChanged)
    // The parts the links area lists: the film's, or those of the chosen season of a series.
    Q_PROPERTY(kinelo::PartListModel* parts READ partModel CONSTANT)
    Q_PROPERTY(kinelo::SeasonListModel* seasons READ seasonModel CONSTANT)
    // The season tab chosen; it stays while the same film shows and returns to the first for another.
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY selectedSeasonChanged)
    // From the sending of a link report until its answer; no other is sent meanwhile.
    Q_PROPERTY(bool reporting READ reporting NOTIFY reportingChanged)
    // The film's comments: the service's, then the user's own.
    Q_PROPERTY(kinelo::CommentListModel* comments READ commentModel CONSTANT)
    // The trailer and the film files, and the television view they play in.
    Q_PROPERTY(kinelo::player::PlaybackController* playback READ playback CONSTANT)

public:
    enum class StatusFullInformationMovie { waiting, show_link, error_get_link };
    Q_ENUM(StatusFullInformationMovie)

    struct Stores
    {
        store::MovieCacheStore movies;
        store::SavedFilmsStore saved;
        store::CategoryStore categories;
        store::SeenLinkStore seenLinks;
        store::SettingsStore settings;
        store::MyCommentsStore myComments;
        store::PlaybackMarkStore playbackMarks;
    };

    FilmDetailsController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~FilmDetailsController() override;

    void onStart() override;

    StatusFullInformationMovie infoStatus() const { return m_infoStatus; }
    bool linksLoading() const { return m_infoStatus == StatusFullInformationMovie::waiting; }
    bool linksFailed() const { return m_infoStatus == StatusFullInformationMovie::error_get_link; }
    bool openCommentsOnShow() const { return m_openCommentsOnShow; }
    void setOpenCommentsOnShow(bool open);
    const std::optional<Movie>& currentFilm() const { return m_currentFilm; }
    bool hasFilm() const { return m_currentFilm.has_value(); }
    DetailsFilm film() const;
    // The parts of a film that is not a series, and the seasons of a series.
    const QList<SeasonPart>& filmParts() const { return m_parts; }
    const QList<Season>& seasonList() const { return m_seasons; }
    PartListModel* partModel() { return &m_partModel; }
    SeasonListModel* seasonModel() { return &m_seasonModel; }
    // The title of the season whose parts the links area lists; empty for a film.
    QString shownSeasonTitle() const;
    int selectedSeason() const { return m_selectedSeason; }
    Q_INVOKABLE void selectSeason(int index);
    bool reporting() const { return m_reporting; }
    const QList<UserComment>& comments() const { return m_comments; }
    CommentListModel* commentModel() { return &m_commentModel; }
    // A comment the user just sent joins the end of the list while its film shows.
    void addOwnComment(const UserComment& comment);

    player::PlaybackController* playback() { return &m_playback; }

    // The film just opened: its trailer, its preview and its links fetched anew.
    void showFilm(const kinelo::Movie& film);
    // Plays the part at row of the links area in the television view, with its subtitle when it
    // has one.
    Q_INVOKABLE void playLink(int row);
    // partId names the file for the memory of where it was left.
    QCoro::Task<void> playFile(std::optional<QString> file, std::optional<QString> subtitle, qint64 partId);
    // Plays a downloaded file of film in the television view with the given subtitle texts.
    void playDownloadedFile(const Movie& film, const QString& path, const QStringList& subtitleTexts);
    // When the player holds the local file at path, it is stopped and replaced, and the
    // television view gives way to the details, so that the file can be deleted.
    void releaseFile(const QString& path);

    // Fetches the links and a fresh copy of the current film. When several run at once, only the
    // answer of the latest one is applied.
    QCoro::Task<void> fetchFullInformation();
    Q_INVOKABLE void refresh();
    // The header's save button.
    Q_INVOKABLE void toggleSaved();
    // The report dialog's button: sends a report on the file that plays. reportAccepted follows
    // when the service took it (the dialog then closes); every other outcome shows a message.
    Q_INVOKABLE void submitReport(const QString& text);
    QCoro::Task<bool> sendReport(QString text);
    // Back while page 1 shows: the television view goes back to the details; from the details
    // view, leaveRequested.
    void handleBack();
    // A download button of the links area: the part at row of the film on show is offered for
    // download through partDownloadRequested; a series video is titled "<season>-<part>".
    Q_INVOKABLE void requestPartDownload(int row, bool isVideo);

signals:
    void infoStatusChanged();
    void openCommentsOnShowChanged();
    void currentFilmChanged();
    void selectedSeasonChanged();
    void reportAccepted();
    void reportingChanged();
    // A film was made the one on show: its details start at the top.
    void filmShown();
    // Back on the details view: the page is to be left.
    void leaveRequested();
    void partDownloadRequested(const kinelo::Movie& film, const QString& title, bool isVideo,
                               const kinelo::SeasonPart& part);

private:
    void setInfoStatus(StatusFullInformationMovie status);
    void setCurrentFilm(const std::optional<Movie>& film);
    void applyAnswer(const net::FilmInformation& information, bool series);
    void applyFullFilm(const Movie& fresh);
    void applyComments(const QList<UserComment>& comments);
    bool showsSeasons() const;
    void refreshPartModel();
    void setReporting(bool reporting);
    void offerStartOver(double position);
    void followSubtitleStyle();

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    StatusFullInformationMovie m_infoStatus = StatusFullInformationMovie::error_get_link;
    bool m_openCommentsOnShow = false;
    std::optional<Movie> m_currentFilm;
    QList<SeasonPart> m_parts;
    QList<Season> m_seasons;
    int m_selectedSeason = 0;
    bool m_reporting = false;
    QList<UserComment> m_comments;
    PartListModel m_partModel;
    SeasonListModel m_seasonModel;
    CommentListModel m_commentModel;
    app::LatestCall m_informationCalls{this};
    player::PlaybackController m_playback;
};

} // namespace kinelo
