/*
 * Shows queued messages one at a time, driven by two single-shot timers. A request joins the queue
 * and starts at once only when the bar is idle; the display timer then leads to dismiss(), and the
 * leave timer fetches the next entry. m_showing and m_leaving are never both true, and both false
 * means idle.
 */
#include "message_bar.h"

#include <algorithm>
#include <utility>

namespace kinelo::app {

MessageBar::MessageBar(QObject* parent) : QObject(parent)
{
    // A bar stays its display time once it has slid in. Precise timers: a coarse one may fire
    // 5 % early, which would cut the slides short.
    m_displayTimer.setSingleShot(true);
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    // Counted from the start of the slide in: 1000 + 3000 = 4000 ms.
    m_displayTimer.setInterval(kSlideMs + kDisplayMs);
    connect(&m_displayTimer, &QTimer::timeout, this, &MessageBar::dismiss);

    m_leaveTimer.setSingleShot(true);
    m_leaveTimer.setTimerType(Qt::PreciseTimer);
    m_leaveTimer.setInterval(kSlideMs);
    connect(&m_leaveTimer, &QTimer::timeout, this, [this] {
        m_leaving = false;
        m_current = {};
        showNext();
    });
}

void MessageBar::show(const QString& title, const QString& message)
{
    showWithAction(title, message, {}, {});
}

void MessageBar::showWithAction(const QString& title, const QString& message, const QString& actionText,
                                std::function<void()> action)
{
    m_queue.enqueue({title, message, actionText, std::move(action)});
    if (!m_showing && !m_leaving)
        showNext();
}

void MessageBar::triggerAction()
{
    if (!m_showing || !m_current.action)
        return;
    // Moved out before dismiss() emits its signal, so the action runs at most once; a bar it asks
    // for waits until this one has slid out.
    const std::function<void()> action = std::exchange(m_current.action, {});
    dismiss();
    action();
}

bool MessageBar::holds(const QString& title, const QString& message) const
{
    // A bar already sliding out does not count, so its message can be queued again.
    const auto same = [&](const Bar& bar) { return bar.title == title && bar.message == message; };
    return (m_showing && same(m_current)) || std::any_of(m_queue.cbegin(), m_queue.cend(), same);
}

void MessageBar::dismiss()
{
    if (!m_showing)
        return;
    m_displayTimer.stop();
    // m_current keeps its texts until the leave timer fires, so the bar is not blank while it
    // slides out.
    m_showing = false;
    m_leaving = true;
    m_leaveTimer.start();
    emit currentChanged();
}

void MessageBar::showNext()
{
    if (m_queue.isEmpty()) {
        emit currentChanged();
        return;
    }
    m_current = m_queue.dequeue();
    m_showing = true;
    m_displayTimer.start();
    emit currentChanged();
    emit shown(m_current.title, m_current.message);
}

} // namespace kinelo::app
