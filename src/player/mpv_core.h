#pragma once

#include <atomic>
#include <cstdint>

struct mpv_handle;

namespace kinelo::player {

// One libmpv instance, shared by its Player and, while a picture of it is shown, by the video
// renderer (a render context must be freed before its handle is destroyed). The last owner to let
// go ends the instance on a background thread: mpv_terminate_destroy waits for libmpv's threads
// and may take long enough to stall the UI or render thread.
class MpvCore
{
public:
    explicit MpvCore(mpv_handle* handle) : m_handle(handle) {}
    ~MpvCore();
    MpvCore(const MpvCore&) = delete;
    MpvCore& operator=(const MpvCore&) = delete;

    mpv_handle* handle() const { return m_handle; }

    // The view whose render context draws this instance's picture, 0 while none does; set on the
    // render thread.
    std::uint64_t videoOutputView() const { return m_videoOutputView.load(); }
    void setVideoOutputView(std::uint64_t view) { m_videoOutputView.store(view); }

private:
    mpv_handle* m_handle;
    std::atomic<std::uint64_t> m_videoOutputView{0};
};

// Waits until every ended libmpv instance is destroyed; false when msecs passed first
// (-1 waits without limit). For the end of the program and for tests.
bool waitForPlayerDisposals(int msecs = -1);

} // namespace kinelo::player
