/*
 * Lists the active narrowed question banks, with a colour-scheme column computed for each record
 * from its colour letter, and runs a supplied import from its button. The constructor sets up the
 * query, the labels, the columns and the button, then calls Inditas(). The instance registers
 * itself in the global pointer, and the destructor clears it. On a click, both panels are disabled
 * around the import call, and the list is refreshed once the import returns.
 */
#include "import/SzukitettKerdesbankAdatlap.h"

#include <QStyle>

TfrmSzukitettKerdesbankAdatlap *frmSzukitettKerdesbankAdatlap = nullptr;

TfrmSzukitettKerdesbankAdatlap::TfrmSzukitettKerdesbankAdatlap(std::function<void()> importalas, QWidget *parent)
    : TfrmAlapTallozo(parent), Importalas(std::move(importalas))
{
    frmSzukitettKerdesbankAdatlap = this;
    // Only banks whose active flag is 'I' are listed.
    Query1->setSql({QStringLiteral("select * from szukitett_kerdesbankok"), QStringLiteral("where szkb_aktiv='I'")});
    Query1->setKeyField(QStringLiteral("SZKB_PK"));
    // SZINSEMA is not a table column: the callback set on the next line fills it for each record
    // from SZKB_SZIN_BETU.
    Query1->addCalcField(QStringLiteral("SZINSEMA"), Dataset::Text);
    Query1->setCalcFields([this](Dataset::Record &r) { Query1CalcFields(r); });
    const QList<QPair<const char *, const char *>> cimkek = {
        {"SZKB_IMPORT_IDOPONT", "Import időpont"}, {"SZKB_NEV", "Név"},
        {"SZKB_PRB_NYITOSZOVEG", "Próba nyitószöveg"}, {"SZKB_V_NYITOSZOVEG", "Vizsga nyitószöveg"},
        {"SZKB_GY_NYITOSZOVEG", "Gyakorlás nyitószöveg"}, {"SZKB_SZLATHATO_IDO", "Szöveg látható"},
        {"SZKB_EREDMENYTORLODIK", "Eredmény törlődik"}, {"SZKB_SZIN_BETU", "Betűszín"},
        {"SZKB_SZIN_HATTER", "Háttérszín"}, {"SZKB_EMAILCIM", "E-mail"}};
    for (const auto &c : cimkek)
        Query1->setDisplayLabel(QString::fromLatin1(c.first), QString::fromUtf8(c.second));

    // Only the first two columns are shown and offered for ordering.
    auto rejtett = [](const char *mezo, const char *cim = "") {
        return GridColumn{QString::fromLatin1(mezo), QString::fromUtf8(cim), 64, false, true};
    };
    SetOszlopok({{QStringLiteral("SZKB_IMPORT_IDOPONT"), QStringLiteral("Import időpontja"), 132},
                 {QStringLiteral("SZKB_NEV"), QStringLiteral("Kérdésbank neve"), 861},
                 rejtett("SZKB_V_NYITOSZOVEG"), rejtett("SZKB_SZLATHATO_IDO", "Szöveg látható (mp)"),
                 rejtett("SZKB_EREDMENYTORLODIK"), rejtett("SZKB_SZIN_BETU"), rejtett("SZINSEMA", "Színséma"),
                 rejtett("SZKB_SZIN_HATTER"), rejtett("SZKB_GY_NYITOSZOVEG"), rejtett("SZKB_PRB_NYITOSZOVEG")});

    btnImport = Gomb(QStringLiteral("Import"), "btnImport", 488, 81, 5);
    btnImport->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Kot(btnImport, [this] { btnImportClick(); });
    Inditas();
}

TfrmSzukitettKerdesbankAdatlap::~TfrmSzukitettKerdesbankAdatlap()
{
    // The pointer is cleared only while it still points here, so destroying an older instance
    // leaves a newer one registered.
    if (frmSzukitettKerdesbankAdatlap == this)
        frmSzukitettKerdesbankAdatlap = nullptr;
}

QString TfrmSzukitettKerdesbankAdatlap::SzinsemaNev(const QVariant &betu)
{
    bool ok = false;
    // The letter is trimmed before parsing, so " 2 " gives 2 and "Piros"; a non-number, "4" or
    // "-1" gives an empty name.
    const int sema = betu.toString().trimmed().toInt(&ok);
    static const char *const nevek[] = {"Kék", "Sárga", "Piros", "Zöld"};
    return ok && sema >= 0 && sema <= 3 ? QString::fromUtf8(nevek[sema]) : QString();
}

void TfrmSzukitettKerdesbankAdatlap::Query1CalcFields(Dataset::Record &r)
{
    r.setValue(QStringLiteral("SZINSEMA"), SzinsemaNev(r.value(QStringLiteral("SZKB_SZIN_BETU"))));
}

// The inner block ends the lock before the refresh. If Importalas throws, the destructor still
// re-enables both panels, and btFrissitClick is skipped.
void TfrmSzukitettKerdesbankAdatlap::btnImportClick()
{
    {
        // Nothing in the list can be used while the import runs, and all of it again afterwards,
        // also when the import ends in an error.
        struct Zarolas {
            QWidget *a, *b;
            Zarolas(QWidget *a, QWidget *b) : a(a), b(b)
            {
                a->setEnabled(false);
                b->setEnabled(false);
            }
            ~Zarolas()
            {
                a->setEnabled(true);
                b->setEnabled(true);
            }
        } zarolas(Panel1, Panel2);
        // An empty import function is skipped, and the list is still refreshed.
        if (Importalas)
            Importalas();
    }
    btFrissitClick();
}
