/*
 * Translates the fault switches between JSON and a fixed array, and shares the set in force among
 * threads. One name table drives both directions, so what faultsToJson writes can be read back by
 * faultsFromJson. Replacing the set swaps it whole under the mutex and wakes the waiting threads,
 * which then test again whether their fault still applies. Stopping is final: the flag is never
 * cleared, and from then on both kinds of wait return false.
 */
#include "faults.h"

#include <stdexcept>

namespace kinelo::devserver {

namespace {

// JSON name of each fault and the key of its amount, if it has one.
struct FaultName
{
    Fault fault;
    const char* name;
    const char* amountKey;
};

// A new fault needs a row here, an enumerator and a higher kFaultCount, since the enum value is
// also the index into FaultSet.
constexpr std::array<FaultName, kFaultCount> kNames{{
    {Fault::ErrorEnvelope, "error_envelope", nullptr},
    {Fault::Http500, "http_500", nullptr},
    {Fault::NotJson, "not_json", nullptr},
    {Fault::BadFilm, "bad_film", nullptr},
    {Fault::StallHeaders, "stall_headers", nullptr},
    {Fault::StallBody, "stall_body", nullptr},
    {Fault::SlowBody, "slow_body", "ms"},
    {Fault::DropAfter, "drop_after", "bytes"},
    {Fault::RateLimit, "rate_limit", "bytes_per_second"},
    {Fault::IgnoreRange, "ignore_range", nullptr},
}};

[[noreturn]] void refuse(const QString& what)
{
    throw std::invalid_argument(what.toStdString());
}

const FaultName* nameOf(const QString& name)
{
    for (const FaultName& entry : kNames)
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

// Accepts a key only if its name, its type and the fault all fit; anything else is refused, not
// ignored. For example "ms" inside "drop_after" throws, because that fault's amount key is
// "bytes".
FaultRule ruleFromJson(const FaultName& entry, const QJsonValue& value)
{
    const QString name = QLatin1String(entry.name);
    if (!value.isObject())
        refuse(QStringLiteral("\"%1\" must be an object").arg(name));
    const QJsonObject object = value.toObject();
    FaultRule rule;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("path") && it->isString())
            rule.path = it->toString();
        else if (entry.fault == Fault::ErrorEnvelope && key == QLatin1String("msg") &&
                 it->isString())
            rule.msg = it->toString();
        else if (entry.fault == Fault::ErrorEnvelope && key == QLatin1String("force_update") &&
                 it->isBool())
            rule.forceUpdate = it->toBool();
        else if (entry.amountKey && key == QLatin1String(entry.amountKey) && it->isDouble() &&
                 it->toInteger() >= 0)
            rule.amount = it->toInteger();
        else
            refuse(
                QStringLiteral("\"%1\" of \"%2\" is unknown or of the wrong type").arg(key, name));
    }
    // Without this check a forgotten amount would silently stay at the default 0.
    if (entry.amountKey && !object.contains(QLatin1String(entry.amountKey)))
        refuse(QStringLiteral("\"%1\" needs \"%2\"").arg(name, QLatin1String(entry.amountKey)));
    if (entry.fault == Fault::RateLimit && rule.amount == 0)
        refuse(QStringLiteral("\"rate_limit\" needs a positive rate"));
    // Also replaces a "msg" that was given as empty text.
    if (entry.fault == Fault::ErrorEnvelope && rule.msg.isEmpty())
        rule.msg = QStringLiteral("سرور در حال به روز رسانی است، کمی بعد تلاش کنید");
    return rule;
}

// Writes only the keys ruleFromJson accepts for this fault. An empty path is left out because it
// means the same as no path.
QJsonObject ruleToJson(const FaultName& entry, const FaultRule& rule)
{
    QJsonObject object;
    if (!rule.path.isEmpty())
        object.insert(QStringLiteral("path"), rule.path);
    if (entry.fault == Fault::ErrorEnvelope) {
        object.insert(QStringLiteral("msg"), rule.msg);
        object.insert(QStringLiteral("force_update"), rule.forceUpdate);
    }
    if (entry.amountKey)
        object.insert(QLatin1String(entry.amountKey), rule.amount);
    return object;
}

} // namespace

// The object describes the complete set: faults it doesn't name are off, and an empty object turns
// all off. A bad entry throws before anything is returned, so a caller never gets a half-read set.
FaultSet faultsFromJson(const QJsonObject& object)
{
    FaultSet faults;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FaultName* entry = nameOf(it.key());
        if (!entry)
            refuse(QStringLiteral("unknown fault \"%1\"").arg(it.key()));
        faults[std::size_t(entry->fault)] = ruleFromJson(*entry, it.value());
    }
    return faults;
}

QJsonObject faultsToJson(const FaultSet& faults)
{
    QJsonObject object;
    for (const FaultName& entry : kNames)
        if (const auto& rule = faults[std::size_t(entry.fault)])
            object.insert(QLatin1String(entry.name), ruleToJson(entry, *rule));
    return object;
}

// The lock is released before notifying, so woken threads don't run straight into a held mutex.
void FaultSwitch::replace(const FaultSet& faults)
{
    {
        std::lock_guard lock(m_mutex);
        m_faults = faults;
    }
    m_changed.notify_all();
}

FaultSet FaultSwitch::current() const
{
    std::lock_guard lock(m_mutex);
    return m_faults;
}

std::optional<FaultRule> FaultSwitch::active(Fault fault, const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    return activeLocked(fault, path);
}

// The caller must hold m_mutex. The mutex is not recursive, so the wait predicate, which runs with
// it locked, has to call this and not active().
std::optional<FaultRule> FaultSwitch::activeLocked(Fault fault, const std::string& path) const
{
    const auto& rule = m_faults[std::size_t(fault)];
    // The prefix test lets "/api/" cover "/api/basic_data", and an empty path covers everything.
    // Leaving out "/admin/" keeps the switches reachable while a fault blocks all other requests.
    if (!rule || path.starts_with("/admin/") || !path.starts_with(rule->path.toStdString()))
        return std::nullopt;
    return rule;
}

// Returns at once when the fault is not active. A replacement that still covers the path keeps the
// caller blocked.
bool FaultSwitch::waitWhileActive(Fault fault, const std::string& path)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopping || !activeLocked(fault, path); });
    return !m_stopping;
}

// The predicate looks only at m_stopping, so a replace() after 100 ms of a 500 ms pause wakes the
// thread but does not shorten the pause.
bool FaultSwitch::pause(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, duration, [&] { return m_stopping; });
}

void FaultSwitch::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
}

} // namespace kinelo::devserver
