/*
 * Adds a grid and a BrowseStrip to the grid-less edit base inside a vertical splitter, with the
 * grid above and the strip and the Mezok field area below. Grid and strip share one DatasetModel
 * over Query1, so ordering, searching and filtering act on the same rows the edit fields follow.
 * Entering editing locks both, and the order list is filled once Query1 has opened.
 */
#include "admin/base/AlapKarbKereso.h"

#include "admin/base/Ablak.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

TfrmAlapKarbKereso::TfrmAlapKarbKereso(QWidget *parent) : TfrmAlapKarb(parent)
{
    Query1->setSql({QStringLiteral("select * from felhasznalok"), QStringLiteral("order by pk")});
    DataSource1 = new DatasetModel(Query1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    Splitter1 = new QSplitter(Qt::Vertical, Kozep);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    KozepElrendezes->addWidget(Splitter1);

    Panel4 = new QWidget(Splitter1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4Elrendezes = new QHBoxLayout(Panel4);
    Panel4Elrendezes->setContentsMargins(0, 0, 0, 0);
    Panel4Elrendezes->setSpacing(0);
    DBGrid1 = new DataGrid(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDatasetModel(DataSource1);
    Panel4Elrendezes->addWidget(DBGrid1);

    Panel3 = new QWidget(Splitter1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->setSpacing(0);
    Panel5 = new BrowseStrip(DataSource1, BrowseStrip::editRules(), Panel3);
    p3->addWidget(Panel5);
    Mezok = new QWidget(Panel3);
    Mezok->setObjectName(QStringLiteral("Mezok"));
    p3->addWidget(Mezok, 1);
    cbSorrend = Panel5->cbSorrend;
    edKeres = Panel5->edKeres;
    edtSzures = Panel5->edtSzures;
    cbSzurt = Panel5->cbSzurt;

    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(Panel3);
    // Extra height on resize goes to the grid, while the lower panel keeps its size.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    SetPanel3Magassag(303);
}

void TfrmAlapKarbKereso::SetPanel3Magassag(int magassag)
{
    // The splitter's total is the list client height less the button row and the status bar. For
    // example, with 303 the grid gets that total minus 303.
    constexpr int KozepMagassag = ListaKliensMagassag - GombsorMagassag - AllapotsorMagassag;
    Panel3->setMinimumHeight(magassag);
    Splitter1->setSizes({KozepMagassag - magassag, magassag});
}

void TfrmAlapKarbKereso::FormCreate()
{
    // The base steps run first, so Query1 is already open when the order list is built.
    TfrmAlapKarb::FormCreate();
    // Only visible columns without the imOpen mark are offered (the strip's edit rules).
    Panel5->fillOrderList();
}

void TfrmAlapKarbKereso::SetSzerkesztes(bool E)
{
    TfrmAlapKarb::SetSzerkesztes(E);
    DBGrid1->setEnabled(!E);
    Panel5->setEnabled(!E);
}

void TfrmAlapKarbKereso::DBGrid1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btSzerkesztClick();
    else if (key == Qt::Key_Insert)
        btUjClick();
}
