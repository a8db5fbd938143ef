#pragma once

#include "app/controller.h"

namespace kinelo {

// The film details page and the television view of the player.
class FilmDetailsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
