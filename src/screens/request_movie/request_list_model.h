#pragma once

#include "catalogue/records.h"
#include "ui/record_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The user's film requests as the list of the requests page shows them, in the order given.
class RequestListModel : public RecordListModel<MovieRequest>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the requests controller")

public:
    enum Role {
        MovieNameRole = Qt::UserRole + 1,
        StatusLabelRole,
        // "#RRGGBB", empty for a state without a label.
        StatusColourRole,
        CreatedAtRole,
        HasFilmRole,
        // The linked film's poster on its file server; empty without a film.
        PosterAddressRole,
    };

    using RecordListModel::RecordListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const MovieRequest& request, int role) const override;
};

} // namespace kinelo
