#pragma once

#include <QString>
#include <variant>

namespace kinelo::store {

// A key of a box: an unsigned 32-bit integer or a text of at most 255 UTF-8 bytes.
// Integer keys sort before text keys; texts sort by their UTF-16 code units.
class BoxKey
{
public:
    BoxKey(quint32 integer) : m_key(integer) {}
    BoxKey(const QString& text) : m_key(text) {}
    BoxKey(const char* text) : m_key(QString::fromUtf8(text)) {}

    bool isInteger() const { return std::holds_alternative<quint32>(m_key); }
    quint32 integer() const { return std::get<quint32>(m_key); }
    const QString& text() const { return std::get<QString>(m_key); }
    QString toDisplayString() const;

    friend bool operator==(const BoxKey&, const BoxKey&) = default;
    friend bool operator<(const BoxKey& a, const BoxKey& b) { return a.m_key < b.m_key; }

private:
    std::variant<quint32, QString> m_key;
};

inline QString BoxKey::toDisplayString() const
{
    return isInteger() ? QString::number(integer()) : text();
}

} // namespace kinelo::store
