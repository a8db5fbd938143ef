#pragma once

#include "app/controller.h"

namespace kinelo {

// The endless explore feed of trailers.
class ExploreController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
