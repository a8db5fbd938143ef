#pragma once

#include "catalogue/records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kinelo {

// The parts of a film, or of one season of a series, as the links area's rows show them.
class PartListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the film details controller")

public:
    struct Entry
    {
        SeasonPart part;
        bool seen = false;  // its file has been played
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    enum Role {
        TitleRole = Qt::UserRole + 1,
        HasFileRole,
        HasSubtitleRole,
        SeenRole,
    };

    explicit PartListModel(QObject* parent = nullptr);

    // Other parts, or the same in another order, reset the model; the same parts with other seen
    // marks change only the rows whose mark changed, so that the rows on screen stay.
    void replace(const QList<Entry>& entries);
    std::optional<SeasonPart> partAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool sameParts(const QList<Entry>& entries) const;

    QList<Entry> m_entries;
};

} // namespace kinelo
