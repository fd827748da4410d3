#include "engine/leadin/Hatter.h"

#include "data/SzinBeallitas.h"
#include "platform/WindowHints.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

TfrmHatter *frmHatter = nullptr;

// A dialog to the window system: X11 window managers keep a dialog above the window it is transient
// for, and they raise it with that window.
TfrmHatter::TfrmHatter(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    WindowHints::FullScreen(this);
    setWindowTitle(QStringLiteral("frmHatter"));
    // The backdrop takes no input: clicks around the practice screens reach nothing.
    setEnabled(false);
    // It also blocks every window under the practice for as long as it exists: the waiting screen
    // hides itself while a header runs and between two headers, and the main window must not take
    // input or become active meanwhile (its commands would start a second practice inside this one).
    setWindowModality(Qt::ApplicationModal);
    if (SzinBeall) {
        QPalette p = palette();
        p.setColor(QPalette::Window, SzinBeall->GetHatterSzin());
        setPalette(p);
        setAutoFillBackground(true);
    }
    qApp->installEventFilter(this);
}

TfrmHatter::~TfrmHatter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TfrmHatter::Mutat(QScreen *kepernyo)
{
    m_kepernyo = kepernyo ? kepernyo : QGuiApplication::primaryScreen();
    if (m_kepernyo)
        connect(m_kepernyo, &QScreen::geometryChanged, this, &TfrmHatter::kitolt, Qt::UniqueConnection);
    kitolt();
    // It stands over the window the practice is started from (the top modal window, else the active
    // one): a window manager that raises that window, on a click in a task bar or otherwise, raises
    // the backdrop and the practice screens with it, above it.
    QWidget *alatta = QApplication::activeModalWidget();
    if (!alatta)
        alatta = QApplication::activeWindow();
    if (alatta && alatta->window() != this) {
        winId();
        alatta->window()->winId();
        windowHandle()->setTransientParent(alatta->window()->windowHandle());
    }
    show();
    raise();
}

void TfrmHatter::Elore() { raise(); }

void TfrmHatter::kitolt()
{
    if (QScreen *s = m_kepernyo ? m_kepernyo.data() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
}

bool TfrmHatter::eventFilter(QObject *o, QEvent *e)
{
    // A window shown while the backdrop is up (a practice screen, a message over one) stands over
    // the top modal window, which is the backdrop or a window standing over it, so that the window
    // manager keeps the whole practice above the windows under it, in the order it was shown. The
    // show event comes before the window is mapped, so the window manager reads this from the start.
    // Windows with a parent stand over their parent's window already; popups and tool tips are not
    // managed.
    if (e->type() == QEvent::Show && o != this && o->isWidgetType() && isVisible()) {
        auto *w = static_cast<QWidget *>(o);
        const Qt::WindowType tipus = w->windowType();
        if (w->isWindow() && !w->parentWidget() && tipus != Qt::Popup && tipus != Qt::ToolTip
            && tipus != Qt::Desktop && w->windowHandle() && !w->windowHandle()->transientParent()) {
            QWidget *fole = QApplication::activeModalWidget();
            if (!fole || fole->window() == w || !fole->isVisible())
                fole = this;
            fole->window()->winId();
            w->windowHandle()->setTransientParent(fole->window()->windowHandle());
        }
    }
    return QWidget::eventFilter(o, e);
}
