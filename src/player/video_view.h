#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kinelo::player {

class Player;
class VideoView;

// Lets libmpv's threads ask a view for a new frame although the view may be gone by then.
class FrameRequests
{
public:
    explicit FrameRequests(VideoView* view) : m_view(view) {}

    // Any thread.
    void request();
    // The item's thread, before the item goes.
    void detach();

private:
    std::mutex m_mutex;
    VideoView* m_view;
};

// The picture of a player, drawn by libmpv's OpenGL render interface inside the scene and
// fitted inside the item on black. One view at a time draws a given player.
class VideoView : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kinelo::player::Player* player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit VideoView(QQuickItem* parent = nullptr);
    ~VideoView() override;

    Renderer* createRenderer() const override;

    Player* player() const { return m_player; }
    void setPlayer(Player* player);
    // Tells this view, in one stay in a window with one player, from every other view and from
    // its own former stays (whose renderer may still draw for a moment).
    std::uint64_t id() const { return m_id; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

signals:
    void playerChanged();

private:
    friend class VideoRenderer;
    friend class FrameRequests;

    void onVideoOutputReady();
    // A minimised window draws no frames: a new picture waits until it shows again, while the
    // player goes on as it was (a playing film keeps its sound).
    void requestFrame();
    void onWindowVisibilityChanged();
    void attachToPlayer();
    void detachFromPlayer();

    std::uint64_t m_id = 0;
    QPointer<Player> m_player;
    // The player told that this view shows it, under m_id.
    QPointer<Player> m_attachedPlayer;
    std::shared_ptr<FrameRequests> m_frameRequests;
    QMetaObject::Connection m_windowVisibility;
    bool m_frameWaiting = false;
};

} // namespace kinelo::player
