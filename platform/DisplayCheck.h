#pragma once
// Whether the windows have a display to show on, asked before the application object exists: where
// Qt cannot start its platform it ends the process with an abort and a core file, after a message
// that speaks of reinstalling the program.
#include <QByteArray>

namespace DisplayCheck {

// Empty when the program can start; otherwise, in one line for standard error, why it cannot. The
// display named by DISPLAY is opened and closed again to see that an X server answers there and has
// the screen named. Where QT_QPA_PLATFORM names a platform, or only WAYLAND_DISPLAY is set, the
// choice is left to Qt.
QByteArray Problem();

}   // namespace DisplayCheck
