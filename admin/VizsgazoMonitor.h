#pragma once
// The candidate monitor: one row per active machine with a candidate attached, with the candidate's
// state, the subject and group of their first open log header, how many of its questions are final
// and how many open headers are left. From here the supervisor suspends running practices and lets
// suspended ones continue (on every selected row), declares one suspended practice finished, or
// asks for a restart. Each command only sets the candidate's state; the machines react to it.
//
// The state of the current row decides which commands are offered; the stored procedure decides
// each change.
#include "admin/base/AlapTallozo.h"

#include <vector>

// The VZS_PK keys of the candidates selected in the grid.
using TVizsgazoAzonositok = std::vector<int>;

class TfrmVizsgazoMonitor : public TfrmAlapTallozo {
    Q_OBJECT
public:
    explicit TfrmVizsgazoMonitor(QWidget *parent = nullptr);
    ~TfrmVizsgazoMonitor() override;

    static const QStringList Query1SQL;

    // ---- Operations ----
    // One state change per key, in order; a refusal (shown by the data module) does not stop the
    // others.
    void Felfuggesztes(const TVizsgazoAzonositok &vizsgazok);
    void Folytatas(const TVizsgazoAzonositok &vizsgazok);
    // Shows and enables the commands by the current row's state.
    void GombSzabaly();
    // The selected rows, in the list's order.
    QList<int> KivalasztottSorok() const;

    // ---- Handlers ----
    // The base refresh; the row selection is not kept.
    void btFrissitClick() override;
    void btFelfuggesztesClick();
    void btFolytatasClick();
    void btLetiltasClick();
    void btUjrainditasClick();

    // ---- Components ----
    QPushButton *btFelfuggesztes;
    QPushButton *btFolytatas;
    QPushButton *btLetiltas;
    QPushButton *btUjrainditas;

protected:
    void Query1AfterScroll() override;

private:
    // Suspend or continue on every selected row: asks the question with the names, acts on "Igen",
    // and refreshes whatever the answer.
    void TobbSorosParancs(int kerdes, void (TfrmVizsgazoMonitor::*muvelet)(const TVizsgazoAzonositok &));
};

extern TfrmVizsgazoMonitor *frmVizsgazoMonitor;
