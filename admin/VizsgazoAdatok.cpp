/*
 * The candidate maintenance screen, built on TfrmAlapKarbKereso. Query1 lists the active
 * candidates and feeds the single name field, while Query2 lists the active log headers of
 * Query1's current candidate and is reopened in RekordValasztva with that row's VZS_PK. The two
 * choice buttons run a chooser, then Hozzarendeles writes a new header through DM and refreshes.
 * The removal button deletes the current Query2 header after confirmation. The refresh keeps
 * Query2's position with a bookmark across the base refresh that reloads it, and the base-class
 * hooks tie the name field to DM's candidate procedures.
 */
#include "admin/VizsgazoAdatok.h"

#include "admin/base/Ablak.h"
#include "data/AdatModul.h"
#include "data/KerdescsoportTallozo.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Set at the end of the constructor; the destructor clears it only while it still points to that
// same window.
TfrmVizsgazoAdatok *frmVizsgazoAdatok = nullptr;

// Query1's text: the active candidates in key order; VZS_PK is made its key field in the
// constructor.
const QStringList TfrmVizsgazoAdatok::Query1SQL = {
    QStringLiteral("select vizsgazok.VZS_PK, vizsgazok.VZS_NEV from vizsgazok"),
    QStringLiteral("where vzs_aktiv = 'I'"),
    QStringLiteral("order by VZS_PK"),
};

// Query2's text. The inner joins drop a header whose test sheet, subject, category or
// qualification row is missing. The left join keeps subject-only headers, whose KRC_NEV is then
// empty. :vzs_pk is set from the current candidate before each open.
const QStringList TfrmVizsgazoAdatok::Query2SQL = {
    QStringLiteral("select kepesitesek.kep_nev,kategoriak.kat_nev,vizsgatargyak.viz_nev, kerdescsoportok.krc_nev,"),
    QStringLiteral("vizsganaplofejek.*, kvazitesztlapok.ktl_nyomtathato"),
    QStringLiteral("from kepesitesek"),
    QStringLiteral("inner join kategoriak on kepesitesek.kep_pk = kategoriak.kat_kep_pk_fk"),
    QStringLiteral("inner join vizsgatargyak on kategoriak.kat_pk = vizsgatargyak.viz_kat_pk_fk"),
    QStringLiteral("inner join kvazitesztlapok on vizsgatargyak.viz_pk = kvazitesztlapok.ktl_viz_pk_fk"),
    QStringLiteral("inner join vizsganaplofejek on kvazitesztlapok.ktl_pk = vizsganaplofejek.vfej_ktl_pk_fk"),
    QStringLiteral("left join kerdescsoportok on vizsganaplofejek.vfej_krc_pk_fk = kerdescsoportok.krc_pk"),
    QStringLiteral("where vizsganaplofejek.vfej_vzs_pk_fk = :vzs_pk"),
    QStringLiteral("and vizsganaplofejek.vfej_aktiv = 'I'"),
    QStringLiteral("order by kepesitesek.kep_nev,kategoriak.kat_nev,vizsgatargyak.viz_nev"),
};

// One question group by its key; it is used only to find the group's subject key before an
// assignment.
const QStringList TfrmVizsgazoAdatok::qryKerdescsoportSQL = {
    QStringLiteral("select * from kerdescsoportok"),
    QStringLiteral("where KRC_PK=:KRCPK"),
};

namespace {

// Only the height is fixed (25); the grid layout it goes into decides the width.
QPushButton *hozzarendeloGomb(QWidget *hely, const QString &felirat, const char *nev)
{
    auto *b = new QPushButton(felirat, hely);
    b->setObjectName(QString::fromLatin1(nev));
    b->setFixedHeight(25);
    return b;
}

} // namespace

TfrmVizsgazoAdatok::TfrmVizsgazoAdatok(QWidget *parent) : TfrmAlapKarbKereso(parent)
{
    setWindowTitle(QStringLiteral("Gyakorlók adatai"));
    Query1->setSql(Query1SQL);
    Query1->setKeyField(QStringLiteral("VZS_PK"));
    SetOszlopok({{QStringLiteral("VZS_PK"), QString(), 40, false},
                 {QStringLiteral("VZS_NEV"), QStringLiteral("Gyakorló neve"), 276}});
    DBGrid1->setFixedWidth(311);

    // ---- The assignments, right of the candidates ----
    Panel6 = new QWidget(Panel4);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel4Elrendezes->addWidget(Panel6, 1);
    auto *p6 = new QVBoxLayout(Panel6);
    p6->setContentsMargins(6, 4, 4, 4);
    p6->setSpacing(4);
    lblVizsgatargyak = new QLabel(QStringLiteral("Vizsgatárgyak:"), Panel6);
    p6->addWidget(lblVizsgatargyak);
    auto *gombok = new QGridLayout();
    gombok->setSpacing(4);
    btKerdescsoportValasztas = hozzarendeloGomb(
        Panel6, QStringLiteral("Kérdéscsoport választás számítógépes gyakorláshoz"), "btKerdescsoportValasztas");
    btVizsgatargyValasztas = hozzarendeloGomb(
        Panel6, QStringLiteral("Vi&zsgatárgyválasztás számítógépes gyakorláshoz"), "btVizsgatargyValasztas");
    btVizsgaTargyTorol =
        hozzarendeloGomb(Panel6, QStringLiteral("Vizsgatárg&y / kérdéscsoport törlése"), "btVizsgaTargyTorol");
    btVizsgaTargyValasztNyomtathatora =
        hozzarendeloGomb(Panel6, QStringLiteral("Vizs&gatárgyválasztás nyomtatott papíros gyakorláshoz"),
                         "btVizsgaTargyValasztNyomtathatora");
    // Hidden here, but RekordValasztva still enables it by A; its handler runs the same subject
    // choice as btVizsgatargyValasztas.
    btVizsgaTargyValasztNyomtathatora->hide();
    btVizsgaTargyValasztNyomtathatora->setEnabled(false);
    gombok->addWidget(btVizsgatargyValasztas, 0, 0);
    gombok->addWidget(btKerdescsoportValasztas, 0, 1);
    gombok->addWidget(btVizsgaTargyTorol, 1, 0);
    gombok->addWidget(btVizsgaTargyValasztNyomtathatora, 1, 1);
    p6->addLayout(gombok);

    Query2 = new Dataset(this);
    Query2->setObjectName(QStringLiteral("Query2"));
    Query2->setSql(Query2SQL);
    Query2->setKeyField(QStringLiteral("VFEJ_PK"));
    Query2->setParam(QStringLiteral("vzs_pk"), 0);
    Query2->addCalcField(QStringLiteral("GYAKORLASMOD"), Dataset::Text);
    // The "V" run mode shows as strict mode. Every other value, empty included, shows as
    // explanatory mode. Hozzarendeles stores "M" for explanatory and "V" otherwise.
    Query2->setCalcFields([](Dataset::Record &r) {
        r.setValue(QStringLiteral("GYAKORLASMOD"),
                   r.value(QStringLiteral("VFEJ_GY_FUTASMODJA")).toString() == QLatin1String("V")
                       ? QStringLiteral("Vizsgaszigorú mód")
                       : QStringLiteral("Magyarázó mód"));
    });
    const QList<QPair<const char *, const char *>> cimkek = {
        {"VFEJ_GY_HANYKERDEST", "Kérdések száma"}, {"KEP_NEV", "Képesítés"},
        {"KAT_NEV", "Kategória"}, {"VIZ_NEV", "Vizsgatárgy"},
        {"KRC_NEV", "Kérdéscsoport"}, {"VFEJ_GY_FUTASMODJA", "Gyakorlás módja"},
        {"VFEJ_GY_HANG_HALLHATOE", "Hang hallható?"}, {"KTL_NYOMTATHATO", "Nyomtatható?"}};
    // The labels hold accented text, so they are read as UTF-8, while the field names are plain
    // Latin-1.
    for (const auto &[mezo, cimke] : cimkek)
        Query2->setDisplayLabel(QString::fromLatin1(mezo), QString::fromUtf8(cimke));
    DataSource2 = new DatasetModel(Query2, this);
    DataSource2->setObjectName(QStringLiteral("DataSource2"));
    DataSource2->setColumns({{QStringLiteral("VFEJ_PK"), QString(), 40, false},
                             {QStringLiteral("KEP_NEV"), QString(), 100},
                             {QStringLiteral("KAT_NEV"), QString(), 60},
                             {QStringLiteral("VIZ_NEV"), QString(), 120},
                             {QStringLiteral("KRC_NEV"), QString(), 110},
                             {QStringLiteral("GYAKORLASMOD"), QStringLiteral("Gyakorlás módja"), 100},
                             {QStringLiteral("VFEJ_GY_HANYKERDEST"), QStringLiteral("Hány kérdést?"), 85},
                             {QStringLiteral("VFEJ_GY_HANG_HALLHATOE"), QString(), 90},
                             {QStringLiteral("KTL_NYOMTATHATO"), QStringLiteral("Nyomtatható"), 70, false}});
    DBGrid2 = new DataGrid(Panel6);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDatasetModel(DataSource2);
    p6->addWidget(DBGrid2, 1);

    qryKerdescsoport = new Dataset(this);
    qryKerdescsoport->setObjectName(QStringLiteral("qryKerdescsoport"));
    qryKerdescsoport->setSql(qryKerdescsoportSQL);

    // ---- The edit field ----
    SetPanel3Magassag(65);
    // With left 132 and top 8, the label spans x 8 to 126 and leaves a 6-pixel gap. The field
    // spans 132 to 517 and takes at most 60 characters.
    edtVZS_NEV = Mezo(Mezok, "edtVZS_NEV", QStringLiteral("Gyakorló neve:"), 132, 8, 385, 60, &lblVZS_NEV);

    Kot(btVizsgatargyValasztas, [this] { btVizsgatargyValasztasClick(); });
    Kot(btKerdescsoportValasztas, [this] { btKerdescsoportValasztasClick(); });
    // The removal button's handler carries the name Vizsgatrgytrlse1Click.
    Kot(btVizsgaTargyTorol, [this] { Vizsgatrgytrlse1Click(); });
    Kot(btVizsgaTargyValasztNyomtathatora, [this] { btVizsgaTargyValasztNyomtathatoraClick(); });
    Inditas();
    frmVizsgazoAdatok = this;
}

TfrmVizsgazoAdatok::~TfrmVizsgazoAdatok()
{
    if (frmVizsgazoAdatok == this)
        frmVizsgazoAdatok = nullptr;
}

void TfrmVizsgazoAdatok::FormCreate()
{
    TfrmAlapKarbKereso::FormCreate();
    // The overriding btFrissitClick runs here, so the first load already goes through the Query2
    // bookmark logic.
    btFrissitClick();
}

int TfrmVizsgazoAdatok::AktVizsgazo() const { return Query1->value(QStringLiteral("VZS_PK")).toInt(); }

// ---- Fields -----------------------------------------------------------------------------------------

void TfrmVizsgazoAdatok::MezokTorlese() { edtVZS_NEV->clear(); }

void TfrmVizsgazoAdatok::MezokBetoltese() { edtVZS_NEV->setText(Query1->value(QStringLiteral("VZS_NEV")).toString()); }

void TfrmVizsgazoAdatok::MezokEngedelyezese(bool E)
{
    edtVZS_NEV->setEnabled(E);
    if (E)
        edtVZS_NEV->setFocus();
}

bool TfrmVizsgazoAdatok::Ellenorzes()
{
    // A name of blanks is no name.
    if (!edtVZS_NEV->text().trimmed().isEmpty())
        return true;
    ShowHiba(Konstansok->Szoveg(17) + QStringLiteral("\r\r") + Konstansok->Szoveg(53));
    return false;
}

// ---- Writes -----------------------------------------------------------------------------------------

int TfrmVizsgazoAdatok::Felvitel() { return DM->UjVizsgazo(edtVZS_NEV->text()); }

int TfrmVizsgazoAdatok::Modositas()
{
    // The row's key whatever the procedure answered: back to browsing after every update attempt.
    const int kulcs = AktVizsgazo();
    // The procedure's answer is not used; the row's own key is handed back.
    DM->ModositVizsgazo(kulcs, edtVZS_NEV->text());
    return kulcs;
}

void TfrmVizsgazoAdatok::Torles()
{
    // Deletes the current row's candidate in the name of the logged-in user. The refresh that
    // follows also restores Query2's position where it can.
    DM->TorolGyakorlo(AktVizsgazo(), DM->GetAktFelhasznalo());
    btFrissitClick();
}

// ---- The assignments --------------------------------------------------------------------------------

void TfrmVizsgazoAdatok::RekordValasztva(bool A)
{
    // The parameter changes between close and open, so the reopen reads the headers of the
    // candidate that is current now.
    Query2->close();
    Query2->setParam(QStringLiteral("vzs_pk"), AktVizsgazo());
    Query2->open();
    // Nothing is assigned or removed while a candidate is being edited or created.
    btKerdescsoportValasztas->setEnabled(A);
    btVizsgatargyValasztas->setEnabled(A);
    btVizsgaTargyValasztNyomtathatora->setEnabled(A);
    // Removal also needs a row in Query2: on an empty list the button stays disabled even while
    // browsing.
    btVizsgaTargyTorol->setEnabled(A && !Query2->isEmpty());
}

void TfrmVizsgazoAdatok::btFrissitClick()
{
    // Taken before the candidates are reopened: reopening them reloads the assignments.
    const QVariant hely = Query2->bookmark();
    TfrmAlapKarbKereso::btFrissitClick();
    // Once the header it stood on is gone, for example just deleted, the bookmark fails and the
    // list goes to its last row.
    if (!Query2->gotoBookmark(hely))
        Query2->last();
}

void TfrmVizsgazoAdatok::Hozzarendeles(int viz, int krc, int hanyKerdest, bool magyarazo, bool hang)
{
    // The procedure checks the right and a waiting duplicate; its wrapper tells a refusal.
    DM->UjVizsganaplofej(DM->GetAktFelhasznalo(), AktVizsgazo(), viz, krc, hanyKerdest,
                         magyarazo ? QStringLiteral("M") : QStringLiteral("V"),
                         hang ? QStringLiteral("I") : QStringLiteral("N"), false);
    btFrissitClick();
}

void TfrmVizsgazoAdatok::btVizsgatargyValasztasClick()
{
    const TVizsgatargyParameterek p = VizsgatargyValasztas();
    // A key of 0 or less means nothing was chosen; nothing is written and nothing is refreshed.
    if (p.VizPK <= 0)
        return;
    Hozzarendeles(p.VizPK, 0, 0, p.Magyarazo, p.Hang);
}

void TfrmVizsgazoAdatok::btKerdescsoportValasztasClick()
{
    const TKerdescsoportParameterek p = KerdescsoportValasztas();
    if (p.KrcPK <= 0)
        return;
    // The subject key is taken from the group's own row, so the header's subject always matches
    // the chosen group.
    qryKerdescsoport->close();
    qryKerdescsoport->setParam(QStringLiteral("KRCPK"), p.KrcPK);
    qryKerdescsoport->open();
    const int viz = qryKerdescsoport->value(QStringLiteral("KRC_VIZ_PK_FK")).toInt();
    Hozzarendeles(viz, p.KrcPK, p.KerdesSzam, p.Magyarazo, p.Hang);
}

void TfrmVizsgazoAdatok::Vizsgatrgytrlse1Click()
{
    // Only answer 1 deletes, and it deletes the header of Query2's current row. Any other answer
    // shows the message joined from texts 56 and 20. Both ways end in a refresh.
    if (Megerosites(Konstansok->Szoveg(59)) == 1)
        DM->TorolVizsganaplofej(Query2->value(QStringLiteral("VFEJ_PK")).toInt(), DM->GetAktFelhasznalo());
    else
        ShowHiba(Konstansok->Szoveg(56) + Konstansok->Szoveg(20));
    btFrissitClick();
}
