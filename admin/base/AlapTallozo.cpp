/*
 * Builds a read-only browsing dialog over Query1, in which a grid and a BrowseStrip with browse
 * rules share one DatasetModel above a row of move, refresh, OK and cancel buttons. A descendant
 * constructor ends with Inditas, which runs Elokeszites, opens the query, fills the order list and
 * reports whether a row exists. After that, every move of Query1 reaches RekordValasztva through
 * RekordValasztvaJelzes. Unlike the edit base, it has no edit fields and no key filter, and
 * Rendben is the default button.
 */
#include "admin/base/AlapTallozo.h"

#include "admin/base/Ablak.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

TfrmAlapTallozo::TfrmAlapTallozo(QWidget *parent)
    : QDialog(parent, ListaAblakJelzok)
{
    // No close box: the window is left through its buttons (or Esc, which cancels).
    setWindowTitle(QStringLiteral("Listázás, böngészés, tallózás, szurés..."));
    ListaAblakKeret(*this);

    Query1 = new Dataset(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSource1 = new DatasetModel(Query1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, Panel2);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Panel4 = new QWidget(Splitter1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *p4 = new QVBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new DataGrid(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDatasetModel(DataSource1);
    p4->addWidget(DBGrid1);
    // Under browse rules, hidden columns may be ordered on, a number column is searched as a whole
    // number, and the filter matches a text by its beginning.
    Panel5 = new BrowseStrip(DataSource1, BrowseStrip::browseRules(), Splitter1);
    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(Panel5);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    p2->addWidget(Splitter1);
    fo->addWidget(Panel2, 1);
    cbSorrend = Panel5->cbSorrend;
    edKeres = Panel5->edKeres;
    edtSzures = Panel5->edtSzures;
    cbSzurt = Panel5->cbSzurt;

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(GombsorMagassag);
    fo->addWidget(Panel1);
    // Left edges step by 84, width 81 plus a 3-pixel gap; the last two buttons start at 856 and
    // 936 with width 75.
    btnElso = Gomb(QStringLiteral("&Elejére"), "btnElso", 8, 81);
    btnElozo = Gomb(QStringLiteral("E&lőző"), "btnElozo", 92, 81);
    btnKovetkezo = Gomb(QStringLiteral("&Következő"), "btnKovetkezo", 176, 81);
    btnVegere = Gomb(QStringLiteral("&Végére"), "btnVegere", 260, 81);
    btFrissit = Gomb(QStringLiteral("Fr&issít"), "btFrissit", 344, 75);
    btRendben = Gomb(QStringLiteral("&Rendben"), "btRendben", 856, 75);
    btMegsem = Gomb(QStringLiteral("&Mégsem"), "btMegsem", 936, 75);
    const QStyle *s = style();
    btnElso->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    btnElozo->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    btnKovetkezo->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    btnVegere->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    btFrissit->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    btRendben->setIcon(s->standardIcon(QStyle::SP_DialogOkButton));
    btMegsem->setIcon(s->standardIcon(QStyle::SP_DialogCancelButton));
    // Enter in the dialog presses Rendben and accepts, since no key filter here takes the key
    // first.
    btRendben->setDefault(true);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(AllapotsorMagassag);
    fo->addWidget(StatusBar1);

    Kot(btnElso, [this] { btnElsoClick(); });
    Kot(btnElozo, [this] { btnElozoClick(); });
    Kot(btnKovetkezo, [this] { btnKovetkezoClick(); });
    Kot(btnVegere, [this] { btnVegereClick(); });
    Kot(btFrissit, [this] { btFrissitClick(); });
    // These two buttons go straight to QDialog rather than through Kot.
    connect(btRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(btMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(Query1, &Dataset::afterScroll, this, [this] { Query1AfterScroll(); });
}

QPushButton *TfrmAlapTallozo::Gomb(const QString &felirat, const char *nev, int bal, int szelesseg, int fent)
{
    return SorGomb(Panel1, felirat, nev, bal, szelesseg, fent);
}

void TfrmAlapTallozo::SetOszlopok(const QList<GridColumn> &oszlopok) { DataSource1->setColumns(oszlopok); }

void TfrmAlapTallozo::Inditas()
{
    if (m_elinditva)
        return;
    m_elinditva = true;
    FormCreate();
    // This guard makes sure the query is open before RekordValasztvaJelzes asks whether it is
    // empty.
    if (!Query1->isOpen())
        Query1->open();
    // The descendant learns the starting row state at the end of creation.
    RekordValasztvaJelzes();
}

void TfrmAlapTallozo::FormCreate()
{
    // Elokeszites can still change the query, since it runs before open.
    Elokeszites();
    Query1->open();
    // No order column is in force until the user picks one.
    Panel5->fillOrderList();
}

void TfrmAlapTallozo::Ujranyitas() { Query1->reopen(); }

// An empty result reports false, for example after a filter leaves no row.
void TfrmAlapTallozo::RekordValasztvaJelzes() { RekordValasztva(!Query1->isEmpty()); }

void TfrmAlapTallozo::Query1AfterScroll() { RekordValasztvaJelzes(); }

void TfrmAlapTallozo::btnElsoClick()
{
    // Each move reports the row state directly, in addition to any afterScroll that the move
    // emits.
    Query1->first();
    RekordValasztvaJelzes();
}

void TfrmAlapTallozo::btnElozoClick()
{
    Query1->prior();
    RekordValasztvaJelzes();
}

void TfrmAlapTallozo::btnKovetkezoClick()
{
    Query1->next();
    RekordValasztvaJelzes();
}

void TfrmAlapTallozo::btnVegereClick()
{
    Query1->last();
    RekordValasztvaJelzes();
}

void TfrmAlapTallozo::btFrissitClick()
{
    // The bookmark is held in a local here, unlike the edit base's Konyvjelzo member. If the row
    // is gone after the reopen, the last row becomes current.
    const QVariant hely = Query1->bookmark();
    Ujranyitas();
    if (!Query1->gotoBookmark(hely))
        Query1->last();
}
