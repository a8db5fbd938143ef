#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QVariant>

namespace kinelo::test {

// What the row of a list model holds under the role a view names name.
inline QVariant roleValue(const QAbstractItemModel& model, int row, const QByteArray& name)
{
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

} // namespace kinelo::test
