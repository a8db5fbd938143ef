#pragma once

#include "app/controller.h"

namespace kinelo {

// The user's saved films.
class SavedFilmsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
