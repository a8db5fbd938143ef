#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The slots of a carousel: the rows of its entries, repeated so that a looping strip can move on
// in both directions; slot i shows entry i % entryCount with the entries' roles. A change of
// entries that keeps their number (a film saved, a list reloaded with as many films) re-renders
// the slots in place, so that the strip keeps its position; any other change makes new slots.
class CarouselSlotModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* entries READ entries WRITE setEntries NOTIFY entriesChanged)
    Q_PROPERTY(int repeats READ repeats WRITE setRepeats NOTIFY repeatsChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY entryCountChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    QAbstractItemModel* entries() const { return m_entries; }
    void setEntries(QAbstractItemModel* entries);
    int repeats() const { return m_repeats; }
    void setRepeats(int repeats);
    int entryCount() const { return m_entryCount; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void entriesChanged();
    void repeatsChanged();
    void entryCountChanged();

private:
    void makeSlots();
    void entriesReset();
    void entriesChangedInRows(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

    QPointer<QAbstractItemModel> m_entries;
    int m_repeats = 1;
    // The entries' rows as the slots last saw them; the slots answer from this count alone, so
    // that they stay whole while the entries change under them.
    int m_entryCount = 0;
};

} // namespace kinelo
