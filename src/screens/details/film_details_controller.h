#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "app/latest_call.h"
#include "details_film.h"
#include "net/catalogue_service.h"
#include "part_list_model.h"
#include "player/playback_memory.h"
#include "season_list_model.h"
#include "store/catalogue_stores.h"
#include "store/user_records.h"
#include "store/settings_store.h"
#include "store/user_stores.h"
#include "ui/comment_list_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace kinelo::player {
class Player;
}
namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// Page 1 of the main window: the film last opened, its facts and links in the details view or,
// while a film file plays, the television view.
class FilmDetailsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(StatusTvScreen tvStatus READ tvStatus WRITE setTvStatus NOTIFY tvStatusChanged)
    Q_PROPERTY(StatusFullInformationMovie infoStatus READ infoStatus NOTIFY infoStatusChanged)
    Q_PROPERTY(bool openCommentsOnShow READ openCommentsOnShow WRITE setOpenCommentsOnShow NOTIFY openCommentsOnShowChanged)
    Q_PROPERTY(bool hasFilm READ hasFilm NOTIFY currentFilmChanged)
    // What the page draws, decided here: the television view, the links' loading skeleton, the
    // error box in place of the links.
    Q_PROPERTY(bool inTvMode READ inTvMode NOTIFY tvStatusChanged)
    Q_PROPERTY(bool linksLoading READ linksLoading NOTIFY infoStatusChanged)
    Q_PROPERTY(bool linksFailed READ linksFailed NOTIFY infoStatusChanged)
    Q_PROPERTY(kinelo::DetailsFilm film READ film NOTIFY currentFilmChanged)
    // The parts the links area lists: the film's, or those of the chosen season of a series.
    Q_PROPERTY(kinelo::PartListModel* parts READ partModel CONSTANT)
    Q_PROPERTY(kinelo::SeasonListModel* seasons READ seasonModel CONSTANT)
    // The season tab chosen; it stays while the same film shows and returns to the first for another.
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY selectedSeasonChanged)
    Q_PROPERTY(bool subtitlesVisible READ subtitlesVisible NOTIFY subtitlesVisibleChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY playbackRateChanged)
    // Before the text scale; read from the settings each time the television view is entered.
    Q_PROPERTY(double subtitleFontSize READ subtitleFontSize NOTIFY subtitleFontSizeChanged)
    Q_PROPERTY(QString playingLink READ playingLink NOTIFY playingLinkChanged)
    // From the sending of a link report until its answer; no other is sent meanwhile.
    Q_PROPERTY(bool reporting READ reporting NOTIFY reportingChanged)
    // The film's comments: the service's, then the user's own.
    Q_PROPERTY(kinelo::CommentListModel* comments READ commentModel CONSTANT)
    // The player of the trailer and of the film files; replaced for every film shown.
    Q_PROPERTY(kinelo::player::Player* player READ player NOTIFY playerChanged)

public:
    enum class StatusTvScreen { null_item, preview_item, tv_mode };
    Q_ENUM(StatusTvScreen)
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

    StatusTvScreen tvStatus() const { return m_tvStatus; }
    void setTvStatus(StatusTvScreen status);
    StatusFullInformationMovie infoStatus() const { return m_infoStatus; }
    bool inTvMode() const { return m_tvStatus == StatusTvScreen::tv_mode; }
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
    bool subtitlesVisible() const { return m_subtitlesVisible; }
    double playbackRate() const { return m_playbackRate; }
    QString playingLink() const { return m_playingLink; }
    bool reporting() const { return m_reporting; }
    const QList<UserComment>& comments() const { return m_comments; }
    CommentListModel* commentModel() { return &m_commentModel; }
    // A comment the user just sent joins the end of the list while its film shows.
    void addOwnComment(const UserComment& comment);

    player::Player* player() const { return m_player; }

    // Replaces the player with a new one holding the current film's trailer, playing at once only
    // when the "auto_triler" setting asks for it.
    void prepareTrailer();
    // The film just made active: its trailer, its preview and its links fetched anew.
    void showActiveFilm();
    void pausePlayer();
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
    Q_INVOKABLE void toggleSubtitles();
    double subtitleFontSize() const { return m_subtitleFontSize; }
    // The next of the settings' subtitle sizes, after the largest the smallest; kept as the
    // user's setting.
    Q_INVOKABLE void cycleSubtitleSize();
    // The user's subtitle colours from the settings: {color, background}.
    Q_INVOKABLE QVariantMap subtitleStyle() const;
    // The "2X" and "3X" buttons: the same speed again returns to normal speed.
    Q_INVOKABLE void toggleRate(double rate);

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
    // Leaves the television view for the details view.
    Q_INVOKABLE void backToDetails();
    // Back while page 1 shows: the television view goes back to the details; from the details
    // view, leaveRequested.
    void handleBack();
    // A download button of the links area: the part at row of the film on show is offered for
    // download through partDownloadRequested; a series video is titled "<season>-<part>".
    Q_INVOKABLE void requestPartDownload(int row, bool isVideo);

signals:
    void tvStatusChanged();
    void infoStatusChanged();
    void openCommentsOnShowChanged();
    void currentFilmChanged();
    void selectedSeasonChanged();
    void subtitlesVisibleChanged();
    void playbackRateChanged();
    void subtitleFontSizeChanged();
    void playingLinkChanged();
    void playerChanged();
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
    void replacePlayer();
    void openTrailer(bool play);
    void setPlayingLink(const QString& link);
    void setReporting(bool reporting);
    void offerStartOver(double position);
    void setSubtitleFontSize(double size);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    StatusTvScreen m_tvStatus = StatusTvScreen::null_item;
    StatusFullInformationMovie m_infoStatus = StatusFullInformationMovie::error_get_link;
    bool m_openCommentsOnShow = false;
    std::optional<Movie> m_currentFilm;
    QList<SeasonPart> m_parts;
    QList<Season> m_seasons;
    int m_selectedSeason = 0;
    bool m_subtitlesVisible = true;
    double m_playbackRate = 1.0;
    double m_subtitleFontSize = 14.0;
    QString m_playingLink;
    bool m_reporting = false;
    QList<UserComment> m_comments;
    PartListModel m_partModel;
    SeasonListModel m_seasonModel;
    CommentListModel m_commentModel;
    app::LatestCall m_informationCalls{this};
    player::Player* m_player = nullptr;
    player::PlaybackMemory m_playbackMemory;
};

} // namespace kinelo
