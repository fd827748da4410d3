#pragma once
// The browse base: a read-only list window over one query (Query1) shown in a grid (DBGrid1), with
// the first / previous / next / last and refresh buttons, the order, search and filter strip, and
// "&Rendben" / "&Mégsem". It is never shown itself.
//
// A descendant, in its constructor: sets Query1's SQL (line by line), its key field, parameters and
// calculated fields; gives the grid columns (SetOszlopok); adds its own buttons; and calls Inditas()
// as its last step, which runs the creation steps (Elokeszites, open, order list) and tells
// RekordValasztva whether there is a row. Overriding RekordValasztva lets it follow the current row.
#include "admin/base/BrowseStrip.h"
#include "admin/base/DataGrid.h"
#include "admin/base/Dataset.h"
#include "admin/base/DatasetModel.h"
#include "admin/base/Guarded.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>

class QSplitter;
class QStatusBar;

class TfrmAlapTallozo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlapTallozo(QWidget *parent = nullptr);

    // ---- Operations ----
    void Ujranyitas();
    void RekordValasztvaJelzes();
    QString SorrendMezo() const { return Panel5->SorrendMezo(); }

    // ---- Handlers ----
    void btnElsoClick();
    void btnElozoClick();
    void btnKovetkezoClick();
    void btnVegereClick();
    // Reopens the query and stands on the same row again (found by its key); on the last row when
    // that row is gone.
    virtual void btFrissitClick();
    void cbSorrendChange() { Panel5->cbSorrendChange(); }
    void edKeresChange() { Panel5->edKeresChange(); }
    void edtSzuresChange() { Panel5->edtSzuresChange(); }
    void cbSzurtClick() { Panel5->cbSzurtClick(); }

    // ---- Components ----
    Dataset *Query1;
    DatasetModel *DataSource1;
    QWidget *Panel2;        // the grid with the strip
    QWidget *Panel4;
    DataGrid *DBGrid1;
    QSplitter *Splitter1;
    BrowseStrip *Panel5;
    QComboBox *cbSorrend;
    QLineEdit *edKeres;
    QLineEdit *edtSzures;
    QCheckBox *cbSzurt;
    QWidget *Panel1;        // the button row
    QPushButton *btnElso;
    QPushButton *btnElozo;
    QPushButton *btnKovetkezo;
    QPushButton *btnVegere;
    QPushButton *btFrissit;
    QPushButton *btRendben;
    QPushButton *btMegsem;
    QStatusBar *StatusBar1;

protected:
    // Runs before the query opens; empty here.
    virtual void Elokeszites() {}
    // Told whether a current row exists; empty here.
    virtual void RekordValasztva(bool A) {}
    // After every move of Query1, and after it opened.
    virtual void Query1AfterScroll();

    void SetOszlopok(const QList<GridColumn> &oszlopok);
    // The creation steps; the last call of a descendant's constructor.
    void Inditas();
    // A button of the row at the given place (left, top, width, height 25).
    QPushButton *Gomb(const QString &felirat, const char *nev, int bal, int szelesseg, int fent = 4);
    // Connects a button's click to a handler whose exceptions go to the application's hook.
    template <class F>
    void Kot(QAbstractButton *gomb, F kezelo)
    {
        kotVedett(gomb, this, kezelo);
    }

private:
    void FormCreate();
    bool m_elinditva = false;
};
