import QtQuick
import Kinelo

// The main action button of a dialog or a form: accent red, 600 by 45, radius 10, no outline.
AppButton {
    wide: true
}
