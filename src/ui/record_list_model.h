#pragma once

#include <QAbstractListModel>
#include <QList>

namespace kinelo {

// A list model over records of type T that are replaced as a whole. A new list resets the model
// unless it equals the one shown, so that views keep their delegates. A subclass names its roles
// and gives each role's value of a record.
template <class T>
class RecordListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void replace(const QList<T>& records)
    {
        if (records == m_records)
            return;
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    const QList<T>& records() const { return m_records; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return roleValue(m_records.at(index.row()), role);
    }

protected:
    virtual QVariant roleValue(const T& record, int role) const = 0;

private:
    QList<T> m_records;
};

} // namespace kinelo
