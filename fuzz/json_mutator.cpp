/*
 * Parses the JSON behind the raw prefix into a tree, edits one random place in it and writes the
 * result back over the same buffer. One generator, seeded per call, decides between tree edit and
 * byte mutation, picks the path down and chooses the edit. Edits work on copies, so the buffer
 * keeps the original input until the final copy, and every early exit can still hand it unchanged
 * to libFuzzer's byte mutation.
 */
#include "json_mutator.h"

#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <random>

// Comes from libFuzzer's runtime: edits the buffer in place and returns the new size, at most
// maxSize.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace kinelo::fuzz {

namespace {

// Numbers at the edges of what the readers check: integers beyond exact doubles, fractions,
// extremes and denormals.
constexpr double kEdgeNumbers[] = {
    0,      -1,     1, 0.5, 4, 6, 1e308, -1e308, 5e-324, 9007199254740992.0, 9007199254740994.0,
    9.3e18, -9.3e18};

// Each method returns an edited copy, so whoever descends must put the result back into its own
// container.
class JsonMutator
{
public:
    explicit JsonMutator(unsigned int seed) : m_random(seed) {}

    // Changes one place, found by walking down from value at random.
    QJsonValue mutate(const QJsonValue& value)
    {
        // A filled container is entered three times in four and edited itself otherwise, so a list
        // directly inside the root is edited with a chance of 3/4 * 1/4 = 3/16 when it is the
        // root's only entry. Empty ones stay here, as there is no child to pick.
        if (value.isObject() && !value.toObject().isEmpty() && below(4) != 0)
            return intoObject(value.toObject());
        if (value.isArray() && !value.toArray().isEmpty() && below(4) != 0)
            return intoArray(value.toArray());
        return changeHere(value);
    }

    // Gives 0 to count - 1; count must not be 0, which would divide by zero.
    size_t below(size_t count) { return m_random() % count; }

private:
    QJsonValue intoObject(QJsonObject object)
    {
        const QString key = object.keys().at(qsizetype(below(size_t(object.size()))));
        // The key exists already, so insert replaces its value and the object keeps its size.
        object.insert(key, mutate(object.value(key)));
        return object;
    }

    QJsonValue intoArray(QJsonArray array)
    {
        const qsizetype index = qsizetype(below(size_t(array.size())));
        array.replace(index, mutate(array.at(index)));
        return array;
    }

    QJsonValue changeHere(const QJsonValue& value)
    {
        // Null and booleans match none of these cases and are always replaced by otherValue;
        // strings and numbers are replaced that way half the time.
        if (value.isObject())
            return changeObject(value.toObject());
        if (value.isArray())
            return changeArray(value.toArray());
        if (value.isString() && below(2) == 0)
            return mutatedText(value.toString());
        if (value.isDouble() && below(2) == 0)
            return edgeNumber();
        return otherValue();
    }

    QJsonValue changeObject(QJsonObject object)
    {
        if (object.isEmpty())
            return otherValue();
        const QString key = object.keys().at(qsizetype(below(size_t(object.size()))));
        switch (below(4)) {
        case 0:
            object.remove(key);
            return object;
        case 1: {
            // The value is taken out before the new key goes in. If the mutated key equals another
            // one, that entry is overwritten and the object shrinks by one.
            const QJsonValue moved = object.take(key);
            object.insert(mutatedText(key), moved);
            return object;
        }
        case 2:
            object.insert(key, otherValue());
            return object;
        default:
            return otherValue();
        }
    }

    QJsonValue changeArray(QJsonArray array)
    {
        // Handled before an index is drawn; half the time the list gains its first element, so
        // empty lists can grow.
        if (array.isEmpty())
            return below(2) == 0 ? QJsonValue(QJsonArray{otherValue()}) : otherValue();
        const qsizetype index = qsizetype(below(size_t(array.size())));
        switch (below(5)) {
        case 0:
            array.removeAt(index);
            return array;
        case 1:
            array.insert(index, array.at(index));
            return array;
        case 2:
            array.insert(index, otherValue());
            return array;
        case 3: {
            // Many elements for the lists' readers, bounded by the input's maximum size.
            const QJsonArray copy = array;
            // Reads from the copy because array changes during the loop: [1, 2] becomes [1, 2, 1,
            // 2].
            for (const QJsonValue& element : copy)
                array.append(element);
            return array;
        }
        default:
            return otherValue();
        }
    }

    QJsonValue edgeNumber() { return kEdgeNumbers[below(std::size(kEdgeNumbers))]; }

    QJsonValue otherValue()
    {
        switch (below(7)) {
        case 0:
            return QJsonValue(QJsonValue::Null);
        case 1:
            return below(2) == 0;
        case 2:
            return edgeNumber();
        case 3:
            // A null QString still becomes an empty JSON string, not a JSON null.
            return QString();
        case 4:
            // A number written as text, from "-50000" to "49999".
            return QString::number(qint64(below(100000)) - 50000);
        case 5:
            return QJsonObject();
        default:
            return QJsonArray();
        }
    }

    QString mutatedText(const QString& text)
    {
        QByteArray bytes = text.toUtf8();
        const size_t size = size_t(bytes.size());
        // Room to grow, even for an empty text: 3 bytes get a buffer of 22.
        bytes.resize(qsizetype(size * 2 + 16));
        const size_t mutated =
            LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), size, size_t(bytes.size()));
        // Broken UTF-8 turns into replacement characters, so the result is still valid text for
        // the JSON writer.
        return QString::fromUtf8(bytes.constData(), qsizetype(mutated));
    }

    std::minstd_rand m_random;
};

QByteArray compact(const QJsonValue& value)
{
    // A document holds only an array or an object; the caller has turned away other values, which
    // would come out as {}.
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return document.toJson(QJsonDocument::Compact);
}

} // namespace

size_t mutateJsonInput(uint8_t* data, size_t size, size_t maxSize, unsigned int seed,
                       size_t prefixSize)
{
    JsonMutator mutator(seed);
    // The size test comes first because size - prefixSize below would wrap around for a shorter
    // input.
    if (size < prefixSize || mutator.below(8) == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::optional<QJsonValue> document =
        jsonOf(bytesOf(data + prefixSize, size - prefixSize));
    if (!document)
        return LLVMFuzzerMutate(data, size, maxSize);
    const QJsonValue changed = mutator.mutate(*document);
    // An edit of the root itself can leave a plain value, which compact cannot write.
    if (!changed.isObject() && !changed.isArray())
        return LLVMFuzzerMutate(data, size, maxSize);
    const QByteArray written = compact(changed);
    // An edit can lengthen the document: with a prefix of 4 and a maxSize of 64, 60 bytes still
    // fit and 61 do not.
    if (prefixSize + size_t(written.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data + prefixSize, written.constData(), size_t(written.size()));
    return prefixSize + size_t(written.size());
}

} // namespace kinelo::fuzz
