import QtQuick
import Kinelo

PlayerButton {
    required property bool fullScreen

    iconCode: fullScreen ? 0xE99E : 0xE996 // minimize, maximize
    Accessible.name: fullScreen ? "خروج از تمام صفحه" : "تمام صفحه"
}
