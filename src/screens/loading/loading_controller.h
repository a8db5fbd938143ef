#pragma once

#include "app/controller.h"

namespace kinelo {

// The loading screen: finds the service and fetches the start-up data.
class LoadingController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
