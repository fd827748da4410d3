#pragma once
// The legend screen shown before the evaluation sheet: explains the three marks of the sheet's
// question buttons and, for a subject run, says how many minutes the review of the wrong and
// unanswered questions allows. Closes by itself after 20 seconds, on Esc or on its forward picture.
#include "engine/leadin/AlapFelvezeto.h"

#include <QStringList>

class TJustifyRichEdit;

class TfrmJelolesMagyarazat : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmJelolesMagyarazat(QWidget *parent = nullptr);
    ~TfrmJelolesMagyarazat() override;

    // Loads the screen for a log header and the review time in seconds. A question-group run hides
    // the time sentence. Database errors are thrown to the caller.
    void Betolt(int vfejPk, int masodperc);

    QWidget *pnlIdo = nullptr;             // 0,112 1017x33: holds the time sentence
    TJustifyRichEdit *RedIdo = nullptr;
    ShapeFrame *Shape1 = nullptr;          // the "Jelmagyarázat" box
    QLabel *Label10 = nullptr;
    QLabel *imgHelyesgomb = nullptr;
    QLabel *imgHelytelengomb = nullptr;
    QLabel *imgNemValaszoltgomb = nullptr;
    QLabel *lblA = nullptr;
    QLabel *lblB = nullptr;
    QLabel *lblC = nullptr;
    QLabel *lblHelyes = nullptr;
    QLabel *lblHelytelen = nullptr;
    QLabel *lblNemvalaszolt = nullptr;
    QLabel *Image2 = nullptr;              // caption strips behind the row texts
    QLabel *Image3 = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *lblSor1 = nullptr;             // "A helyes válasz jelölése"
    QLabel *lblSor2 = nullptr;             // "Az Ön hibás jelölése"
    QLabel *lblSor3 = nullptr;             // "Nem adott választ"

    static const QStringList qryKerdescsoportSQL;
};

extern TfrmJelolesMagyarazat *frmJelolesMagyarazat;
