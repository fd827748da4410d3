/*
 * Pairs practice machines with candidates. Three lists each join a query, a model and a grid: free
 * active machines, active candidates with an unfinished run, and the current pairings. Pair and
 * split act on the current rows through DM, then Frissites reopens all three lists, restores each
 * position and resets the buttons. A timer fires the same refresh every three seconds through
 * btFrissitClick, and all handlers run inside guarded, so a failure reaches the error hook instead
 * of the slot.
 */
#include "admin/Osszerendeles.h"

#include "admin/base/DataGrid.h"
#include "admin/base/Dataset.h"
#include "admin/base/DatasetModel.h"
#include "admin/base/Guarded.h"
#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

TfrmOsszerendeles *frmOsszerendeles = nullptr;

// Active machines with no candidate key, that is, machines free for pairing.
const QStringList TfrmOsszerendeles::qryGepekSQL = {
    QStringLiteral("select * from gepek"),
    QStringLiteral("where GEP_AKTIV='I' and"),
    QStringLiteral("GEP_VZS_PK_FK is NULL"),
};

// Active candidates whose state key is at most 4 and who have at least one active log header
// without an end time.
const QStringList TfrmOsszerendeles::qryVizsgazokSQL = {
    QStringLiteral("select * from vizsgazok"),
    QStringLiteral("where vizsgazok.VZS_ALL_PK_FK<=4 "),
    QStringLiteral("and vizsgazok.VZS_AKTIV='I'"),
    QStringLiteral("and  (select count(vizsganaplofejek.vfej_pk) from vizsganaplofejek"),
    QStringLiteral("         where vizsganaplofejek.vfej_vzs_pk_fk = vizsgazok.vzs_pk"),
    QStringLiteral("         and vizsganaplofejek.vfej_aktiv = 'I'"),
    QStringLiteral("         and vizsganaplofejek.vfej_vizsgavege is NULL) > 0"),
};

namespace {

// Fixed client size in pixels; the other constants split it between the top lists, the pairings
// grid, the button row and the status bar.
constexpr int KliensSzelesseg = 800;
constexpr int KliensMagassag = 600;
constexpr int FelsoResz = 256;   // the machines and candidates lists with their labels
constexpr int GombSor = 32;
constexpr int StatuszSor = 19;
constexpr int FeliratMagassag = 18;

// Bold caption placed at the given point and sized to fit its text.
QLabel *felirat(QWidget *parent, const char *nev, const QString &szoveg, int bal, int fent)
{
    auto *l = new QLabel(szoveg, parent);
    l->setObjectName(QString::fromLatin1(nev));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(bal, fent);
    l->adjustSize();
    return l;
}

// One list: its query with a model and a grid over it. The key field is the query's first field,
// by which the refresh finds the row again.
Dataset *lista(QWidget *parent, const char *nev, const QStringList &sql, const QString &kulcs, bool modMezo,
               const QList<GridColumn> &oszlopok, DataGrid *&grid, const QRect &hely)
{
    // The query is the result and the grid comes back through the reference argument; the caller
    // keeps no handle on the model.
    auto *q = new Dataset(parent);
    q->setObjectName(QString::fromLatin1(nev));
    q->setSql(sql);
    q->setKeyField(kulcs);
    // "Indítás módja": this window computes nothing for it, so the column stays empty.
    if (modMezo)
        q->addCalcField(QStringLiteral("Mod"), Dataset::Text);
    auto *model = new DatasetModel(q, parent);
    model->setColumns(oszlopok);
    grid = new DataGrid(parent);
    grid->setDatasetModel(model);
    grid->setTabKeyNavigation(true);
    grid->setGeometry(hely);
    return q;
}

QPushButton *gomb(QWidget *parent, const QString &felirat, const char *nev, int bal, int fent, int szelesseg = 97)
{
    auto *b = new QPushButton(felirat, parent);
    b->setObjectName(QString::fromLatin1(nev));
    b->setGeometry(bal, fent, szelesseg, 25);
    // Enter in a list must not press a button.
    b->setAutoDefault(false);
    return b;
}

// A null value, as on an empty list, becomes 0, which the pair and split handlers treat as no row.
int egesz(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }

} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without close, minimise or
// maximise buttons, so the window closes through Kilépés.
TfrmOsszerendeles::TfrmOsszerendeles(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmOsszerendeles"));
    setWindowTitle(QStringLiteral("Gépek és Vizsgázók/Gyakorlók összerendelése"));
    setFixedSize(KliensSzelesseg, KliensMagassag);

    // 238 pixels: the 256-pixel top part less the 18-pixel caption; the candidates grid takes the
    // remaining 508 of the 800-pixel width.
    const int listaMagassag = FelsoResz - FeliratMagassag;
    Label1 = felirat(this, "Label1", QStringLiteral("Elérhető gépek listája:"), 4, 2);
    qryGepek = lista(this, "qryGepek", qryGepekSQL, QStringLiteral("GEP_PK"), false,
                     {{QStringLiteral("GEP_NEV"), QStringLiteral("Gép neve"), 122},
                      {QStringLiteral("GEP_MAC"), QStringLiteral("címe"), 130}},
                     DBGridGepek, QRect(0, FeliratMagassag, 288, listaMagassag));
    Label2 = felirat(this, "Label2", QStringLiteral("Gyakorlók listája:"), 296, 2);
    qryVizsgazok = lista(this, "qryVizsgazok", qryVizsgazokSQL, QStringLiteral("VZS_PK"), true,
                         {{QStringLiteral("VZS_NEV"), QStringLiteral("Név"), 330},
                          {QStringLiteral("VZS_SZULETESI_IDO"), QStringLiteral("Születési idő"), 64, false},
                          {QStringLiteral("Mod"), QStringLiteral("Indítás módja"), 70}},
                         DBGridVizsgazok, QRect(292, FeliratMagassag, KliensSzelesseg - 292, listaMagassag));
    Label3 = felirat(this, "Label3", QStringLiteral("Összerendelések listája:"), 4, FelsoResz + 2);
    // The pairings grid starts at 274 and is 600 - 274 - 32 - 19 = 275 pixels high, ending where
    // the button row begins.
    const int alsoFent = FelsoResz + FeliratMagassag;
    qryOsszerendelesek = lista(this, "qryOsszerendelesek", TDM::qryOsszerendelesekSQL, QStringLiteral("GEP_PK"), true,
                               {{QStringLiteral("GEP_NEV"), QStringLiteral("Gép neve"), 140},
                                {QStringLiteral("VZS_NEV"), QStringLiteral("Gyakorló neve"), 345},
                                {QStringLiteral("Mod"), QStringLiteral("Indítás módja"), 70},
                                {QStringLiteral("VZS_SZULETESI_IDO"), QString(), 64, false},
                                {QStringLiteral("GEP_MAC"), QStringLiteral("Gép címe"), 130}},
                               DBGridOsszerendeles,
                               QRect(0, alsoFent, KliensSzelesseg, KliensMagassag - alsoFent - GombSor - StatuszSor));
    DBGridGepek->setObjectName(QStringLiteral("DBGridGepek"));
    DBGridVizsgazok->setObjectName(QStringLiteral("DBGridVizsgazok"));
    DBGridOsszerendeles->setObjectName(QStringLiteral("DBGridOsszerendeles"));

    // 553: four pixels below the top of the 32-pixel button row that sits above the status bar.
    const int gombFent = KliensMagassag - StatuszSor - GombSor + 4;
    btOsszerendel = gomb(this, QStringLiteral("Összerendel"), "btOsszerendel", 152, gombFent);
    btSzetvalaszt = gomb(this, QStringLiteral("Szétválaszt"), "btSzetvalaszt", 254, gombFent);
    btFrissit = gomb(this, QStringLiteral("Fr&issít"), "btFrissit", 356, gombFent);
    btRendben = gomb(this, QStringLiteral("&Rendben"), "btRendben", 458, gombFent);
    btUjGyakorlo = gomb(this, QStringLiteral("Új gyakorló"), "btUjGyakorlo", 560, gombFent);
    btMegsem = gomb(this, QStringLiteral("&Kilépés"), "btMegsem", 704, gombFent, 89);
    // Rendben and Új gyakorló are hidden; Rendben still gets its click connection below.
    btRendben->hide();
    btUjGyakorlo->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, KliensMagassag - StatuszSor, KliensSzelesseg, StatuszSor);

    auto kot = [this](QPushButton *b, void (TfrmOsszerendeles::*kezelo)()) {
        // Each click runs its member handler through guarded, the same wrapper the timer uses.
        connect(b, &QPushButton::clicked, this, [this, kezelo] { guarded(this, [&] { (this->*kezelo)(); }); });
    };
    kot(btOsszerendel, &TfrmOsszerendeles::btOsszerendelClick);
    kot(btSzetvalaszt, &TfrmOsszerendeles::btSzetvalasztClick);
    kot(btFrissit, &TfrmOsszerendeles::btFrissitClick);
    kot(btRendben, &TfrmOsszerendeles::btRendbenClick);
    // Kilépés rejects directly, with no wrapper and no confirmation.
    connect(btMegsem, &QPushButton::clicked, this, &QDialog::reject);

    // Runs for the whole life of the window, also under its own confirmations. A failed refresh
    // reaches the error hook; the next tick tries again.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded(this, [this] { btFrissitClick(); }); });
    Timer1->start();

    // The first fill happens in the constructor, so the lists hold data before the first timer
    // tick three seconds later.
    Frissites();
    // Only a window that was made whole is the global one.
    frmOsszerendeles = this;
}

TfrmOsszerendeles::~TfrmOsszerendeles()
{
    if (frmOsszerendeles == this)
        frmOsszerendeles = nullptr;
}

void TfrmOsszerendeles::Frissites()
{
    // The buttons follow what the lists hold also when a reopening fails half way.
    struct Gombok {
        TfrmOsszerendeles *frm;
        ~Gombok() { frm->GombokAllitasa(); }
    } gombok{this};
    const QList<Dataset *> listak{qryGepek, qryVizsgazok, qryOsszerendelesek};
    // Positions are taken before any list closes, since reopening starts each list afresh.
    QVariantList helyek;
    for (Dataset *q : listak)
        helyek << q->bookmark();
    for (Dataset *q : listak)
        q->close();
    for (Dataset *q : listak)
        q->open();
    // A row that is gone leaves its list on the first row, where the opening put it.
    for (int i = 0; i < listak.size(); ++i)
        listak[i]->gotoBookmark(helyek[i]);
}

void TfrmOsszerendeles::GombokAllitasa()
{
    // Pairing needs a current row in both top lists; splitting needs one in the pairings list.
    btOsszerendel->setEnabled(!qryGepek->isEmpty() && !qryVizsgazok->isEmpty());
    btSzetvalaszt->setEnabled(!qryOsszerendelesek->isEmpty());
}

void TfrmOsszerendeles::btOsszerendelClick()
{
    const int vzs = egesz(qryVizsgazok->value(QStringLiteral("VZS_PK")));
    const int gep = egesz(qryGepek->value(QStringLiteral("GEP_PK")));
    // A key of 0 means one of the lists had no row.
    if (vzs == 0 || gep == 0)
        return;
    if (Megerosites(Konstansok->Szoveg(69)) != 1)
        return;
    // The current user is passed along with the pair; the refresh then shows whatever the stored
    // pairing now is.
    DM->VizsgazoGepKapcsol(vzs, gep, DM->GetAktFelhasznalo());
    Frissites();
}

void TfrmOsszerendeles::btSzetvalasztClick()
{
    // Both keys come from the same pairings row and are read before any question, so a timer
    // refresh while a dialog is open cannot change which pair is split.
    const int vzs = egesz(qryOsszerendelesek->value(QStringLiteral("VZS_PK")));
    const int gep = egesz(qryOsszerendelesek->value(QStringLiteral("GEP_PK")));
    if (vzs == 0 || gep == 0)
        return;
    // Only a candidate who waits or is suspended may leave the machine. The run can start while the
    // question is open, so the state is read again after the answer.
    const auto szabad = [vzs] {
        const int allapot = DM->GetVizsgazoAllapot(vzs);
        // Any state other than waiting or suspended refuses the split with texts 65, 67 and 84.
        if (allapot == TDM::AllapotVarakozo() || allapot == TDM::AllapotFelfuggesztett())
            return true;
        ShowHiba(Konstansok->Szoveg(65) + Konstansok->Szoveg(67) + Konstansok->Szoveg(84));
        return false;
    };
    if (!szabad())
        return;
    // The second check runs only after answer 1, since the first check was made before the
    // question was shown.
    if (Megerosites(Konstansok->Szoveg(70)) != 1 || !szabad())
        return;
    DM->VizsgazoGepSzetkapcsol(vzs, gep, DM->GetAktFelhasznalo());
    Frissites();
}
