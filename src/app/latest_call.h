#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

namespace kinelo::app {

// The calls of one kind that a controller makes, of which only the latest one's answer counts: a
// search typed again, a list pulled again, a switch moved again before the answer.
class LatestCall
{
public:
    class Ticket
    {
    public:
        // The controller still lives, and no call of the kind was started after this one.
        bool current() const { return m_owner && *m_latest == m_number; }

    private:
        friend class LatestCall;
        Ticket(const QObject* owner, std::shared_ptr<const quint64> latest, quint64 number)
            : m_owner(owner), m_latest(std::move(latest)), m_number(number)
        {
        }

        QPointer<const QObject> m_owner;
        std::shared_ptr<const quint64> m_latest;
        quint64 m_number;
    };

    explicit LatestCall(const QObject* owner) : m_owner(owner) {}

    // A new call of the kind: from now on every earlier ticket is no longer current.
    Ticket next() { return Ticket(m_owner, m_latest, ++*m_latest); }
    // The ticket of the call started last.
    Ticket latest() const { return Ticket(m_owner, m_latest, *m_latest); }

private:
    const QObject* m_owner;
    std::shared_ptr<quint64> m_latest = std::make_shared<quint64>(0);
};

} // namespace kinelo::app
