#pragma once
// The edit base with a grid: the maintenance window of the edit base with the query shown in a grid
// (DBGrid1) and the order, search and filter strip of the browse base above the edit fields. Grid
// and strip are locked while a record is edited, so that the current row, the order and the filter
// cannot change under the input. The strip follows the edit base's own rules (BrowseStrip::editRules):
// only visible columns are offered for ordering, a whole number is searched as a number first, and
// the filter compares a text exactly.
//
// A descendant gives its grid columns (SetOszlopok), places its edit fields in Mezok below the strip
// and sets Panel3's height (SetPanel3Magassag).
#include "admin/base/AlapKarb.h"
#include "admin/base/BrowseStrip.h"
#include "admin/base/DataGrid.h"
#include "admin/base/DatasetModel.h"

class QSplitter;
class QHBoxLayout;

class TfrmAlapKarbKereso : public TfrmAlapKarb {
    Q_OBJECT
public:
    explicit TfrmAlapKarbKereso(QWidget *parent = nullptr);

    QString SorrendMezo() const { return Panel5->SorrendMezo(); }

    // ---- Handlers ----
    void cbSorrendChange() { Panel5->cbSorrendChange(); }
    void edKeresChange() { Panel5->edKeresChange(); }
    void edtSzuresChange() { Panel5->edtSzuresChange(); }
    void cbSzurtClick() { Panel5->cbSzurtClick(); }
    // Enter edits the current row and Insert starts a new one, whatever the buttons' states. No
    // window attaches it to its grid.
    void DBGrid1KeyDown(int key);

    // ---- Components ----
    DatasetModel *DataSource1;
    QSplitter *Splitter1;
    QWidget *Panel4;         // the upper area with the grid
    QHBoxLayout *Panel4Elrendezes;
    DataGrid *DBGrid1;
    QWidget *Panel3;         // the strip and the edit fields
    BrowseStrip *Panel5;
    QComboBox *cbSorrend;
    QLineEdit *edKeres;
    QLineEdit *edtSzures;
    QCheckBox *cbSzurt;
    QWidget *Mezok;          // the edit fields' area under the strip

protected:
    void SetSzerkesztes(bool E) override;
    void FormCreate() override;
    void SetOszlopok(const QList<GridColumn> &oszlopok) { DataSource1->setColumns(oszlopok); }
    void SetPanel3Magassag(int magassag);
};
