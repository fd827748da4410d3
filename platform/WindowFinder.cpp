#include "platform/WindowFinder.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WindowFinder {
namespace {

// Xlib ends the process on a protocol error by default; a window of another program may vanish
// while we read it, so errors are ignored for the duration of a walk.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

class ErrorGuard {
public:
    ErrorGuard() : m_previous(XSetErrorHandler(ignoreXError)) {}
    ~ErrorGuard() { XSetErrorHandler(m_previous); }
private:
    int (*m_previous)(Display *, XErrorEvent *);
};

class OwnDisplay {
public:
    OwnDisplay() : m_display(XOpenDisplay(nullptr)) {}
    ~OwnDisplay() { if (m_display) XCloseDisplay(m_display); }
    Display *get() const { return m_display; }
private:
    Display *m_display;
};

QString readCaption(Display *d, Window w)
{
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, netWmName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) == Success
        && data) {
        QString caption;
        if (type == utf8 && format == 8)
            caption = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
        XFree(data);
        if (type == utf8 && format == 8)
            return caption;
    }
    XTextProperty text{};
    if (!XGetWMName(d, w, &text) || !text.value)
        return {};
    QString caption;
    char **list = nullptr;
    int parts = 0;
    if (Xutf8TextPropertyToTextList(d, &text, &list, &parts) >= Success && list) {
        for (int i = 0; i < parts; ++i)
            caption += QString::fromUtf8(list[i]);
        XFreeStringList(list);
    } else if (text.encoding == XA_STRING) {
        caption = QString::fromLatin1(reinterpret_cast<const char *>(text.value), int(text.nitems));
    }
    XFree(text.value);
    return caption;
}

bool readInfo(Display *d, Window w, WindowInfo &info)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return false;
    info.id = w;
    info.instanceName = hint.res_name ? QByteArray(hint.res_name) : QByteArray();
    info.className = hint.res_class ? QByteArray(hint.res_class) : QByteArray();
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    info.caption = readCaption(d, w);
    return true;
}

// A window without WM_CLASS is a window manager's frame (or some helper window): its client
// windows are looked for one or two levels further down.
void collect(Display *d, Window w, int depth, QList<WindowInfo> &out)
{
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        WindowInfo info;
        if (readInfo(d, children[i], info))
            out.append(info);
        else if (depth < 2)
            collect(d, children[i], depth + 1, out);
    }
    if (children)
        XFree(children);
}

Display *qtDisplay()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool windowManagerRuns(Display *d)
{
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success
                       && data && count == 1;
    if (data)
        XFree(data);
    return found;
}

void bringTopWindowForward(quint64 target)
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->internalWinId() == target) {
                w = top;
                break;
            }
        }
    }
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
    // Without a window manager Qt's own focus request carries an old timestamp and may be ignored.
    Display *d = qtDisplay();
    if (d && !windowManagerRuns(d)) {
        ErrorGuard guard;
        XSetInputFocus(d, Window(w->winId()), RevertToParent, CurrentTime);
        XFlush(d);
    }
}

class ActivationListener : public QAbstractNativeEventFilter {
public:
    explicit ActivationListener(quint32 atom) : m_atom(atom) {}
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        auto *cm = reinterpret_cast<xcb_client_message_event_t *>(event);
        if (cm->type != m_atom)
            return false;
        const quint64 target = cm->window;
        // Leave the native event handler before touching windows.
        QMetaObject::invokeMethod(qApp, [target] { bringTopWindowForward(target); }, Qt::QueuedConnection);
        return true;
    }
private:
    quint32 m_atom;
};

}   // namespace

bool Matches(const WindowInfo &window, const QByteArray &className, const QString &caption)
{
    return window.className.compare(className, Qt::CaseInsensitive) == 0 && window.caption == caption;
}

quint64 FindIn(const QList<WindowInfo> &windows, const QByteArray &className, const QString &caption)
{
    for (const WindowInfo &w : windows)
        if (Matches(w, className, caption))
            return w.id;
    return 0;
}

QList<WindowInfo> TopLevelWindows()
{
    QList<WindowInfo> out;
    OwnDisplay display;
    Display *d = display.get();
    if (!d)
        return out;
    ErrorGuard guard;
    collect(d, DefaultRootWindow(d), 0, out);
    XSync(d, False);
    return out;
}

quint64 Find(const QByteArray &className, const QString &caption)
{
    return FindIn(TopLevelWindows(), className, caption);
}

bool BringForward(quint64 window)
{
    OwnDisplay display;
    Display *d = display.get();
    if (!d || !window)
        return false;
    ErrorGuard guard;

    XEvent own{};
    own.xclient.type = ClientMessage;
    own.xclient.window = window;
    own.xclient.message_type = XInternAtom(d, ActivationAtomName, False);
    own.xclient.format = 32;
    // Event mask 0: the event goes to the client that created the window.
    XSendEvent(d, window, False, NoEventMask, &own);

    XEvent wm{};
    wm.xclient.type = ClientMessage;
    wm.xclient.window = window;
    wm.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    wm.xclient.format = 32;
    wm.xclient.data.l[0] = 2;   // requested on behalf of another program
    wm.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &wm);
    XSync(d, False);
    return true;
}

void SetWindowClass(QWidget *widget, const QByteArray &className)
{
    Display *d = qtDisplay();
    if (!d || !widget)
        return;
    const Window w = widget->winId();
    const QByteArray value = className + '\0' + className + '\0';
    // Qt's own connection, so the request follows the creation of the window in order.
    XChangeProperty(d, w, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(value.constData()), int(value.size()));
    XFlush(d);
}

void InstallActivationListener()
{
    static ActivationListener *listener = nullptr;
    if (listener)
        return;
    Display *d = qtDisplay();
    if (!d)
        return;
    listener = new ActivationListener(quint32(XInternAtom(d, ActivationAtomName, False)));
    qApp->installNativeEventFilter(listener);
}

}   // namespace WindowFinder
