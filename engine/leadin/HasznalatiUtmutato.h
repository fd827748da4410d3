#pragma once
// The user's guide: a mock-up of a question screen that reacts to nothing, with explanations of its
// parts (number and points, time, the forward button, the answer buttons). First screen of the
// lead-in; closes after 45 seconds, on Esc or on its forward picture.
#include "engine/leadin/AlapFelvezeto.h"

class TJustifyRichEdit;

class TfrmHasznalatiUtmutato : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmHasznalatiUtmutato(QWidget *parent = nullptr);
    ~TfrmHasznalatiUtmutato() override;

    QWidget *Panel1 = nullptr;             // the mock-up; takes no input
    QLabel *lblSorszam = nullptr;          // "15. kérdés:"
    QLabel *lblPont = nullptr;             // "1 pont"
    ShapeFrame *shapePont = nullptr;
    QLabel *lblIdo = nullptr;              // "Idő:"
    QLabel *lblHatralevoIdo = nullptr;     // "01:00", does not count
    QLabel *imgTovabb = nullptr;           // the skip-button picture, not clickable
    QLabel *Label10 = nullptr;             // "Tovább"
    QLabel *imgA = nullptr;
    QLabel *imgB = nullptr;
    QLabel *lblA = nullptr;
    QLabel *lblB = nullptr;
    QLabel *lblValaszA = nullptr;          // "Válasz (szöveg vagy kép)"
    QLabel *lblValaszB = nullptr;
    QLabel *Image1 = nullptr;              // frames behind the explanations
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Image5 = nullptr;
    TJustifyRichEdit *RichEdit1 = nullptr; // skipping a question
    TJustifyRichEdit *RichEdit2 = nullptr; // the time
    TJustifyRichEdit *RichEdit3 = nullptr; // number and points
    TJustifyRichEdit *RichEdit4 = nullptr; // marking an answer

    // The explanation texts, lines separated by CR LF as the emphasis positions count them.
    static const QString RichEdit1Szoveg;
    static const QString RichEdit2Szoveg;
    static const QString RichEdit3Szoveg;
    static const QString RichEdit4Szoveg;
};

extern TfrmHasznalatiUtmutato *frmHasznalatiUtmutato;
