#include "engine/leadin/Hatter.h"

#include "data/SzinBeallitas.h"
#include "platform/WindowHints.h"

TfrmHatter *frmHatter = nullptr;

TfrmHatter::TfrmHatter(QWidget *parent) : QWidget(parent, Qt::Window)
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
}

void TfrmHatter::Mutat()
{
    showMaximized();
    raise();
}

void TfrmHatter::Elore() { raise(); }
