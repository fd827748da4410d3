/*
 * The supervisor's monitor, built on TfrmAlapTallozo, lists active machines with an attached
 * candidate and that candidate's first open header. GombSzabaly sets the commands by the current
 * row's state on each scroll and after multi-row commands. Suspend and continue go through
 * TobbSorosParancs: it collects the names and keys of every selected row, asks once, runs the
 * given member function and refreshes. The refresh clears the selection, so each such command
 * needs a new selection. Finishing needs exactly one selected row, and a restart acts on the
 * current row.
 */
#include "admin/VizsgazoMonitor.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"

#include <QItemSelectionModel>
#include <set>

// Set at the end of the constructor; the destructor clears it only while it still points to that
// same window.
TfrmVizsgazoMonitor *frmVizsgazoMonitor = nullptr;

// One row per active machine with a candidate, joined with the candidate's first open log header
// (the smallest key among the active headers without an end time): a candidate whose headers have
// all ended is not listed. The empty last line makes the first order choice append its line.
const QStringList TfrmVizsgazoMonitor::Query1SQL = {
    QStringLiteral("select gepek.GEP_PK, gepek.GEP_ESZK_PK_FK, gepek.GEP_FLH_PK_FK, gepek.GEP_VZS_PK_FK, "
                   "gepek.GEP_PROBA_IDEJE, gepek.GEP_VIZSGA_ELOTT_IDO, gepek.GEP_KRITIKUS_LOGMERET, gepek.GEP_NEV, "
                   "gepek.GEP_MAC, gepek.GEP_MEGJEGYZES, gepek.GEP_EMAILCIMEK, gepek.GEP_KIEMELT, gepek.GEP_AKTIV,"),
    QStringLiteral("vizsgazok.VZS_PK, vizsgazok.VZS_ALL_PK_FK, vizsgazok.VZS_IKTATOSZAM, vizsgazok.VZS_SZULETESI_IDO, "
                   "vizsgazok.VZS_NEV, vizsgazok.VZS_ZARADEK, vizsgazok.VZS_SZIDONEV_LOG, vizsgazok.VZS_IFAJLNEV, "
                   "vizsgazok.VZS_AKTIV, vizsgazok.VZS_VIZSGADATUM,"),
    QStringLiteral("allapotok.ALL_PK, allapotok.ALL_MEGNEVEZES, kategoriak.KAT_NEV, vizsgatargyak.VIZ_NEV, "
                   "kerdescsoportok.KRC_NEV, vizsganaplofejek.VFEJ_PK, vizsgatargyak.VIZ_KERDESEKSZAMA, "
                   "vizsganaplofejek.VFEJ_GY_FUTASMODJA,"),
    QStringLiteral("(select count(*) from vizsganaplotetelek vegleges"),
    QStringLiteral("  where vegleges.vnt_vfej_pk_fk = vizsganaplofejek.vfej_pk and vegleges.vnt_vegleges = 'I') "
                   "MEGVALASZOLT,"),
    QStringLiteral("(select count(*) from vizsganaplofejek nyitott"),
    QStringLiteral("  where nyitott.vfej_vzs_pk_fk = vizsgazok.vzs_pk and nyitott.vfej_aktiv = 'I'"),
    QStringLiteral("  and nyitott.vfej_vizsgavege is null) VIZ_HATRA"),
    QStringLiteral("from gepek"),
    QStringLiteral("inner join vizsgazok on (GEP_VZS_PK_FK = VZS_PK)"),
    QStringLiteral("inner join allapotok on (VZS_ALL_PK_FK = ALL_PK)"),
    QStringLiteral("inner join vizsganaplofejek on (VFEJ_VZS_PK_FK = VZS_PK)"),
    QStringLiteral("inner join kvazitesztlapok on (VFEJ_KTL_PK_FK = KTL_PK)"),
    QStringLiteral("inner join vizsgatargyak on (KTL_VIZ_PK_FK = VIZ_PK)"),
    QStringLiteral("inner join kategoriak on (VIZ_KAT_PK_FK = KAT_PK)"),
    QStringLiteral("left join kerdescsoportok on (VFEJ_KRC_PK_FK = KRC_PK)"),
    // In the sub-select the unqualified names are its own table's, the innermost one.
    QStringLiteral("where (GEP_AKTIV='I') and (GEP_VZS_PK_FK is not NULL)"),
    QStringLiteral("and (vfej_pk=(Select min(vfej_pk) from vizsganaplofejek "),
    QStringLiteral(" where vfej_vzs_pk_fk=vizsgazok.vzs_pk and vfej_vizsgavege is null and vfej_aktiv='I'))"),
    QString(),
};

namespace {

// Only the first character counts: "E", "V" and "M" give their texts. Anything else, empty or null
// included, gives an empty string; a value like "Vx" reads as "V".
QString modSzoveg(const QVariant &futasModja)
{
    const QString elso = futasModja.toString().left(1);
    if (elso == u"E")
        return QStringLiteral("Vizsgamód");
    if (elso == u"V")
        return QStringLiteral("Vizsgaszigorú gyakorlómód");
    if (elso == u"M")
        return QStringLiteral("Gyakorló mód");
    return {};
}

// Builds a column with width 64, the false flag and an optional title.
GridColumn rejtett(const char *mezo, const QString &cim = {})
{
    return {QString::fromLatin1(mezo), cim, 64, false};
}

} // namespace

TfrmVizsgazoMonitor::TfrmVizsgazoMonitor(QWidget *parent) : TfrmAlapTallozo(parent)
{
    setObjectName(QStringLiteral("frmVizsgazoMonitor"));
    Query1->setSql(Query1SQL);
    Query1->setKeyField(QStringLiteral("GEP_PK"));
    Query1->addCalcField(QStringLiteral("Mod"), Dataset::Text);
    // Mod is computed per record from the run mode, so the grid shows text instead of the stored
    // code.
    Query1->setCalcFields([](Dataset::Record &r) {
        r.setValue(QStringLiteral("Mod"), modSzoveg(r.value(QStringLiteral("VFEJ_GY_FUTASMODJA"))));
    });
    SetOszlopok({
        rejtett("VZS_PK"),
        {QStringLiteral("VZS_NEV"), QStringLiteral("Gyakorló neve"), 173},
        {QStringLiteral("Mod"), QStringLiteral("Használat módja"), 64, false, true},
        {QStringLiteral("ALL_MEGNEVEZES"), QStringLiteral("Állapot"), 135},
        {QStringLiteral("KAT_NEV"), QStringLiteral("Kategória"), 134},
        {QStringLiteral("VIZ_NEV"), QStringLiteral("Vizsgatárgy"), 138},
        {QStringLiteral("KRC_NEV"), QStringLiteral("Kérdéscsoport"), 212},
        {QStringLiteral("VIZ_KERDESEKSZAMA"), QStringLiteral("Összes kérdés"), 75},
        {QStringLiteral("MEGVALASZOLT"), QStringLiteral("Megválaszolt"), 75},
        {QStringLiteral("GEP_NEV"), QStringLiteral("Gép neve"), 150},
        {QStringLiteral("VIZ_HATRA"), QStringLiteral("Befejezetlen vizsgatárgyak"), 140},
        rejtett("VZS_IKTATOSZAM", QStringLiteral("Iktatószám")),
        rejtett("VZS_SZULETESI_IDO", QStringLiteral("Születési idő")),
        rejtett("GEP_MAC", QStringLiteral("Gép címe")),
        rejtett("GEP_PK"),
        rejtett("GEP_ESZK_PK_FK"),
        rejtett("GEP_FLH_PK_FK"),
        rejtett("GEP_VZS_PK_FK"),
        rejtett("GEP_PROBA_IDEJE"),
        rejtett("GEP_VIZSGA_ELOTT_IDO"),
        rejtett("GEP_KRITIKUS_LOGMERET"),
        rejtett("GEP_MEGJEGYZES"),
        rejtett("GEP_EMAILCIMEK"),
        rejtett("GEP_KIEMELT"),
        rejtett("GEP_AKTIV"),
        rejtett("VZS_ALL_PK_FK"),
        rejtett("VZS_ZARADEK"),
        rejtett("VZS_SZIDONEV_LOG"),
        rejtett("VZS_IFAJLNEV"),
        rejtett("VZS_AKTIV"),
        rejtett("VZS_VIZSGADATUM"),
        rejtett("ALL_PK"),
        rejtett("VFEJ_PK"),
        rejtett("VFEJ_GY_FUTASMODJA"),
    });

    // Several rows can be selected; the selection shows only while the grid has the focus.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The inactive group's highlight takes the base and text colours, so an unfocused grid draws
    // selected rows like any other row.
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    DBGrid1->setPalette(p);

    // Suspend and continue sit at the same place, 416; GombSzabaly shows only one of them at a
    // time.
    btFelfuggesztes = Gomb(QStringLiteral("Felfüggeszt"), "btFelfuggesztes", 416, 85);
    btFolytatas = Gomb(QStringLiteral("Folytatás"), "btFolytatas", 416, 85);
    btLetiltas = Gomb(QStringLiteral("Letiltás"), "btLetiltas", 504, 85);
    btUjrainditas = Gomb(QStringLiteral("Újraindítás"), "btUjrainditas", 592, 85);
    // All four stay disabled until the first GombSzabaly sets them from a row's state.
    for (QPushButton *b : {btFelfuggesztes, btFolytatas, btLetiltas, btUjrainditas})
        b->setEnabled(false);
    btFolytatas->hide();
    Kot(btFelfuggesztes, [this] { btFelfuggesztesClick(); });
    Kot(btFolytatas, [this] { btFolytatasClick(); });
    Kot(btLetiltas, [this] { btLetiltasClick(); });
    Kot(btUjrainditas, [this] { btUjrainditasClick(); });

    // "&Rendben" is hidden here, so it must not take Enter either.
    btRendben->setDefault(false);
    btRendben->hide();
    btMegsem->setText(QStringLiteral("Kilépés"));

    Inditas();
    // Only a window that was made whole is the global one.
    frmVizsgazoMonitor = this;
}

TfrmVizsgazoMonitor::~TfrmVizsgazoMonitor()
{
    if (frmVizsgazoMonitor == this)
        frmVizsgazoMonitor = nullptr;
}

void TfrmVizsgazoMonitor::Query1AfterScroll()
{
    // The base scroll handling runs first, then the commands follow the new current row.
    TfrmAlapTallozo::Query1AfterScroll();
    GombSzabaly();
}

void TfrmVizsgazoMonitor::GombSzabaly()
{
    // An empty list counts as state 0 instead of reading a field of no row.
    const int allapot = Query1->isEmpty() ? 0 : Query1->value(QStringLiteral("ALL_PK")).toInt();
    const bool felfuggesztett = allapot == TDM::AllapotFelfuggesztett();
    // A suspended row shows continue, finish and restart, all enabled, and hides suspend. A
    // running row shows suspend enabled. Any other state shows suspend disabled and hides the
    // other three.
    btFelfuggesztes->setVisible(!felfuggesztett);
    btFelfuggesztes->setEnabled(allapot == TDM::AllapotFut());
    for (QPushButton *b : {btFolytatas, btLetiltas, btUjrainditas}) {
        b->setVisible(felfuggesztett);
        b->setEnabled(felfuggesztett);
    }
}

QList<int> TfrmVizsgazoMonitor::KivalasztottSorok() const
{
    // The set merges rows that occur in more than one range and sorts them: ranges 2–4 and 3–6
    // give 2, 3, 4, 5, 6.
    std::set<int> sorok;
    for (const QItemSelectionRange &r : DBGrid1->selectionModel()->selection()) {
        for (int sor = r.top(); sor <= r.bottom(); ++sor)
            sorok.insert(sor);
    }
    return {sorok.begin(), sorok.end()};
}

void TfrmVizsgazoMonitor::btFrissitClick()
{
    TfrmAlapTallozo::btFrissitClick();
    // The rows read again may stand for other states or candidates than the ones picked: a command
    // that needs a selection waits for a new one. The current row stays.
    DBGrid1->selectionModel()->clearSelection();
}

void TfrmVizsgazoMonitor::Felfuggesztes(const TVizsgazoAzonositok &vizsgazok)
{
    // Each key gets its own call, in the name of the logged-in user.
    for (int vzs : vizsgazok)
        DM->SetAllapotFelfuggesztett(vzs, DM->GetAktFelhasznalo());
}

void TfrmVizsgazoMonitor::Folytatas(const TVizsgazoAzonositok &vizsgazok)
{
    for (int vzs : vizsgazok)
        DM->SetAllapotFut(vzs, DM->GetAktFelhasznalo());
}

void TfrmVizsgazoMonitor::TobbSorosParancs(int kerdes, void (TfrmVizsgazoMonitor::*muvelet)(const TVizsgazoAzonositok &))
{
    const QList<int> sorok = KivalasztottSorok();
    // With no selection it returns without asking and without refreshing.
    if (sorok.isEmpty())
        return;
    QStringList nevek;
    TVizsgazoAzonositok vizsgazok;
    for (int sor : sorok) {
        // Reads by row index, so the rows used are the selected ones, whatever the current row is.
        nevek << Query1->value(sor, QStringLiteral("VZS_NEV")).toString();
        vizsgazok.push_back(Query1->value(sor, QStringLiteral("VZS_PK")).toInt());
    }
    // The question is the given text, then a CR, then the names joined by ", ": with rows "A" and
    // "B" it ends "\rA, B".
    if (Megerosites(Konstansok->Szoveg(kerdes) + QLatin1Char('\r') + nevek.join(QStringLiteral(", "))) == 1)
        (this->*muvelet)(vizsgazok);
    // Refreshes after any answer, then sets the commands again, since the current row's state may
    // have changed.
    btFrissitClick();
    GombSzabaly();
}

void TfrmVizsgazoMonitor::btFelfuggesztesClick() { TobbSorosParancs(85, &TfrmVizsgazoMonitor::Felfuggesztes); }

void TfrmVizsgazoMonitor::btFolytatasClick() { TobbSorosParancs(86, &TfrmVizsgazoMonitor::Folytatas); }

void TfrmVizsgazoMonitor::btLetiltasClick()
{
    const QList<int> sorok = KivalasztottSorok();
    // Zero rows or several selected rows both give the same message and do nothing.
    if (sorok.size() != 1) {
        ShowHiba(QStringLiteral("Ez a funkció egyszerre csak egy felhasználóra működik!"));
        return;
    }
    // The one selected row, which need not be the current one after a Ctrl+click.
    const int sor = sorok.first();
    // The state is checked on the selected row, and the question is asked only when that row is
    // suspended. No refresh follows here.
    if (Query1->value(sor, QStringLiteral("ALL_PK")).toInt() == TDM::AllapotFelfuggesztett()
        && Megerosites(Konstansok->Szoveg(87)) == 1)
        DM->SetAllapotBefejezett(Query1->value(sor, QStringLiteral("VZS_PK")).toInt(), DM->GetAktFelhasznalo());
}

void TfrmVizsgazoMonitor::btUjrainditasClick()
{
    // Acts on the current row, not on the selection, and does not refresh afterwards.
    if (Query1->value(QStringLiteral("ALL_PK")).toInt() == TDM::AllapotFelfuggesztett()
        && Megerosites(Konstansok->Szoveg(88)) == 1)
        DM->SetAllapotUjrainditott(Query1->value(QStringLiteral("VZS_PK")).toInt(), DM->GetAktFelhasznalo());
}
