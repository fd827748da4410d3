/*
 * Builds the yes/no question on the shared message layout: it relabels the ok button and adds a
 * cancel button beside it.
 */
#include "data/DlgMegerosites.h"

#include <QPushButton>

QPointer<TfrmMegerosites> frmMegerosites;

TfrmMegerosites::TfrmMegerosites(QWidget *parent) : TfrmDontDlg(parent)
{
    setWindowTitle(QStringLiteral("Megerősítés"));
    // Lets reject() through, so Esc and "Nem" can close the dialog.
    m_cancelable = true;

    BitBtn1->setText(QStringLiteral("Igen"));
    BitBtn1->setGeometry(72, 192, 83, 25);

    BitBtn2 = new QPushButton(QStringLiteral("Nem"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(160, 192, 83, 25);
    // Not auto-default, so Enter stays with "Igen".
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(BitBtn1, BitBtn2);
    BitBtn1->setFocus();
}
