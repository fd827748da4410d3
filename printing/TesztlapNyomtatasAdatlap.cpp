/*
 * Builds the window that lists the printable sheets on the browse base. The constructor sets the
 * base's query, column labels and widths, then adds a generation command and a bottom strip
 * holding the two copy counts and the print button, and starts the base. Printing passes the
 * current row's key, both counts and the stored printer provider to the print command; the
 * provider can be swapped before any print. Generation asks for a subject, then creates and fills
 * a sheet and refreshes the list. The global pointer refers to the most recently constructed
 * instance.
 */
#include "printing/TesztlapNyomtatasAdatlap.h"

#include "data/AdatModul.h"
#include "data/KerdescsoportTallozo.h"
#include "engine/run/Kvazitesztlap.h"
#include "printing/Nyomtatas.h"
#include "printing/PrinterProvider.h"
#include "printing/Report.h"

#include <QLabel>
#include <QLayout>
#include <QSpinBox>
#include <QStyle>

TfrmTesztlapNyomtatasAdatlap *frmTesztlapNyomtatasAdatlap = nullptr;

namespace {

// The strip under the grid: the order, search and filter row at its top, the copy counts below.
constexpr int SavMagassag = 87;

// Creates a copy-count spin box at a fixed position in the strip. It is limited to the shared copy
// range and starts at one copy, so an untouched form prints one of each.
QSpinBox *peldanyszam(QWidget *parent, const char *nev, int bal, int fent)
{
    auto *se = new QSpinBox(parent);
    se->setObjectName(QString::fromLatin1(nev));
    se->setRange(kMinCopies, kMaxCopies);
    se->setValue(1);
    se->setGeometry(bal, fent, 121, 21);
    return se;
}

// Places a caption at a point and then sizes it to its text, so that a longer caption is never
// clipped.
QLabel *felirat(QWidget *parent, const QString &szoveg, const char *nev, int bal, int fent)
{
    auto *l = new QLabel(szoveg, parent);
    l->setObjectName(QString::fromLatin1(nev));
    l->move(bal, fent);
    l->adjustSize();
    return l;
}

} // namespace

const QStringList TfrmTesztlapNyomtatasAdatlap::Query1SQL = {
    "/*FELSOROLJA A NYOMTATHATÓ TESZTLAPOKAT*/",
    "SELECT KEPESITESEK.KEP_NEV,KATEGORIAK.KAT_NEV,VIZSGATARGYAK.VIZ_NEV,",
    "KVAZITESZTLAPOK.KTL_NYOMTATHATO, KVAZITESZTLAPOK.KTL_IDOPONT,KVAZITESZTLAPOK.KTL_PK",
    "FROM KEPESITESEK",
    "INNER JOIN KATEGORIAK ON KEPESITESEK.KEP_PK = KATEGORIAK.KAT_KEP_PK_FK",
    "INNER JOIN VIZSGATARGYAK ON KATEGORIAK.KAT_PK = VIZSGATARGYAK.VIZ_KAT_PK_FK",
    "INNER JOIN KVAZITESZTLAPOK ON VIZSGATARGYAK.VIZ_PK = KVAZITESZTLAPOK.KTL_VIZ_PK_FK",
    "WHERE KVAZITESZTLAPOK.KTL_NYOMTATHATO = 'I'",
    "AND KVAZITESZTLAPOK.KTL_AKTIV = 'I'",
    "ORDER BY KEPESITESEK.KEP_NEV,KATEGORIAK.KAT_NEV,VIZSGATARGYAK.VIZ_NEV",
};

// The printer provider is created before anything else, so the print button always has somewhere
// to print, even if no other provider is set.
TfrmTesztlapNyomtatasAdatlap::TfrmTesztlapNyomtatasAdatlap(QWidget *parent)
    : TfrmAlapTallozo(parent), m_nyomtato(std::make_unique<SystemPrinter>(this))
{
    frmTesztlapNyomtatasAdatlap = this;
    setWindowTitle(QStringLiteral("Gyakorló tesztlapok nyomtatása"));
    Query1->setSql(Query1SQL);
    // KTL_PK is the key the print handler reads from the current row.
    Query1->setKeyField(QStringLiteral("KTL_PK"));
    const QList<QPair<const char *, const char *>> cimkek = {
        {"KEP_NEV", "Képesítés"}, {"KAT_NEV", "Kategória"}, {"VIZ_NEV", "Vizsgatárgy"},
        {"KTL_NYOMTATHATO", "Nyomtatható"}, {"KTL_IDOPONT", "Generálás időpontja"}};
    for (const auto &c : cimkek)
        Query1->setDisplayLabel(QString::fromLatin1(c.first), QString::fromUtf8(c.second));

    // Display widths are counted in digits of the grid's font, as the data-aware grid sizes them.
    const int szamjegy = DBGrid1->fontMetrics().horizontalAdvance(u'0');
    auto oszlop = [szamjegy](const char *mezo, int karakterek) {
        return GridColumn{QString::fromLatin1(mezo), QString(), karakterek * szamjegy + 4};
    };
    SetOszlopok({oszlop("KEP_NEV", 30), oszlop("KAT_NEV", 29), oszlop("VIZ_NEV", 39), oszlop("KTL_NYOMTATHATO", 12),
                 oszlop("KTL_IDOPONT", 36), {QStringLiteral("KTL_PK"), QString(), 64, false}});

    tbUjTesztlap = Gomb(QStringLiteral("Ú&j tesztlap generálása"), "tbUjTesztlap", 456, 145);
    tbUjTesztlap->setIcon(style()->standardIcon(QStyle::SP_FileIcon));

    Panel5->setFixedHeight(SavMagassag);
    QMargins margok = Panel5->layout()->contentsMargins();
    // The strip is 87 pixels tall, and the bottom margin grows by 87−24 = 63. The base's row of
    // layout-managed controls therefore stays in the top 24 pixels, and the copy counts placed by
    // absolute position below it are never covered.
    margok.setBottom(margok.bottom() + SavMagassag - 24);
    Panel5->layout()->setContentsMargins(margok);
    Label2 = felirat(Panel5, QStringLiteral("Tesztlap példányszáma:"), "Label2", 40, 36);
    seTesztlap = peldanyszam(Panel5, "seTesztlap", 160, 32);
    Label3 = felirat(Panel5, QStringLiteral("Megoldókulcs példányszáma:"), "Label3", 14, 60);
    seMegoldokulcs = peldanyszam(Panel5, "seMegoldokulcs", 160, 56);
    btNyomtat = new QPushButton(QStringLiteral("N&yomtat"), Panel5);
    btNyomtat->setObjectName(QStringLiteral("btNyomtat"));
    btNyomtat->setGeometry(296, 53, 75, 25);
    btNyomtat->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    Kot(tbUjTesztlap, [this] { tbUjTesztlapClick(); });
    Kot(btNyomtat, [this] { btNyomtatClick(); });
    // Inditas is called last, after the query, the columns and every added control are in place.
    Inditas();
}

TfrmTesztlapNyomtatasAdatlap::~TfrmTesztlapNyomtatasAdatlap()
{
    // The global is cleared only if it still points here. A newer instance that has since replaced
    // it keeps its registration.
    if (frmTesztlapNyomtatasAdatlap == this)
        frmTesztlapNyomtatasAdatlap = nullptr;
}

void TfrmTesztlapNyomtatasAdatlap::SetPrinterProvider(std::unique_ptr<PrinterProvider> nyomtato)
{
    m_nyomtato = std::move(nyomtato);
}

QString TfrmTesztlapNyomtatasAdatlap::NyomtatasiHiba(const PrintError &e)
{
    return QStringLiteral("Sikertelen nyomtatási kísérlet! - A(z) „%1” nem nyomtatható ki a választott nyomtatón.")
        .arg(e.document);
}

void TfrmTesztlapNyomtatasAdatlap::btNyomtatClick()
{
    // On an empty list the key converts to 0 and is passed on as 0.
    const int ktl = Query1->value(QStringLiteral("KTL_PK")).toInt();
    try {
        TesztlapNyomtatas(ktl, seTesztlap->value(), seMegoldokulcs->value(), *m_nyomtato);
    } catch (const PrintError &e) {
        // The error hook shows database errors only; a print that did not happen must not pass
        // unseen. Nothing was written to the database for it. The hook's log gets the message
        // with what went wrong beside it (for a file, the system's reason).
        ShowHiba(NyomtatasiHiba(e));
        // The exception is rethrown with the dialog text plus the cause, and the original document
        // is kept, so the hook's log has both.
        throw PrintError(NyomtatasiHiba(e) + u' ' + QString::fromUtf8(e.what()), e.document);
    }
}

void TfrmTesztlapNyomtatasAdatlap::tbUjTesztlapClick()
{
    const TVizsgatargyParameterek valasztas = VizsgatargyValasztas();
    // A key of zero or less means the subject choice was cancelled, so nothing is created or
    // refreshed.
    if (valasztas.VizPK <= 0)
        return;
    const int ktl = DM->UjKvazitesztlap(valasztas.VizPK, QStringLiteral("I"));
    // A failed filling is recorded by the generation in the activity log and the error table.
    if (ktl != 0)
        KvazitesztlapGeneralas(ktl, DM->GetAktFelhasznalo());
    btFrissitClick();
}
