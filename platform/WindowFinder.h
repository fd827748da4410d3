#pragma once
// Top-level windows of the X11 display: find one by its window class and caption (another running
// instance of the program), bring it forward, and give one of our own windows the class under which
// it is to be found. Without an X11 display there is nothing to find and marking does nothing.
#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace WindowFinder {

struct WindowInfo {
    quint64 id = 0;
    QByteArray instanceName;   // first part of WM_CLASS
    QByteArray className;      // second part of WM_CLASS
    QString caption;           // _NET_WM_NAME, else WM_NAME
};

// The class compares without regard to letter case, the caption exactly.
bool Matches(const WindowInfo &window, const QByteArray &className, const QString &caption);

// The first window of the list that matches, or 0.
quint64 FindIn(const QList<WindowInfo> &windows, const QByteArray &className, const QString &caption);

// The top-level client windows of the display named by DISPLAY: the children of the root window
// and, under a reparenting window manager, the client windows inside its frames.
QList<WindowInfo> TopLevelWindows();

// The first top-level window of the display that matches, or 0 (also without a display).
quint64 Find(const QByteArray &className, const QString &caption);

// Asks the program that owns the window to bring its topmost window forward (a private client
// message, see InstallActivationListener) and, where a window manager runs, asks it to activate the
// window (_NET_ACTIVE_WINDOW). False without a display.
bool BringForward(quint64 window);

// Writes WM_CLASS of one of our own windows ("cls\0cls\0"). Creates the native window when needed.
// Qt writes its own value whenever it recreates the native window: call this again on WinIdChange.
void SetWindowClass(QWidget *widget, const QByteArray &className);

// Answers the private client message of BringForward in this program: the modal window on top, else
// the window that received the message, is raised and activated. Needs a QGuiApplication on X11;
// does nothing elsewhere. Safe to call more than once.
void InstallActivationListener();

// The name of the private client message's atom.
inline constexpr const char *ActivationAtomName = "_EGYENI_PELVANOS_ACTIVATE";

}   // namespace WindowFinder
