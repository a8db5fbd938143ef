#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kinelo::player {

class Player;

// Lets libmpv's threads ask an item for a new frame although the item may be gone by then.
class FrameRequests
{
public:
    explicit FrameRequests(QQuickItem* item) : m_item(item) {}

    // Any thread.
    void request();
    // The item's thread, before the item goes.
    void detach();

private:
    std::mutex m_mutex;
    QQuickItem* m_item;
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

    void onVideoOutputReady();
    void attachToPlayer();
    void detachFromPlayer();

    std::uint64_t m_id = 0;
    QPointer<Player> m_player;
    // The player told that this view shows it, under m_id.
    QPointer<Player> m_attachedPlayer;
    std::shared_ptr<FrameRequests> m_frameRequests;
};

} // namespace kinelo::player
