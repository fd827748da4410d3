#pragma once
// How our windows ask the window manager to frame them. Qt's window flags do not say enough on X11:
// Qt leaves a frameless window every function of the window manager (it can be dragged away with
// Alt held), and a window with a title but no buttons still gets resizing. Both helpers set the Qt
// flags and write the window's _MOTIF_WM_HINTS themselves whenever it is shown, before it is mapped
// and after Qt has written its own. Elsewhere than on X11 only the flags count.
class QWidget;

namespace WindowHints {

// A title and nothing else: no system menu and no minimise, maximise or close box. The window
// manager may move the window but not resize it.
void TitleOnly(QWidget *window);

// A full-screen screen of the practice: no frame and no title, and the window manager may not move,
// resize or close it.
void FullScreen(QWidget *window);

}   // namespace WindowHints
