#pragma once
// The waiting screen and practice driver. Shown modally once per practice start, it looks up every
// 5000 ms the candidate attached to this machine, has the candidate's data confirmed, waits until
// the candidate's state is 7 (running), shows the lead-in, runs every open log header of the
// candidate through a run process and has each evaluated, and at the end releases the candidate
// from the machine, shows the closing screen and closes. The whole practice runs inside one tick,
// in nested modal windows, while the waiting screen is hidden.
#include "engine/leadin/AlapFelvezeto.h"
#include "engine/run/KerdesRekord.h"
#include "engine/run/VizsgaFolyamat.h"

#include <QStringList>

class QTimer;

class TfrmVizsgaForm : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    // Creates and shows the backdrop; the timer runs from creation.
    explicit TfrmVizsgaForm(QWidget *parent = nullptr);
    ~TfrmVizsgaForm() override;

    // The log header being run (the question screens name it when the run is stopped or restarted).
    int AktVfejPk() const { return VfejPk; }

    // One tick of the driver. Public so that tests run ticks without waiting for the timer.
    void benezegetoTimer();
    // Stops the timer, closes and releases the backdrop, marks this machine inactive.
    void FormClose() override;

    // The text of the open-headers query (its last line is the ordering line the driver rewrites).
    QStringList VizsgatargyakSQL() const { return m_vizsgatargyakSQL; }

    bool Egyeztetve = false;
    int VfejPk = 0;

    QTimer *benezegeto = nullptr;                // 5000 ms, on from creation
    QLabel *lblVizsgainditasraVar = nullptr;     // "Gyakorlatvezetői indításra várakozik", hidden at first
    QLabel *imgOsszerendelesreVar = nullptr;     // the waiting picture

    // The timer's interval; tests of the real event loop shorten it before creating the screen.
    static int BenezegetoIntervallum;

    static const QStringList qryInditasSQL;
    static const QStringList qryMegszakadtSQL;
    static const QStringList qryVizsgatargyakSQL;
    static const QStringList qryErtekeloNezhetoSQL;

private:
    void tick();
    void timerJelzes();
    void varakozasraVissza();
    bool programVege() const;
    int reviewSeconds(int vfej);

    QStringList m_vizsgatargyakSQL;
    // The queries through which the run reads its questions, prepared once for the practice.
    KerdesRekord::FutasLekerdezesei m_kerdesLekerdezesek;
    int m_tickMelyseg = 0;
    bool m_tickVarakozik = false;
};

extern TfrmVizsgaForm *frmVizsgaForm;
