#include "platform/WindowFinder.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>
#include <cstdlib>
#include <memory>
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

// The search runs first thing at every start, before the program's own X connection exists: a
// plain xcb connection opens faster than an Xlib display, and the property requests of all the
// windows of one level go out together, so that the walk costs one round trip per level.
template <class T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
XcbReply<T> reply(T *r)
{
    return XcbReply<T>(r, &std::free);
}

struct Atoms {
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t compoundText = XCB_ATOM_NONE;
};

Atoms internAtoms(xcb_connection_t *c)
{
    const auto intern = [c](const char *name) { return xcb_intern_atom(c, 1, uint16_t(qstrlen(name)), name); };
    const xcb_intern_atom_cookie_t cookies[] = {intern("_NET_WM_NAME"), intern("UTF8_STRING"), intern("COMPOUND_TEXT")};
    xcb_atom_t atoms[3] = {XCB_ATOM_NONE, XCB_ATOM_NONE, XCB_ATOM_NONE};
    for (int i = 0; i < 3; ++i)
        if (auto r = reply(xcb_intern_atom_reply(c, cookies[i], nullptr)))
            atoms[i] = r->atom;
    return {atoms[0], atoms[1], atoms[2]};
}

QByteArray propertyBytes(const xcb_get_property_reply_t *r)
{
    return QByteArray(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
}

// WM_NAME in the encodings a window may give it: Latin-1 (STRING), UTF-8, or compound text, whose
// default character set is Latin-1; compound text that switches to other character sets gives no
// caption (a window of this program always has _NET_WM_NAME).
QString wmName(const Atoms &atoms, const xcb_get_property_reply_t *r)
{
    if (!r || r->format != 8)
        return {};
    const QByteArray bytes = propertyBytes(r);
    if (r->type == atoms.utf8String)
        return QString::fromUtf8(bytes);
    if (r->type == XCB_ATOM_STRING || (r->type == atoms.compoundText && !bytes.contains('\x1b')))
        return QString::fromLatin1(bytes);
    return {};
}

struct Requests {
    xcb_window_t window;
    xcb_get_property_cookie_t wmClass, netWmName, wmName;
};

// A window without WM_CLASS is a window manager's frame (or some helper window): its client
// windows are looked for one or two levels further down.
void collect(xcb_connection_t *c, const Atoms &atoms, xcb_window_t parent, int depth, QList<WindowInfo> &out)
{
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    QList<Requests> requests;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t w = children[i];
        requests.append({w, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024),
                         xcb_get_property(c, 0, w, atoms.netWmName, atoms.utf8String, 0, 4096),
                         xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096)});
    }
    for (const Requests &r : requests) {
        const auto wmClass = reply(xcb_get_property_reply(c, r.wmClass, nullptr));
        const auto netName = reply(xcb_get_property_reply(c, r.netWmName, nullptr));
        const auto name = reply(xcb_get_property_reply(c, r.wmName, nullptr));
        if (!wmClass || wmClass->type != XCB_ATOM_STRING || wmClass->format != 8) {
            if (depth < 2)
                collect(c, atoms, r.window, depth + 1, out);
            continue;
        }
        // "instance\0class\0"
        const QList<QByteArray> parts = propertyBytes(wmClass.get()).split('\0');
        WindowInfo info;
        info.id = r.window;
        info.instanceName = parts.value(0);
        info.className = parts.value(1);
        if (netName && netName->type == atoms.utf8String && netName->format == 8)
            info.caption = QString::fromUtf8(propertyBytes(netName.get()));
        else
            info.caption = wmName(atoms, name.get());
        out.append(info);
    }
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
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return out;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (screens.rem)
        collect(c, internAtoms(c), screens.data->root, 0, out);
    xcb_disconnect(c);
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
