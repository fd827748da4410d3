#include "import/Progress.h"

#include "platform/Fonts.h"
#include "platform/WindowHints.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

TfrmProgress *frmProgress = nullptr;

TfrmProgress::TfrmProgress(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    WindowHints::TitleOnly(this);
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Szűkített kérdésbank importálása. Kérem várjon!"));
    setFixedSize(530, 100);

    lbSzoveg = new QLabel(this);
    lbSzoveg->setObjectName(QStringLiteral("lbSzoveg"));
    lbSzoveg->setGeometry(0, 0, width(), 24);
    lbSzoveg->setAlignment(Qt::AlignCenter);
    lbSzoveg->setFont(Fonts::Pixel(Fonts::Arial, 21));

    gProgress = new QProgressBar(this);
    gProgress->setObjectName(QStringLiteral("gProgress"));
    gProgress->setGeometry(0, height() - 28, width(), 28);
    gProgress->setTextVisible(false);
    gProgress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #0000FF; }"));

    FormCreate();

    // It takes no input. Keep the disabled look equal to the normal one so the text stays readable.
    QPalette pal = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
    }
    setPalette(pal);
    setEnabled(false);
}

void TfrmProgress::FormCreate()
{
    // Painted double-buffered: Qt's backing store does that for every window; the window fills its
    // own background so a repaint never shows what lies beneath it.
    setAutoFillBackground(true);
}

void TfrmProgress::showEvent(QShowEvent *event)
{
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(event);
}

UserInputBlocker::UserInputBlocker()
{
    qApp->installEventFilter(this);
}

UserInputBlocker::~UserInputBlocker()
{
    // Input that arrived since the event loop last ran is still queued: drop it now rather than let
    // it act once the guard is gone.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
}

bool UserInputBlocker::isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        return event->spontaneous();   // the window system's close button, not the program's own close()
    default:
        return false;
    }
}

bool UserInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
