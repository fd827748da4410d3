#pragma once
// The edit base: a maintenance window over one query (Query1) with the buttons new, edit, save, undo,
// delete, refresh, OK and cancel, an editing mode with its button states, the save cycle that
// reopens the query and stands on the saved record again, and moving between fields with Enter and
// the arrow keys. It is never shown itself.
//
// A descendant plugs in its fields, checks and writes through the ten virtual operations below. In
// its constructor it sets Query1's SQL and key field, builds its fields and calls Inditas() as its
// last step, which runs the creation steps (Elokeszites, open, browsing state).
#include "admin/base/Dataset.h"
#include "admin/base/Guarded.h"

#include <QDialog>
#include <QVariant>

class QChar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

class TfrmAlap : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlap(QWidget *parent = nullptr);

    bool GetSzerkesztes() const { return Szerkesztes; }
    bool GetUjRekord() const { return UjRekord; }

    // ---- Operations ----
    void Ujranyitas();
    // Inserts (a new record) or updates (the current one); the saved record's key, 0 when nothing
    // was saved.
    int Mentes();

    // ---- Handlers ----
    virtual void btUjClick();
    void btSzerkesztClick();
    // The save cycle: check, save, reopen, stand on the saved key, leave editing. A refused check or
    // a save that returns 0 stays in editing with the input as it is.
    void btFelveszClick();
    void btVisszavonClick();
    void btTorolClick();
    // Reopens the query and stands on the same row again (found by its key); on the last row when
    // that row is gone.
    virtual void btFrissitClick();
    // Saves first when editing; closes unless the check refused or the save stored nothing, so that
    // a refused input is never dropped.
    void btRendbenClick();
    // Closes; while editing only after "Igen" to the question whether to leave without saving.
    void btMegsemClick();
    // Moves the focus one tab stop on (Enter, Down) or back (Up) unless a grid has it; true when the
    // key was taken, so that it goes no further (Enter never presses a button).
    bool FormKeyDown(int key);
    // A key filter for number-only fields: Backspace and the digits pass, anything else is turned
    // into no key. No window attaches it.
    static void edtKeyPress(QChar &key);

    // ---- Components ----
    Dataset *Query1;
    QWidget *Kozep;          // the client area above the button row, for the descendants
    QVBoxLayout *KozepElrendezes;
    QWidget *Panel1;         // the button row
    QPushButton *btUj;
    QPushButton *btSzerkeszt;
    QPushButton *btFelvesz;
    QPushButton *btVisszavon;
    QPushButton *btTorol;
    QPushButton *btFrissit;
    QPushButton *btNyomtat;
    QPushButton *btRendben;
    QPushButton *btMegsem;
    QStatusBar *StatusBar1;

    void reject() override;

protected:
    // ---- The ten virtual operations, in their order ----
    // The button-state rule for editing (E) or browsing, then MezokEngedelyezese and RekordValasztva.
    virtual void SetSzerkesztes(bool E);
    // Empties the edit fields for a new record.
    virtual void MezokTorlese() {}
    // Copies the current row into the edit fields.
    virtual void MezokBetoltese() {}
    // Enables the edit fields for editing (E) or locks them.
    virtual void MezokEngedelyezese(bool E) {}
    // Inserts the record from the fields: its new key, 0 when nothing was saved.
    virtual int Felvitel() { return 0; }
    // Updates the current record: its key, 0 when nothing was saved.
    virtual int Modositas() { return 0; }
    // Deletes the current record.
    virtual void Torles() {}
    // Checks the fields before saving; shows its own message when it refuses.
    virtual bool Ellenorzes() { return true; }
    // Runs at creation before Query1 opens.
    virtual void Elokeszites() {}
    // Told whether a current row is available for row commands (not editing and a row exists).
    virtual void RekordValasztva(bool A) {}

    // After every move of Query1 and after it opened: the fields follow the row.
    virtual void Query1AfterScroll();
    // The creation steps; a descendant adds its own after the base's.
    virtual void FormCreate();
    // The last call of the most derived constructor.
    void Inditas();
    // A button of the bottom row at its layout place.
    QPushButton *Gomb(const QString &felirat, const char *nev, int bal, int szelesseg = 81);
    template <class F>
    void Kot(QAbstractButton *gomb, F kezelo)
    {
        kotVedett(gomb, this, kezelo);
    }

    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool Szerkesztes = false;
    bool UjRekord = false;
    QVariant Konyvjelzo;

private:
    void FormClose();
    bool m_elinditva = false;
    bool m_vanSor = false;   // whether the button states were set for a list with a row
};
