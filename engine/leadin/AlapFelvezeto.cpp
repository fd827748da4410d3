/*
 * Implements the lead-in screen base and its two helper widgets. The constructor builds the fixed
 * 1024 x 768 layout and installs an application-wide event filter, so that FormKeyDown sees keys
 * before any control of the window. exec() runs its own event loop and shares three flags with
 * done() and closeEvent(): m_inExec, m_closeRequested and m_finishing. The loop ends only on a
 * recorded close request; FormClose then runs once and the window hides. The one-second stopper
 * ticks stopperTimer, and the forward picture's click, Esc and a countdown reaching 0 all end in
 * Close(), which is done(Rejected).
 */
#include "engine/leadin/AlapFelvezeto.h"

#include "data/SzinBeallitas.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/WindowHints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {
// The pause that setSzunet installs; while it is empty, Szunet repaints and sleeps for real.
std::function<void(QWidget *, int)> g_szunet;

// Drawn stand-in for the layout's logo: a steering wheel in a ring.
QPixmap logo()
{
    QPixmap pm(65, 63);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(32.5, 31.5);
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x7A), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 28, 28);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 5));
    p.drawEllipse(c, 19, 19);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 4));
    p.drawLine(QPointF(c.x() - 18, c.y()), QPointF(c.x() + 18, c.y()));
    p.drawLine(c, QPointF(c.x(), c.y() + 18));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(c, 5, 5);
    return pm;
}

// Without autoFillBackground the widget would not paint the Window colour set in its palette.
void hatterSzin(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
}

// ---- ClickableImage ---------------------------------------------------------------------------

ClickableImage::ClickableImage(QWidget *parent) : QLabel(parent) {}

// Emits on the press rather than the release, for any mouse button.
void ClickableImage::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    emit clicked();
}

// ---- ShapeFrame -------------------------------------------------------------------------------

ShapeFrame::ShapeFrame(QWidget *parent, Kind kind) : QWidget(parent), m_kind(kind)
{
    // Clicks on a shape fall through to the widgets beneath it, so a box or line drawn over a
    // picture does not swallow its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeFrame::setPen(const QColor &color, int width)
{
    m_pen = color;
    m_penWidth = width;
    update();
}

void ShapeFrame::setBrush(const QColor &color)
{
    m_brush = color;
    update();
}

void ShapeFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only the rounded kind is antialiased; plain rectangles keep sharp one-pixel edges.
    p.setRenderHint(QPainter::Antialiasing, m_kind == RoundRect);
    QPen pen(m_pen);
    pen.setWidth(m_penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(m_brush);
    // The pen is drawn inside the bounds, as the layouts' shapes draw it.
    const qreal half = m_penWidth / 2.0;
    // Example: the 984x4 thick line with pen 2 gives half = 1 and an inner rectangle of 982x2
    // starting at (1,1).
    QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    // When the pen fills the whole height or width, it is painted as a solid fill. For example,
    // the 984x1 lower line with its default pen 1 gives half = 0.5 and an inner height of 0, so it
    // is filled with the pen colour.
    if (r.width() <= 0 || r.height() <= 0) {
        p.fillRect(rect(), m_pen);
        return;
    }
    if (m_kind == RoundRect) {
        // The corner radius is a quarter of the shorter side: a 200x100 shape gets 25.
        const qreal radius = std::min(width(), height()) / 4.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

// ---- Helpers ----------------------------------------------------------------------------------

QString SortoresekAtalakitasa(const QString &text)
{
    QString s = text;
    // "\r\n" is replaced before the lone "\r". In the other order, "a\r\nb" would become "a\n\nb",
    // two breaks instead of one.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QFont TfrmAlapFelvezeto::TimesFont(int pixelSize, bool bold) { return Fonts::Pixel(Fonts::TimesNewRoman, pixelSize, bold); }

void TfrmAlapFelvezeto::Szunet(QWidget *festendo, int ms)
{
    // A replacement takes over completely: it neither repaints nor sleeps.
    if (g_szunet) {
        g_szunet(festendo, ms);
        return;
    }
    // Paint synchronously, then block: processing events here would let timers and queued clicks
    // run in the middle of the step that asked for the pause.
    if (festendo)
        festendo->repaint();
    // A negative duration is clamped to 0 ms.
    QThread::msleep(static_cast<unsigned long>(std::max(ms, 0)));
}

void TfrmAlapFelvezeto::setSzunet(std::function<void(QWidget *, int)> szunet) { g_szunet = std::move(szunet); }

// ---- TfrmAlapFelvezeto ------------------------------------------------------------------------

TfrmAlapFelvezeto::TfrmAlapFelvezeto(QWidget *parent) : QDialog(parent)
{
    WindowHints::FullScreen(this);
    // Creation does not process pending events: a queued tick of the waiting screen would otherwise
    // run inside the construction of the screen it is about to show.
    setWindowTitle(QStringLiteral("Pelvanos"));
    setFont(Fonts::Pixel(Fonts::MsSansSerif, Fonts::DefaultPixelSize));
    // The layout positions below are absolute pixels within this fixed size.
    setFixedSize(1024, 768);
    // Without a colour scheme the window keeps the default palette.
    if (SzinBeall)
        hatterSzin(this, SzinBeall->GetHatterSzin());

    pnlFejlec = new QWidget(this);
    pnlFejlec->setObjectName(QStringLiteral("pnlFejlec"));
    pnlFejlec->setGeometry(0, 0, 1024, 89);

    imgLogo = new QLabel(pnlFejlec);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(44, 9, 65, 63);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setPixmap(logo());

    lblFejlecSzoveg = new QLabel(pnlFejlec);
    lblFejlecSzoveg->setObjectName(QStringLiteral("lblFejlecSzoveg"));
    lblFejlecSzoveg->setFont(TimesFont(27, true));
    lblFejlecSzoveg->move(138, 28);

    ShapeVastagVonal = new ShapeFrame(pnlFejlec);
    ShapeVastagVonal->setGeometry(20, 81, 984, 4);
    ShapeVastagVonal->setPen(Qt::black, 2);
    ShapeVekonyVonal = new ShapeFrame(pnlFejlec);
    ShapeVekonyVonal->setGeometry(20, 86, 984, 2);
    ShapeAlsoVonal = new ShapeFrame(this);
    // No pen is set, so the default black pen of width 1 applies, and at this height it takes the
    // solid-fill path of paintEvent.
    ShapeAlsoVonal->setGeometry(20, 687, 984, 1);

    btKihagyKep = new ClickableImage(this);
    btKihagyKep->setObjectName(QStringLiteral("btKihagyKep"));
    btKihagyKep->setGeometry(897, 696, 102, 62);
    if (SzinBeall)
        SzinBeall->EloreGomb(btKihagyKep);
    // The picture is passed as Sender so that the base step shows its pressed image and pauses.
    connect(btKihagyKep, &ClickableImage::clicked, this, [this] { btKihagyKepClick(btKihagyKep); });

    lblTovabb = new QLabel(QStringLiteral("Továbblépés"), this);
    lblTovabb->setObjectName(QStringLiteral("lblTovabb"));
    lblTovabb->setGeometry(792, 720, 97, 24);
    lblTovabb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTovabb->setFont(TimesFont(17, true));

    stopper = new QTimer(this);
    stopper->setInterval(1000);
    // The timer is only created here; FormShow starts it when the tag is not -1.
    connect(stopper, &QTimer::timeout, this, [this] { stopperTimer(); });

    // Key preview: the window sees the keys of all its controls first.
    qApp->installEventFilter(this);
}

TfrmAlapFelvezeto::~TfrmAlapFelvezeto()
{
    // qApp may already be gone when the window is destroyed during shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
    // Ends a running exec() loop. exec() then sees its QPointer null and returns Rejected without
    // touching the destroyed members.
    if (m_loop)
        m_loop->exit();
}

int TfrmAlapFelvezeto::exec()
{
    // Re-entering exec() while it already runs is refused with -1.
    if (m_inExec) {
        qWarning("TfrmAlapFelvezeto::exec: already shown modally");
        return -1;
    }
    if (TApplication::terminating())
        return Rejected;
    QPointer<TfrmAlapFelvezeto> self(this);
    m_inExec = true;
    // A close recorded during an earlier showing must not end this one.
    m_closeRequested = false;
    setResult(0);
    setAttribute(Qt::WA_ShowModal, true);
    setWindowModality(Qt::ApplicationModal);
    // show() runs showEvent and so FormShow. A Close() from there calls done(), which sets
    // m_closeRequested while m_loop is still null, so the check below skips the loop entirely.
    show();
    raise();
    activateWindow();
    if (self && !m_closeRequested && !TApplication::terminating()) {
        QEventLoop loop;
        // m_loop is a QPointer, so it becomes null by itself when this stack loop is destroyed.
        m_loop = &loop;
        // Ends only through done(): hiding the window does not touch this loop. The program's end
        // (TApplication::terminate) ends it like every other loop.
        loop.exec(QEventLoop::DialogExec);
    }
    // The window was deleted while the loop ran, so no member may be touched.
    if (!self)
        return Rejected;
    m_loop = nullptr;
    m_inExec = false;
    // With m_finishing set, the close event caused by hide() is accepted, and a done() call from
    // FormClose goes straight to QDialog::done.
    m_finishing = true;
    if (!TApplication::terminating())
        FormClose();
    hide();
    setAttribute(Qt::WA_ShowModal, false);
    m_finishing = false;
    const int r = result();
    emit finished(r);
    return r;
}

void TfrmAlapFelvezeto::done(int r)
{
    // Inside exec() only the result and the request are recorded; FormClose and hiding happen
    // after the loop returns.
    if (m_inExec) {
        setResult(r);
        m_closeRequested = true;
        if (m_loop)
            m_loop->exit();
        return;
    }
    // Re-entry from the closing steps themselves skips a second FormClose.
    if (m_finishing) {
        QDialog::done(r);
        return;
    }
    // Outside exec(): the closing steps run first, then QDialog::done hides the window. The flag
    // lets the resulting close event through.
    m_finishing = true;
    if (!TApplication::terminating())
        FormClose();
    QDialog::done(r);
    m_finishing = false;
}

void TfrmAlapFelvezeto::Close() { done(Rejected); }

void TfrmAlapFelvezeto::FormShow()
{
    // Runs at every non-spontaneous showing, so each showing restarts the one-second ticks.
    if (stopperTag != -1)
        stopper->start();
}

void TfrmAlapFelvezeto::stopperTimer()
{
    // Only exactly 0 closes: a tag of 3 closes the screen at the third tick.
    --stopperTag;
    if (stopperTag == 0)
        Close();
}

void TfrmAlapFelvezeto::btKihagyKepClick(QObject *Sender)
{
    // For the window as sender (Esc) the cast gives null, so there is neither a pressed picture
    // nor a pause.
    if (auto *kep = qobject_cast<ClickableImage *>(Sender)) {
        if (SzinBeall)
            SzinBeall->EloreGombLe(kep);
        // The pressed picture stays visible for 300 ms before the screen closes.
        Szunet(kep, 300);
    }
    Close();
}

void TfrmAlapFelvezeto::FormKeyDown(int &Key, Qt::KeyboardModifiers)
{
    // The check is isEnabled, not visibility, so a hidden but enabled picture still answers Esc.
    // The qualified call skips derived overrides, for example the evaluation sheet's confirmation
    // question.
    if (Key == Qt::Key_Escape && btKihagyKep->isEnabled()) {
        TfrmAlapFelvezeto::btKihagyKepClick(this);
        // A zero Key tells eventFilter to consume the event.
        Key = 0;
    }
}

void TfrmAlapFelvezeto::SetTovabbEnabled(bool value)
{
    btKihagyKep->setEnabled(value);
    lblTovabb->setEnabled(value);
}

void TfrmAlapFelvezeto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events from the window system, such as restoring a minimised window, neither centre the
    // window nor run FormShow.
    if (e->spontaneous())
        return;
    if (!m_centred) {
        m_centred = true;
        // screen() can be null before the window has been placed, so the primary screen is used
        // instead.
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect g = s->availableGeometry();
            move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
        }
    }
    FormShow();
}

void TfrmAlapFelvezeto::closeEvent(QCloseEvent *e)
{
    // This close comes from the screen's own closing path, so it is allowed through.
    if (m_finishing) {
        e->accept();
        return;
    }
    // A close from outside (the window manager) goes the same way as the screen's own close.
    e->ignore();
    if (m_inExec) {
        // Inside exec() with a close already recorded, the event is just ignored; the loop is
        // already ending.
        if (!m_closeRequested)
            Close();
    } else if (isVisible()) {
        Close();
    } else {
        // A hidden window outside exec() may close without running the closing steps.
        e->accept();
    }
}

void TfrmAlapFelvezeto::keyPressEvent(QKeyEvent *e)
{
    // Esc and Enter do nothing by themselves here (no reject, no default button): the keys act only
    // through FormKeyDown.
    e->accept();
}

bool TfrmAlapFelvezeto::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        // Clearing the remembered event lets the next key press be handled even if it reuses the
        // same event address.
        m_lastKey = nullptr;
        break;
    case QEvent::KeyPress:
        if (o->isWidgetType() && e != m_lastKey) {
            auto *w = static_cast<QWidget *>(o);
            // The application-wide filter sees keys for every window, so only keys of this window
            // while it is visible are handled.
            if (w->window() == this && isVisible()) {
                // An unused key propagates from the focus widget to its parents as the same event:
                // the window sees it once. A key that a handler uses is consumed (Key set to 0).
                m_lastKey = e;
                auto *ke = static_cast<QKeyEvent *>(e);
                int key = ke->key();
                FormKeyDown(key, ke->modifiers());
                // Returning true stops delivery, so the focused control never sees a consumed key.
                if (key == 0)
                    return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}
