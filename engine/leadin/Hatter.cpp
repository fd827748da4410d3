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
