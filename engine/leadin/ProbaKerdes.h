#pragma once
// The trial text question of the lead-in: looks like a question screen with two answers. The
// candidate marks an answer with the mouse or its letter key (either case); the mark shows, and a
// second later the screen closes. Nothing is judged or recorded. Closes by itself after 60 seconds,
// and at once on Esc.
#include "engine/leadin/AlapFelvezeto.h"

class TJustifyRichEdit;
class TValaszPanel;

class TfrmProbaKerdes : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmProbaKerdes(QWidget *parent = nullptr);
    ~TfrmProbaKerdes() override;

    // Puts the trial question's fixed text into Kerdes.
    virtual void SetKerdesSzoveg();

    // ---- Handlers (public so that tests drive them without real time) ---------------------------
    // The countdown, then the remaining time as "mm:ss".
    void stopperTimer() override;
    // An answer was marked (the sender is its button, or the window for a key): after the pause
    // that follows a deciding answer the screen closes. Only the first answer counts.
    void btKihagyKepClick(QObject *Sender) override;
    // Esc closes at once; A and B (and C where there is one) mark that answer.
    void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    // Frees the question text and the answer buttons.
    void FormClose() override;

    TJustifyRichEdit *Kerdes = nullptr;
    TValaszPanel *ValaszA = nullptr;
    TValaszPanel *ValaszB = nullptr;

    // ---- Layout -------------------------------------------------------------------------------
    QLabel *lblOsszesKerdes = nullptr;           // "Összes kérdés száma:"
    QLabel *lblOsszesKerdesSzama = nullptr;      // "2 db"
    QLabel *lblMegvalaszolatlan = nullptr;       // "Megválaszolatlan kérdések száma:"
    QLabel *lblMegvalaszolatlanSzama = nullptr;  // "2 db" / "1 db"
    QWidget *pnlKerdesPontszammal = nullptr;
    QLabel *lblSorszam = nullptr;                // "1" / "2"
    QLabel *lblKerdesFelirat = nullptr;          // ". kérdés:"
    ShapeFrame *shapePont = nullptr;
    QLabel *lblPont = nullptr;                   // "1 pont"
    QWidget *pnlKerdes = nullptr;                // holds Kerdes; takes no input
    QLabel *lblIdo = nullptr;                    // "Idő:"
    QLabel *lblHatralevoIdo = nullptr;           // "01:00" counting down
    QLabel *imgTovabb = nullptr;                 // skip-button picture, not clickable
    QLabel *Label10 = nullptr;                   // "Tovább"
    QLabel *lblUtasitas = nullptr;               // how to answer
    QLabel *imgA = nullptr;
    QLabel *imgB = nullptr;
    QLabel *lblA = nullptr;                      // hidden under the answer buttons
    QLabel *lblB = nullptr;
    QLabel *lblValaszA = nullptr;                // the answer texts
    QLabel *lblValaszB = nullptr;

protected:
    // The answer button of a letter key, or none.
    virtual TValaszPanel *BetuValasz(int key) const;
    // An answer button with the bounds of its picture and its letter.
    TValaszPanel *ujValasz(QLabel *kep, const QString &betu);

private:
    bool m_valaszolt = false;
};

extern TfrmProbaKerdes *frmProbaKerdes;
