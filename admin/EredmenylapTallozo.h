#pragma once
// The result sheets: one row per finished practice run (a log header with an end time and log
// items), newest first, with the candidate, subject or question group, points and pass mark. Its
// commands reopen a run's evaluation sheet ("Visszanéz"), delete a run for good ("&Töröl"), and
// write the result file of the run's interface file ("Adatátadás", hidden and disabled here).
#include "admin/base/AlapTallozo.h"

#include <functional>

class TfrmEredmenylapTallozo : public TfrmAlapTallozo {
    Q_OBJECT
public:
    explicit TfrmEredmenylapTallozo(QWidget *parent = nullptr);
    ~TfrmEredmenylapTallozo() override;

    // Makes colour scheme 1 on the default background the program's scheme from now on, and shows
    // the evaluation sheet of the current run with 480 seconds of review. The list stays as it is.
    void btMegnezClick();
    // After "Igen" deletes the current run with its log and refreshes the list.
    void bbtnTorlesClick();
    // Asks for the result file of the current candidate's interface file and writes it; always
    // refreshes the list.
    void bbtnAdatAtadasClick();

    // The save dialog of the result file: the chosen file's full path, empty when cancelled.
    // Replaceable; by default a file-save dialog in the given folder proposing the given name.
    std::function<QString(QWidget *parent, const QString &javasolt, const QString &mappa)> MentesValaszto;
    static QString EredmenyFajlValasztas(QWidget *parent, const QString &javasolt, const QString &mappa);

    static const QStringList Query1SQL;

    QPushButton *bbtnTorles;
    QPushButton *btMegnez;
    QPushButton *bbtnAdatAtadas;
    QPushButton *btNyomtatas;

protected:
    void RekordValasztva(bool A) override;

private:
    void Query1CalcFields(Dataset::Record &r);
};

extern TfrmEredmenylapTallozo *frmEredmenylapTallozo;
