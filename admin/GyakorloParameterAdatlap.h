#pragma once
// The practice-parameter form: two fields, "Témakör:" and "Nehézségi fokozat:", which load and store
// nothing. New and delete are never available; a save stores nothing, so the form stays in editing
// until "&Visszavon" or closing.
#include "admin/base/AlapKarb.h"

class QLabel;
class QLineEdit;

class TfrmGyakorloParameterAdatlap : public TfrmAlapKarb {
    Q_OBJECT
public:
    explicit TfrmGyakorloParameterAdatlap(QWidget *parent = nullptr);
    ~TfrmGyakorloParameterAdatlap() override;

    QLabel *lblTemakor;
    QLineEdit *edtTemakor;
    QLabel *lblNehezsegi;
    QLineEdit *edtNehezsegi;

protected:
    void MezokEngedelyezese(bool E) override;
    bool Ellenorzes() override { return true; }
    int Modositas() override { return 0; }
};

extern TfrmGyakorloParameterAdatlap *frmGyakorloParameterAdatlap;
