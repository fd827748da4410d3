#include "platform/WindowHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>

namespace {

// _MOTIF_WM_HINTS as the Motif window manager defined it: which of the fields below are given, the
// functions the window manager offers, and the decorations it draws.
constexpr long kGivesFunctions = 1;
constexpr long kGivesDecorations = 2;
constexpr long kFunctionMove = 4;
constexpr long kDecorationBorder = 2;
constexpr long kDecorationTitle = 8;

const char *const kWriterName = "windowHintsWriter";

// Writes the hints into the native window on every showing: Qt writes its own whenever it creates
// the native window, which happens at the first showing and again after a change of the flags.
class MotifHintsWriter : public QObject {
public:
    MotifHintsWriter(QWidget *window, long functions, long decorations)
        : QObject(window), m_functions(functions), m_decorations(decorations)
    {
        setObjectName(QLatin1String(kWriterName));
        window->installEventFilter(this);
        if (window->isVisible())
            write(window);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The showing's event comes before Qt maps the window, so the window manager reads ours.
        if (e->type() == QEvent::Show && o == parent())
            write(static_cast<QWidget *>(o));
        return false;
    }

private:
    void write(QWidget *window) const
    {
        auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display *d = x11 ? x11->display() : nullptr;
        if (!d || !window->internalWinId())
            return;
        const Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
        long value[5] = {kGivesFunctions | kGivesDecorations, m_functions, m_decorations, 0, 0};
        XChangeProperty(d, window->internalWinId(), hints, hints, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(value), 5);
        XFlush(d);
    }

    long m_functions;
    long m_decorations;
};

void install(QWidget *window, Qt::WindowFlags flags, long functions, long decorations)
{
    window->setWindowFlags(flags);
    delete window->findChild<QObject *>(QLatin1String(kWriterName), Qt::FindDirectChildrenOnly);
    new MotifHintsWriter(window, functions, decorations);
}

}   // namespace

namespace WindowHints {

void TitleOnly(QWidget *window)
{
    const Qt::WindowFlags kept = window->windowFlags() & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    install(window, kept | Qt::CustomizeWindowHint | Qt::WindowTitleHint, kFunctionMove,
            kDecorationBorder | kDecorationTitle);
}

void FullScreen(QWidget *window)
{
    const Qt::WindowFlags kept = window->windowFlags() & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    install(window, kept | Qt::FramelessWindowHint, 0, 0);
}

}   // namespace WindowHints
