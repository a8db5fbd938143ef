#pragma once

#include "app/controller.h"

namespace kinelo {

// The settings page and the Telegram account link.
class SettingsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
