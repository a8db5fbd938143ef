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
    : QQuickFramebufferObject(parent), m_id(nextViewId()), m_frameRequests(std::make_shared<FrameRequests>(this))
{
}

VideoView::~VideoView()
{
    m_frameRequests->detach();
    if (m_player)
        m_player->detachView(m_id);
}

QQuickFramebufferObject::Renderer* VideoView::createRenderer() const
{
    return new VideoRenderer;
}

void VideoView::setPlayer(Player* player)
{
    if (m_player == player)
        return;
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        m_player->detachView(m_id);
    }
    m_player = player;
    // The renderer lets go of a player's picture at the next frame after the player goes.
    if (player) {
        connect(player, &QObject::destroyed, this, &QQuickItem::update);
        player->attachView(m_id);
    }
    emit playerChanged();
    update();
}

void VideoView::onVideoOutputReady()
{
    if (m_player)
        m_player->onVideoOutputReady();
}

} // namespace kinelo::player
