#pragma once

#include <QQuickFramebufferObject>
#include <cstdint>
#include <memory>

struct mpv_render_context;

namespace kinelo::player {

class FrameRequests;
class MpvCore;

// The render-thread side of a VideoView. Holds a render context of the view's player while it
// draws it, and frees that context on the render thread, before it lets go of the libmpv
// instance (which must outlive the context).
class VideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    VideoRenderer() = default;
    ~VideoRenderer() override;
    VideoRenderer(const VideoRenderer&) = delete;
    VideoRenderer& operator=(const VideoRenderer&) = delete;

    void synchronize(QQuickFramebufferObject* item) override;
    void render() override;

private:
    bool createContext();
    void release();

    std::uint64_t m_viewId = 0;
    std::shared_ptr<FrameRequests> m_frameRequests;
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context* m_context = nullptr;
};

} // namespace kinelo::player
