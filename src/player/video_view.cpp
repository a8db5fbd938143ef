#include "video_view.h"

#include "player.h"
#include "video_renderer.h"

namespace kinelo::player {

namespace {

std::uint64_t nextViewId()
{
    static std::atomic<std::uint64_t> lastId{0};
    return ++lastId;
}

} // namespace

void FrameRequests::request()
{
    std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
}

void FrameRequests::detach()
{
    std::lock_guard lock(m_mutex);
    m_item = nullptr;
}

VideoView::VideoView(QQuickItem* parent)
    : QQuickFramebufferObject(parent), m_frameRequests(std::make_shared<FrameRequests>(this))
{
}

VideoView::~VideoView()
{
    m_frameRequests->detach();
    detachFromPlayer();
}

// Out of a window the view has no renderer; back in one it gets a new renderer, while the former
// one may still hold the player's render context for a moment. A new id tells the two apart.
void VideoView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemSceneChange) {
        detachFromPlayer();
        attachToPlayer();
    }
}

void VideoView::attachToPlayer()
{
    if (!m_player || !window())
        return;
    m_id = nextViewId();
    m_attachedPlayer = m_player;
    m_player->attachView(m_id);
}

void VideoView::detachFromPlayer()
{
    if (m_attachedPlayer)
        m_attachedPlayer->detachView(m_id);
    m_attachedPlayer = nullptr;
}

QQuickFramebufferObject::Renderer* VideoView::createRenderer() const
{
    return new VideoRenderer;
}

void VideoView::setPlayer(Player* player)
{
    if (m_player == player)
        return;
    detachFromPlayer();
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    // The renderer lets go of a player's picture at the next frame after the player goes.
    if (player)
        connect(player, &QObject::destroyed, this, &QQuickItem::update);
    attachToPlayer();
    emit playerChanged();
    update();
}

void VideoView::onVideoOutputReady()
{
    if (m_player)
        m_player->onVideoOutputReady();
}

} // namespace kinelo::player
