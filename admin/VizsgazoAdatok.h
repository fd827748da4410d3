#pragma once
// The candidates screen: the active candidates (by name) and, for the candidate chosen in the list,
// the practice runs assigned to them (their active log headers, each a subject or a question group
// with its empty test sheet). Assigning and removing work only while browsing, on the current
// candidate.
#include "admin/base/AlapKarbKereso.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmVizsgazoAdatok : public TfrmAlapKarbKereso {
    Q_OBJECT
public:
    explicit TfrmVizsgazoAdatok(QWidget *parent = nullptr);
    ~TfrmVizsgazoAdatok() override;

    // ---- Handlers ----
    // Refreshes the candidates and then the assignments, each on its row again where it still is.
    void btFrissitClick() override;
    void btVizsgatargyValasztasClick();
    void btKerdescsoportValasztasClick();
    void btVizsgaTargyValasztNyomtathatoraClick() { btVizsgatargyValasztasClick(); }
    void Vizsgatrgytrlse1Click();

    static const QStringList Query1SQL;
    static const QStringList Query2SQL;
    static const QStringList qryKerdescsoportSQL;

    // ---- Components ----
    QLabel *lblVZS_NEV;
    QLineEdit *edtVZS_NEV;
    QWidget *Panel6;
    QLabel *lblVizsgatargyak;
    QPushButton *btKerdescsoportValasztas;
    QPushButton *btVizsgatargyValasztas;
    QPushButton *btVizsgaTargyTorol;
    QPushButton *btVizsgaTargyValasztNyomtathatora;
    Dataset *Query2;         // the current candidate's active log headers
    DatasetModel *DataSource2;
    DataGrid *DBGrid2;
    Dataset *qryKerdescsoport;

protected:
    void MezokTorlese() override;
    void MezokBetoltese() override;
    void MezokEngedelyezese(bool E) override;
    int Felvitel() override;
    int Modositas() override;
    void Torles() override;
    bool Ellenorzes() override;
    // Reloads the assignments of the current candidate; the assignment commands follow A.
    void RekordValasztva(bool A) override;
    void FormCreate() override;

private:
    int AktVizsgazo() const;
    // Creates the log header of a run for the current candidate, then refreshes.
    void Hozzarendeles(int viz, int krc, int hanyKerdest, bool magyarazo, bool hang);
};

extern TfrmVizsgazoAdatok *frmVizsgazoAdatok;
