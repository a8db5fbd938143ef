#pragma once

#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kinelo::app {

// The queue of transient message bars. One bar shows at a time: it slides in, stays, slides out,
// and only then does the next bar asked for start. The QML bar animates from `showing`.
class MessageBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The message bar belongs to the application")
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    // The label of the bar's button; empty for a bar without one.
    Q_PROPERTY(QString actionText READ actionText NOTIFY currentChanged)
    Q_PROPERTY(int slideMs MEMBER m_slideMs CONSTANT)

public:
    static constexpr int kSlideMs = 1000;
    static constexpr int kDisplayMs = 3000;

    explicit MessageBar(QObject* parent = nullptr);

    bool showing() const { return m_showing; }
    QString title() const { return m_current.title; }
    QString message() const { return m_current.message; }
    QString actionText() const { return m_current.actionText; }
    int pending() const { return int(m_queue.size()); }

    Q_INVOKABLE void show(const QString& title, const QString& message);
    // A bar with a button: pressing it runs action and sends the bar away.
    void showWithAction(const QString& title, const QString& message, const QString& actionText,
                        std::function<void()> action);
    Q_INVOKABLE void triggerAction();
    // Whether a bar with this title and message is on screen or waiting in the queue.
    bool holds(const QString& title, const QString& message) const;
    // Starts sliding the current bar out (back, a swipe); the next bar follows it.
    Q_INVOKABLE void dismiss();

signals:
    void currentChanged();
    // Every bar as it starts to show, for the debug output and tests.
    void shown(const QString& title, const QString& message);

private:
    struct Bar
    {
        QString title;
        QString message;
        QString actionText;
        std::function<void()> action;
    };

    void showNext();

    QQueue<Bar> m_queue;
    Bar m_current;
    bool m_showing = false;
    bool m_leaving = false;
    QTimer m_displayTimer;
    QTimer m_leaveTimer;
    int m_slideMs = kSlideMs;
};

} // namespace kinelo::app
