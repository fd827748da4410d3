#pragma once
// Machine assignment: the free active machines, the candidates that may be attached (state at most
// 4, active, with an open log header) and the machine-candidate pairs, refreshed every 3000 ms, each
// list keeping its position. "Összerendel" attaches the chosen candidate to the chosen machine
// (state 5); "Szétválaszt" detaches the chosen pair's candidate while it waits or is suspended
// (state 4).
//
// The refresh runs also while a confirmation of this window is open and can move a list to another
// row, so each command takes its keys before it asks and uses those after the answer.
#include <QDialog>
#include <QStringList>

class DataGrid;
class Dataset;
class DatasetModel;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;

class TfrmOsszerendeles : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOsszerendeles(QWidget *parent = nullptr);
    ~TfrmOsszerendeles() override;

    // ---- Operations ----
    // Reopens the three lists; each stands on the row with the key it stood on before, or on its
    // first row when that row is gone. Enables the two commands by what the lists hold.
    void Frissites();

    // ---- Handlers ----
    void btFrissitClick() { Frissites(); }   // also the timer's tick
    void btOsszerendelClick();
    void btSzetvalasztClick();
    void btRendbenClick() {}

    static const QStringList qryGepekSQL;
    static const QStringList qryVizsgazokSQL;

    // ---- Components ----
    QLabel *Label1;
    DataGrid *DBGridGepek;
    QLabel *Label2;
    DataGrid *DBGridVizsgazok;
    QLabel *Label3;
    DataGrid *DBGridOsszerendeles;
    Dataset *qryGepek;
    Dataset *qryVizsgazok;
    Dataset *qryOsszerendelesek;
    QPushButton *btOsszerendel;
    QPushButton *btSzetvalaszt;
    QPushButton *btFrissit;
    QPushButton *btMegsem;
    QPushButton *btRendben;
    QPushButton *btUjGyakorlo;
    QStatusBar *StatusBar1;
    QTimer *Timer1;

private:
    void GombokAllitasa();
};

extern TfrmOsszerendeles *frmOsszerendeles;
