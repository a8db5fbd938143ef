#pragma once

#include "app/controller.h"

namespace kinelo {

// The download engine's list of downloads and their transfers.
class DownloadsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")

public:
    using Controller::Controller;
};

} // namespace kinelo
