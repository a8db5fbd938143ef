#pragma once

#include "app/controller.h"

namespace kinelo {

// The user's film requests.
class RequestsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
