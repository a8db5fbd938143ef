import QtQuick
import Kinelo

RoutePage {
    title: "دروانه"

    required property DrovaneController drovaneController
}
