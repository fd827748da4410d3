/*
 * A maintenance form with two free text fields for practice parameters; its code only decides
 * which fields and buttons are usable while editing.
 */
#include "admin/GyakorloParameterAdatlap.h"

#include "admin/base/Ablak.h"

#include <QLineEdit>
#include <QPushButton>

TfrmGyakorloParameterAdatlap *frmGyakorloParameterAdatlap = nullptr;

TfrmGyakorloParameterAdatlap::TfrmGyakorloParameterAdatlap(QWidget *parent) : TfrmAlapKarb(parent)
{
    setWindowTitle(QStringLiteral("Gyakorló paraméterek"));
    Query1->setKeyField(QStringLiteral("FLH_PK"));
    btUj->setEnabled(false);
    edtTemakor = Mezo(Kozep, "edtTemakor", QStringLiteral("Témakör:"), 132, 16, 121, 32767, &lblTemakor);
    edtNehezsegi = Mezo(Kozep, "edtNehezsegi", QStringLiteral("Nehézségi fokozat:"), 132, 42, 121, 32767, &lblNehezsegi);
    Inditas();
    frmGyakorloParameterAdatlap = this;
}

TfrmGyakorloParameterAdatlap::~TfrmGyakorloParameterAdatlap()
{
    if (frmGyakorloParameterAdatlap == this)
        frmGyakorloParameterAdatlap = nullptr;
}

void TfrmGyakorloParameterAdatlap::MezokEngedelyezese(bool E)
{
    TfrmAlapKarb::MezokEngedelyezese(E);
    edtTemakor->setEnabled(E);
    edtNehezsegi->setEnabled(E);
    // Set again after the base call, which may have enabled them, so new and delete stay off in
    // every mode.
    btUj->setEnabled(false);
    btTorol->setEnabled(false);
    // Focus moves only to a field that is both enabled and shown inside the form.
    if (edtTemakor->isEnabled() && edtTemakor->isVisibleTo(this))
        edtTemakor->setFocus();
}
