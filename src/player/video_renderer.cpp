/*
 * Draws a player's picture into a scene item through libmpv's OpenGL render interface. At each
 * sync, synchronize compares the core of the view's player with the one held and swaps the render
 * context when they differ; render then draws with that context, or paints black when there is
 * none. Context, core and view id change together, and the context never outlives the core it was
 * made from. A new frame comes back from libmpv as an update request through the shared
 * FrameRequests, which leads to the next sync and render.
 */
#include "video_renderer.h"

#include "logging/logging.h"
#include "mpv_core.h"
#include "player.h"
#include "video_view.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <mpv/render_gl.h>
#include <vector>

namespace kinelo::player {

namespace {

void* glProcAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// Called on a libmpv thread when a new frame is ready.
void onFrameReady(void* frameRequests)
{
    static_cast<FrameRequests*>(frameRequests)->request();
}

void clearToBlack()
{
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

// Hardware decoding on X11 shares frames with OpenGL through the display connection.
mpv_render_param displayParameter()
{
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return {MPV_RENDER_PARAM_X11_DISPLAY, x11->display()};
#endif
    return {MPV_RENDER_PARAM_INVALID, nullptr};
}

} // namespace

VideoRenderer::~VideoRenderer()
{
    release();
}

// Runs on the render thread with the item's thread blocked and the OpenGL context current.
void VideoRenderer::synchronize(QQuickFramebufferObject* item)
{
    auto* view = static_cast<VideoView*>(item);
    // Taken once and kept for the renderer's life, so the raw pointer given to libmpv as callback
    // data stays valid while a context exists.
    if (!m_frameRequests)
        m_frameRequests = view->m_frameRequests;
    // Queued, so the view hears of it on its own thread once the sync no longer blocks it; Qt
    // drops the call if the view is destroyed first.
    const auto announce = [view] {
        QMetaObject::invokeMethod(view, [view] { view->onVideoOutputReady(); }, Qt::QueuedConnection);
    };
    std::shared_ptr<MpvCore> core = view->m_player ? view->m_player->core() : nullptr;
    // A core whose context could not be created stays in m_core too, so a failure is not retried
    // at every sync.
    if (core == m_core) {
        // The same player shown again under a new id: the context serves the view as it is now.
        if (m_context && m_viewId != view->id()) {
            m_viewId = view->id();
            m_core->setVideoOutputView(m_viewId);
            announce();
        }
        return;
    }
    release();
    m_core = std::move(core);
    m_viewId = view->id();
    if (m_core && createContext())
        announce();
}

void VideoRenderer::render()
{
    if (!m_context) {
        clearToBlack();
        return;
    }
    QOpenGLFramebufferObject* target = framebufferObject();
    mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
    int flipY = 0;
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(m_context, parameters);
}

bool VideoRenderer::createContext()
{
    mpv_opengl_init_params gl{glProcAddress, nullptr};
    std::vector<mpv_render_param> parameters{
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl}};
    if (const mpv_render_param display = displayParameter(); display.type != MPV_RENDER_PARAM_INVALID)
        parameters.push_back(display);
    // libmpv reads the list up to this entry, so it must stay last, after the optional display.
    parameters.push_back({MPV_RENDER_PARAM_INVALID, nullptr});
    if (const int status = mpv_render_context_create(&m_context, m_core->handle(), parameters.data());
        status < 0) {
        qCWarning(lcPlayer) << "no picture for a player:" << mpv_error_string(status);
        m_context = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(m_context, onFrameReady, m_frameRequests.get());
    m_core->setVideoOutputView(m_viewId);
    return true;
}

void VideoRenderer::release()
{
    if (m_context) {
        // View ids start at 1, so 0 stands for no view. The call needs the core, which is
        // therefore dropped last.
        m_core->setVideoOutputView(0);
        mpv_render_context_free(m_context);
        m_context = nullptr;
    }
    m_core.reset();
}

} // namespace kinelo::player
