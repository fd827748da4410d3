#include "platform/DisplayCheck.h"

#include <QtGlobal>

#include <xcb/xcb.h>

namespace DisplayCheck {

QByteArray Problem()
{
    // Empty variables count as unset, as Qt counts them.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return {};
        return qEnvironmentVariableIsSet("DISPLAY") ? QByteArrayLiteral("no display to show the program on (DISPLAY is empty)")
                                                    : QByteArrayLiteral("no display to show the program on (DISPLAY is not set)");
    }
    // xcb_connect() always returns a connection object, an unusable one on failure. A screen number
    // past the server's screens ("DISPLAY=:0.5") connects, but Qt cannot open that screen either.
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(display.constData(), &screen);
    const bool opened = !xcb_connection_has_error(connection)
                        && screen < xcb_setup_roots_length(xcb_get_setup(connection));
    xcb_disconnect(connection);
    if (!opened)
        return "cannot open display " + display;
    return {};
}

}   // namespace DisplayCheck
