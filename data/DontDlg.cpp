/*
 * Builds the shared message layout at fixed sizes: a group box whose layout holds the wrapped
 * plain-text label, and a default ok button tied to accept. setMessage normalises line breaks
 * before putting text into that label. reject honours m_cancelable, which subclasses set.
 */
#include "data/DontDlg.h"

#include "platform/Fonts.h"
#include "platform/WindowHints.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmDontDlg::TfrmDontDlg(QWidget *parent) : QDialog(parent)
{
    // No system menu and no close box: the dialog is ended by its buttons.
    WindowHints::TitleOnly(this);
    setWindowTitle(QStringLiteral("Üzenet"));
    setFixedSize(313, 221);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 16, 281, 169);

    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);   // the texts are never markup, whatever they contain
    Label1->setFont(layoutFont(19));
    auto *frame = new QVBoxLayout(GroupBox1);
    frame->setContentsMargins(4, 4, 4, 4);
    frame->addWidget(Label1);

    BitBtn1 = new QPushButton(QStringLiteral("Rendben"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(112, 192, 81, 25);
    // Enter presses this button and closes the dialog with ok.
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Runs after setFixedSize, because centring uses the final width and height.
    centreOnScreen();
}

QString TfrmDontDlg::displayText(const QString &text)
{
    QString shown = text;
    // CR LF is replaced first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb", which
    // adds an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void TfrmDontDlg::setMessage(const QString &text) { Label1->setText(displayText(text)); }

void TfrmDontDlg::reject()
{
    // Without m_cancelable, Esc and close requests leave the dialog open.
    if (m_cancelable)
        QDialog::reject();
}

QFont TfrmDontDlg::layoutFont(int pixelHeight) { return Fonts::Pixel(Fonts::MsSansSerif, pixelHeight); }

void TfrmDontDlg::centreOnScreen()
{
    const QWidget *active = QApplication::activeWindow();
    // Uses the active window's screen, else the primary one; with no screen the position stays
    // unchanged.
    QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // On a 1920x1080 area at the origin, the centre (959, 539) minus (156, 110) puts the corner at
    // (803, 429).
    move(area.center() - QPoint(width() / 2, height() / 2));
}
