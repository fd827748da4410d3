/*
 * Lists finished practice runs and acts on the selected one. The constructor builds the grouped
 * result query, adds two calculated text columns filled per row by Query1CalcFields, lays out the
 * columns and command buttons, and wires the buttons before Inditas. RekordValasztva keeps the
 * view and delete commands in step with whether a row is selected, and each command reads the
 * current row's keys from Query1. The data transfer command gets a target path through the
 * replaceable MentesValaszto, checks the chosen file name's length, writes through DM and always
 * refreshes the list.
 */
#include "admin/EredmenylapTallozo.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "data/Utility.h"
#include "engine/run/PracticeScreens.h"
#include "platform/Modalis.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

// Global handle of the open window; the destructor clears it only while it still points at the
// instance being destroyed, so an older window going away does not unregister a newer one.
TfrmEredmenylapTallozo *frmEredmenylapTallozo = nullptr;

namespace {

// The plain columns of the result query: selected, then grouped by, in this order.
const QStringList kOszlopok = {
    "vzs_pk", "vzs_iktatoszam", "vzs_nev", "vzs_szuletesi_ido", "kat_pk", "kat_nev", "viz_pk", "viz_nev",
    "krc_pk", "krc_nev", "vfej_pk", "vfej_vizsgaeleje", "vfej_vizsgavege", "viz_maxpontszam",
    "vfej_v_osszpontszam", "viz_szukspontszam", "vfej_megfelelte", "vfej_r_esemenyek", "vzs_ifajlnev",
    "VFEJ_KRC_PK_FK"};

// Message text number n from the constants table, used for every confirmation and error text in
// this file.
QString Szoveg(int n) { return Konstansok->Szoveg(n); }

} // namespace

// A row is a log header with an end time and at least one log item; the newest run comes first.
const QStringList TfrmEredmenylapTallozo::Query1SQL = {
    "select " + kOszlopok.join(", ") + ", sum(krd_maxpont) maxpont, sum(vnt_kapott_pont) kapottpont",
    "from vizsgazok",
    "inner join  vizsganaplofejek on (VFEJ_VZS_PK_FK =VZS_PK)",
    "left join kerdescsoportok on (VFEJ_KRC_PK_FK = KRC_PK)",
    "inner join kvazitesztlapok on (VFEJ_KTL_PK_FK = KTL_PK)",
    "inner join vizsgatargyak on (KTL_VIZ_PK_FK = VIZ_PK)",
    "inner join kategoriak on (VIZ_KAT_PK_FK = KAT_PK)",
    "inner join vizsganaplotetelek on (vnt_vfej_pk_fk=vfej_pk)",
    "inner join kvazitesztlap_kerdesek on (ktk_pk=vnt_ktk_pk_fk)",
    "inner join kerdesek on (krd_pk=ktk_krd_pk_fk)",
    "where VFEJ_VIZSGAVEGE is not null",
    "group by " + kOszlopok.join(", "),
    "order by VFEJ_VIZSGAVEGE DESC",
};

TfrmEredmenylapTallozo::TfrmEredmenylapTallozo(QWidget *parent) : TfrmAlapTallozo(parent)
{
    frmEredmenylapTallozo = this;
    Query1->setSql(Query1SQL);
    // VZS_PK repeats for every run of a candidate; the run is the row.
    Query1->setKeyField(QStringLiteral("VFEJ_PK"));
    // The two calculated columns are added before the callback is set; both are text, so an empty
    // string is how a row shows no pass mark.
    Query1->addCalcField(QStringLiteral("MEGFELELTJEL"), Dataset::Text);
    Query1->addCalcField(QStringLiteral("SZUKSEGESPONT"), Dataset::Text);
    Query1->setCalcFields([this](Dataset::Record &r) { Query1CalcFields(r); });

    auto oszlop = [](const char *mezo, const char *cim, int szelesseg, bool lathato, bool imOpen) {
        return GridColumn{QString::fromLatin1(mezo), QString::fromUtf8(cim), szelesseg, lathato, imOpen};
    };
    // VFEJ_MEGFELELTE is listed beside MEGFELELTJEL, which carries the same value only for subject
    // runs and stays empty for question-group runs.
    SetOszlopok({oszlop("VZS_IKTATOSZAM", "Iktatószám", 64, false, true),
                 oszlop("VZS_NEV", "Név", 195, true, false),
                 oszlop("MEGFELELTJEL", "Megfelelt-e?", 67, true, true),
                 oszlop("VFEJ_MEGFELELTE", "Megfelelt-e", 64, false, false),
                 oszlop("VZS_SZULETESI_IDO", "Születési Idő", 64, false, true),
                 oszlop("KAT_NEV", "Kategória", 62, true, false),
                 oszlop("VIZ_NEV", "Vizsgatárgy", 68, true, false),
                 oszlop("KRC_NEV", "Kérdéscsoport", 174, true, false),
                 oszlop("MAXPONT", "Max. pontsz.", 62, true, true),
                 oszlop("KAPOTTPONT", "Pontszám", 52, true, true),
                 oszlop("SZUKSEGESPONT", "Szüks. pontsz.", 70, true, true),
                 oszlop("VFEJ_VIZSGAELEJE", "Gyakorlás kezdete", 124, true, false),
                 oszlop("VFEJ_VIZSGAVEGE", "Gyakorlás vége", 124, true, false),
                 oszlop("VFEJ_R_ESEMENYEK", "Események", 64, false, true),
                 oszlop("VZS_IFAJLNEV", "Jegyzőkönyv-fájl (Zelk) ", 64, false, true)});

    bbtnTorles = Gomb(QStringLiteral("&Töröl"), "bbtnTorles", 440, 81);
    btMegnez = Gomb(QStringLiteral("Visszanéz"), "btMegnez", 524, 81);
    bbtnAdatAtadas = Gomb(QStringLiteral("Adatátadás"), "bbtnAdatAtadas", 608, 81);
    btNyomtatas = Gomb(QStringLiteral("Nyomtatás"), "btNyomtatas", 692, 81);
    bbtnTorles->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btMegnez->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Data transfer and print start hidden and disabled; RekordValasztva enables only delete and
    // view, so selecting a row never makes either of them usable.
    bbtnAdatAtadas->setVisible(false);
    bbtnAdatAtadas->setEnabled(false);
    btNyomtatas->setVisible(false);
    btNyomtatas->setEnabled(false);
    // The ok button is hidden and loses default status, so Enter in the grid cannot trigger it.
    btRendben->setVisible(false);
    btRendben->setDefault(false);
    btRendben->setAutoDefault(false);
    btMegsem->setText(QStringLiteral("Kilépés"));
    Kot(bbtnTorles, [this] { bbtnTorlesClick(); });
    Kot(btMegnez, [this] { btMegnezClick(); });
    Kot(bbtnAdatAtadas, [this] { bbtnAdatAtadasClick(); });

    // Default save dialog; assigning another callable changes how bbtnAdatAtadasClick gets its
    // path, and an empty one makes every transfer stop with texts 101 and 20.
    MentesValaszto = &TfrmEredmenylapTallozo::EredmenyFajlValasztas;
    Inditas();
}

TfrmEredmenylapTallozo::~TfrmEredmenylapTallozo()
{
    if (frmEredmenylapTallozo == this)
        frmEredmenylapTallozo = nullptr;
}

void TfrmEredmenylapTallozo::Query1CalcFields(Dataset::Record &r)
{
    // A question-group run has no pass mark.
    const bool targyFuttatas = r.value(QStringLiteral("VFEJ_KRC_PK_FK")).toInt() == 0;
    // A null question-group key from the left join reads as 0 through toInt, so the row counts as
    // a subject run; a key of 7 instead gives two empty cells.
    r.setValue(QStringLiteral("MEGFELELTJEL"),
               targyFuttatas ? r.value(QStringLiteral("VFEJ_MEGFELELTE")).toString() : QString());
    r.setValue(QStringLiteral("SZUKSEGESPONT"),
               targyFuttatas ? r.value(QStringLiteral("VIZ_SZUKSPONTSZAM")).toString() : QString());
}

void TfrmEredmenylapTallozo::RekordValasztva(bool A)
{
    // Base handling runs first, then the two commands that need a current row follow the
    // selection.
    TfrmAlapTallozo::RekordValasztva(A);
    bbtnTorles->setEnabled(A);
    btMegnez->setEnabled(A);
}

void TfrmEredmenylapTallozo::btMegnezClick()
{
    // The new scheme is built before the old one is deleted, so if building it throws, SzinBeall
    // still holds the previous scheme.
    auto *sema = new TSzinBeallitas(1, 0x00C8F0F0);
    delete SzinBeall;
    SzinBeall = sema;
    PracticeScreens::instance().Ertekeles(Query1->value(QStringLiteral("VFEJ_PK")).toInt(), 480);
}

void TfrmEredmenylapTallozo::bbtnTorlesClick()
{
    // Only answer 1 goes on; any other answer leaves the run in place.
    if (Megerosites(Szoveg(59)) != 1)
        return;
    DM->TorolVfejFizikailag(Query1->value(QStringLiteral("VFEJ_PK")).toInt());
    // Reloads so the deleted run leaves the grid.
    btFrissitClick();
}

QString TfrmEredmenylapTallozo::EredmenyFajlValasztas(QWidget *parent, const QString &javasolt, const QString &mappa)
{
    QFileDialog dlgZelkSaveDialog(parent);
    dlgZelkSaveDialog.setObjectName(QStringLiteral("dlgZelkSaveDialog"));
    dlgZelkSaveDialog.setAcceptMode(QFileDialog::AcceptSave);
    dlgZelkSaveDialog.setFileMode(QFileDialog::AnyFile);
    dlgZelkSaveDialog.setNameFilter(QStringLiteral("Jegyzőkönyv-eredményfájlok (*.txe)"));
    // A typed name without a suffix gets .Txe, e.g. ABCDEFGH becomes ABCDEFGH.Txe, twelve
    // characters, which passes the caller's length check.
    dlgZelkSaveDialog.setDefaultSuffix(QStringLiteral("Txe"));
    // The writer asks itself before replacing a file.
    dlgZelkSaveDialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog is used, which is what lets setSidebarUrls empty the side panel.
    dlgZelkSaveDialog.setOption(QFileDialog::DontUseNativeDialog);
    dlgZelkSaveDialog.setSidebarUrls({});
    dlgZelkSaveDialog.setDirectory(mappa);
    dlgZelkSaveDialog.selectFile(javasolt);
    if (ModalisanMutat(dlgZelkSaveDialog) != QDialog::Accepted)
        return {};
    return dlgZelkSaveDialog.selectedFiles().value(0);
}

void TfrmEredmenylapTallozo::bbtnAdatAtadasClick()
{
    const QString ifajlnev = Query1->value(QStringLiteral("VZS_IFAJLNEV")).toString();
    // The checks run in a lambda so each failure can return early while btFrissitClick below still
    // runs.
    [&] {
        // A name of blanks names no file.
        if (ifajlnev.trimmed().isEmpty()) {
            ShowHiba(Szoveg(101) + QStringLiteral("\r\r") + Szoveg(105));
            return;
        }
        const QString utvonal =
            MentesValaszto ? MentesValaszto(this, ifajlnev, QCoreApplication::applicationDirPath()) : QString();
        if (utvonal.isEmpty()) {
            ShowHiba(Szoveg(101) + Szoveg(20));
            return;
        }
        // The name is the interface file's eight or seven characters and a four-character extension.
        const QString nev = QFileInfo(utvonal).fileName();
        // With a four-character extension, ABCDEFGH.Txe (12) passes and left(8) gives ABCDEFGH,
        // ABCDEFG.Txe (11) gives ABCDEFG; a name of 10 or 13 characters is refused.
        if (nev.size() != 12 && nev.size() != 11) {
            ShowHiba(Szoveg(101) + QStringLiteral("\r\r") + Szoveg(102));
            return;
        }
        // The file goes where the user chose it, not into the working folder.
        DM->EredmenyekKivitele(nev.left(nev.size() - 4), utvonal);
    }();
    btFrissitClick();
}
