#pragma once
// The backdrop: a maximised, borderless, disabled window in the scheme's background colour that
// the waiting screen shows behind every screen of the practice, so that on a screen larger than
// 1024 x 768 the area around the centred practice screens has the same colour. It is application
// modal, so that the windows under the practice stay blocked also while no practice screen shows.
#include <QWidget>

class TfrmHatter : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHatter(QWidget *parent = nullptr);
    // Shows the backdrop maximised and brings it to the front.
    void Mutat();
    // Brings it to the front (between two question screens).
    void Elore();
};

// The backdrop of the waiting screen, or none.
extern TfrmHatter *frmHatter;
