#pragma once

#include "box_key.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <typeindex>
#include <variant>
#include <vector>

namespace kinelo::store {

// A typed record (Category, Movie, ...) held inside a Value. Records are immutable once stored.
class RecordBase
{
public:
    virtual ~RecordBase() = default;
    virtual std::type_index type() const = 0;
    virtual bool equals(const RecordBase& other) const = 0;
};

template <class T>
class RecordOf final : public RecordBase
{
public:
    explicit RecordOf(T value) : value(std::move(value)) {}
    std::type_index type() const override { return typeid(T); }
    bool equals(const RecordBase& other) const override
    {
        return other.type() == type() && static_cast<const RecordOf&>(other).value == value;
    }
    const T value;
};

using RecordPtr = std::shared_ptr<const RecordBase>;

class Value;
using ValueList = std::vector<Value>;

// A map value keeps its pairs in the order they were written.
struct ValueMap
{
    std::vector<Value> keys;
    std::vector<Value> values;
    friend bool operator==(const ValueMap&, const ValueMap&);
};

// References to entries of another box, by key.
struct KeyRefs
{
    QString box;
    QList<BoxKey> keys;
    friend bool operator==(const KeyRefs&, const KeyRefs&) = default;
};

// One value of a box: none, a scalar, a list, a map, a list of references or a typed record.
class Value
{
public:
    using Data = std::variant<std::monostate, qint64, double, bool, QString, QByteArray,
                              QList<qint64>, QList<double>, QList<bool>, QStringList, ValueList,
                              ValueMap, KeyRefs, RecordPtr>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_data(qint64(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(bool v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : m_data(v) {}
    Value(const QList<qint64>& v) : m_data(v) {}
    Value(const QList<double>& v) : m_data(v) {}
    Value(const QList<bool>& v) : m_data(v) {}
    Value(const QStringList& v) : m_data(v) {}
    Value(ValueList v) : m_data(std::move(v)) {}
    Value(ValueMap v) : m_data(std::move(v)) {}
    Value(KeyRefs v) : m_data(std::move(v)) {}
    Value(RecordPtr v) : m_data(std::move(v)) {}

    template <class T>
    static Value record(T value)
    {
        return Value(RecordPtr(std::make_shared<const RecordOf<T>>(std::move(value))));
    }

    const Data& data() const { return m_data; }
    bool isNone() const { return std::holds_alternative<std::monostate>(m_data); }

    template <class T>
    bool holds() const
    {
        return std::holds_alternative<T>(m_data);
    }
    // The alternative T, or nullptr when the value holds another one.
    template <class T>
    const T* get() const
    {
        return std::get_if<T>(&m_data);
    }
    // The typed record T, or nullptr when the value is not a record of that type.
    template <class T>
    const T* recordAs() const
    {
        const auto* record = std::get_if<RecordPtr>(&m_data);
        if (!record || !*record || (*record)->type() != typeid(T))
            return nullptr;
        return &static_cast<const RecordOf<T>&>(**record).value;
    }

    friend bool operator==(const Value& a, const Value& b);

private:
    Data m_data;
};

} // namespace kinelo::store
