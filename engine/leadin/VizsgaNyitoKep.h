#pragma once
// The subject opening screen before each log header's questions: the subject and category, and the
// question group of a question-group run. Closes after 5 seconds or on Esc.
#include "engine/leadin/AlapFelvezeto.h"

#include <QStringList>

class TfrmVizsgaNyitokep : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmVizsgaNyitokep(QWidget *parent = nullptr);
    ~TfrmVizsgaNyitokep() override;

    // Loads the names of the log header's subject, category and question group. Database errors
    // are thrown to the caller; a key without a row leaves the names empty.
    void Betolt(int vfejPk);

    QLabel *Label1 = nullptr;          // "Figyelem!"
    QLabel *lblVizsgatargy = nullptr;  // subject - category
    QLabel *Label3 = nullptr;          // the group's name, or "kérdések következnek!"
    QLabel *Label2 = nullptr;          // "kérdések következnek!" after a group's name, else empty
    QLabel *lblKilepes = nullptr;      // how to leave the practice

    static const QStringList qryVizsgazoAdatokSQL;
};

extern TfrmVizsgaNyitokep *frmVizsgaNyitokep;
