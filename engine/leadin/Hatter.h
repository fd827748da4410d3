#pragma once
// The backdrop: a borderless, disabled window in the scheme's background colour that the waiting
// screen shows behind every screen of the practice, so that on a screen larger than 1024 x 768 the
// area around the centred practice screens has the same colour. It covers the whole screen by its
// own geometry, whatever the window manager makes of a maximise request for a window that may not
// be resized. It is application modal, so that the windows under the practice stay blocked also
// while no practice screen shows, and it keeps the practice above them: it stands over the window
// the practice was started from, and every window shown while it exists stands over it.
#include <QPointer>
#include <QWidget>

class QScreen;

class TfrmHatter : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHatter(QWidget *parent = nullptr);
    ~TfrmHatter() override;
    // Covers the given screen whole (the primary screen when none is given), shows the backdrop
    // over the window the practice was started from and brings it to the front.
    void Mutat(QScreen *kepernyo = nullptr);
    // Brings it to the front (between two question screens).
    void Elore();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void kitolt();

    QPointer<QScreen> m_kepernyo;
};

// The backdrop of the waiting screen, or none.
extern TfrmHatter *frmHatter;
