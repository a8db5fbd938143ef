/*
 * Defines equality for box values and maps.
 */
#include "value.h"

namespace kinelo::store {

bool operator==(const ValueMap& a, const ValueMap& b)
{
    return a.keys == b.keys && a.values == b.values;
}

bool operator==(const Value& a, const Value& b)
{
    const auto* ra = std::get_if<RecordPtr>(&a.m_data);
    const auto* rb = std::get_if<RecordPtr>(&b.m_data);
    // Records compare by content, since the variant's own comparison would only compare their
    // pointers. Two null pointers are equal.
    if (ra && rb)
        return *ra == *rb || (*ra && *rb && (*ra)->equals(**rb));
    return a.m_data == b.m_data;
}

} // namespace kinelo::store
