#pragma once

#include "app/controller.h"

namespace kinelo {

// The search in the outside film index.
class DrovaneController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
