#pragma once

#include "playback_memory.h"
#include "store/settings_store.h"
#include "store/user_stores.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kinelo::player {

class Player;

// The colours the television view draws its subtitle line in.
struct SubtitleStyle
{
    Q_GADGET
    QML_VALUE_TYPE(subtitleStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor background MEMBER background)

public:
    QColor color = Qt::white;
    QColor background = Qt::black;
    friend bool operator==(const SubtitleStyle&, const SubtitleStyle&) = default;
};

// What plays on the details page: its player (the trailer of the film on show, or a film file in
// the television view), which of the two views shows, and how a film file plays there: subtitles
// shown or not, their style and size, the speed, and the memory of where each file was left.
class PlaybackController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the details page's controller")
    Q_MOC_INCLUDE("player/player.h")
    Q_PROPERTY(StatusTvScreen tvStatus READ tvStatus WRITE setTvStatus NOTIFY tvStatusChanged)
    Q_PROPERTY(bool inTvMode READ inTvMode NOTIFY tvStatusChanged)
    // The player of the trailer and of the film files; replaced for every film shown.
    Q_PROPERTY(kinelo::player::Player* player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool subtitlesVisible READ subtitlesVisible NOTIFY subtitlesVisibleChanged)
    Q_PROPERTY(kinelo::player::SubtitleStyle subtitleStyle READ subtitleStyle NOTIFY subtitleStyleChanged)
    // Before the text scale; read from the settings each time the television view is entered.
    Q_PROPERTY(double subtitleFontSize READ subtitleFontSize NOTIFY subtitleFontSizeChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY playbackRateChanged)
    // The service's address of the film file played last.
    Q_PROPERTY(QString playingLink READ playingLink NOTIFY playingLinkChanged)

public:
    enum class StatusTvScreen { null_item, preview_item, tv_mode };
    Q_ENUM(StatusTvScreen)

    PlaybackController(store::SettingsStore settings, store::PlaybackMarkStore marks, QObject* parent = nullptr);
    ~PlaybackController() override;

    StatusTvScreen tvStatus() const { return m_tvStatus; }
    void setTvStatus(StatusTvScreen status);
    bool inTvMode() const { return m_tvStatus == StatusTvScreen::tv_mode; }
    Player* player() const { return m_player; }
    bool subtitlesVisible() const { return m_subtitlesVisible; }
    SubtitleStyle subtitleStyle() const { return m_subtitleStyle; }
    void setSubtitleStyle(const SubtitleStyle& style);
    double subtitleFontSize() const { return m_subtitleFontSize; }
    double playbackRate() const { return m_playbackRate; }
    QString playingLink() const { return m_playingLink; }

    // The trailer of the film on show, played in the details view; empty while no film shows.
    void setTrailer(const QString& address);
    // Replaces the player with a new one holding the trailer, playing at once only when the
    // "auto_triler" setting asks for it, and shows the details view.
    void showTrailer();
    // The trailer's address changed: the player takes it unless it plays (or was asked to play)
    // already. A film file of the television view is never replaced by the trailer.
    void renewTrailer();
    void pause();
    // Plays fileServer + "/" + file in the television view, remembered under memoryKey, with the
    // subtitle at subtitlePath on the same server when there is one.
    QCoro::Task<void> playFile(QString fileServer, QString file, std::optional<QString> subtitlePath,
                               QString memoryKey);
    // Plays a downloaded file in the television view with the given subtitle texts.
    void playDownloadedFile(const QString& path, const QStringList& subtitleTexts);
    // Stops the file that plays and replaces the player, and the television view gives way to
    // the details, so that the file can be deleted.
    void closeFile();
    // The file that resumed plays from its beginning after all.
    void startOver();

    // Leaves the television view for the details view.
    Q_INVOKABLE void backToDetails();
    Q_INVOKABLE void toggleSubtitles();
    // The next of the settings' subtitle sizes, after the largest the smallest; kept as the
    // user's setting.
    Q_INVOKABLE void cycleSubtitleSize();
    // The "2X" and "3X" buttons: the same speed again returns to normal speed.
    Q_INVOKABLE void toggleRate(double rate);

signals:
    void tvStatusChanged();
    void playerChanged();
    void subtitlesVisibleChanged();
    void subtitleStyleChanged();
    void subtitleFontSizeChanged();
    void playbackRateChanged();
    void playingLinkChanged();
    // A film file starts again at position seconds, where it was left.
    void resumed(double position);
    // A subtitle size chosen could not be kept in the settings.
    void settingNotSaved();

private:
    void replacePlayer();
    void openTrailer(bool play);
    void setPlayingLink(const QString& link);
    void setSubtitleFontSize(double size);

    store::SettingsStore m_settings;
    StatusTvScreen m_tvStatus = StatusTvScreen::null_item;
    Player* m_player = nullptr;
    QString m_trailer;
    bool m_subtitlesVisible = true;
    SubtitleStyle m_subtitleStyle;
    double m_subtitleFontSize = 14.0;
    double m_playbackRate = 1.0;
    QString m_playingLink;
    PlaybackMemory m_playbackMemory;
};

} // namespace kinelo::player
