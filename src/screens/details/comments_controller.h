#pragma once

#include "app/controller.h"

namespace kinelo {

// A film's comments and the user's own comments.
class CommentsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
