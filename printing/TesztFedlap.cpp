/*
 * Builds the cover sheet as one title band on Letter paper, filled from a constant table of
 * labels. Each table row becomes an Arial label through felirat, which turns the centring sentinel
 * into a centred placement and the side bit mask into the label's frame. Neighbouring cells draw
 * only some of their sides, so together their lines form the boxes for the candidate's data. After
 * the table, the category label and an empty rectangle are added last. The category label is kept
 * by pointer so that its caption can be set before printing.
 */
#include "printing/TesztFedlap.h"

TfrmTesztFedlap *frmTesztFedlap = nullptr;

namespace {

// Bit flags for the framed sides of a cell, combined with |. Korben is all four sides (1+2+4+8 =
// 15), and Nincs draws no lines.
enum Oldal { Nincs = 0, Fent = 1, Balra = 2, Jobbra = 4, Lent = 8, Korben = 15 };
// Sentinel for Elem::bal. The table's real left positions are all non-negative, so felirat reads
// -1 as centred across the band.
constexpr double Kozepre = -1;   // left: centred across the band

// One element of the cover: a text (empty for a blank framed cell) in Arial.
struct Elem {
    // UTF-8 text, converted with QString::fromUtf8. An empty string gives a blank cell that shows
    // only its frame.
    const char *szoveg;
    // Left, top, width and height in millimetres within the band; bal may be Kozepre.
    double bal, fent, szeles, magas;   // width 0: as wide as its text
    double pont;
    bool felkover = false;
    bool alahuzott = false;
    // A combination of Oldal flags.
    int keret = Nincs;
    // Wraps the text within the given width, as the long instruction paragraphs need.
    bool tordelt = false;
};

// Members left out take their defaults, so {"49", 4.2, 23.3, 0, 0, 20, true} is bold, not
// underlined, unframed and unwrapped. The page rows step down by 6.35 mm from 201.1: 207.45,
// 213.8, 220.15, 226.5.
const Elem kElemek[] = {
    {"KÖZLEKEDÉSI ALAPISMERETEK", Kozepre, 2.1, 121.2, 9.3, 22, true},
    {"49", 4.2, 23.3, 0, 0, 20, true},
    {"G Y A K O R L Ó   T E S Z T L A P", Kozepre, 42.3, 0, 0, 13, true},
    {"Kitöltési útmutató:", 4.2, 52.9, 0, 0, 10, true},
    {"A vizsgalap kitöltéséhez kék vagy fekete színnel író tollat kell használnia. Először a bekeretezett", 38.1, 52.9,
     0, 0, 10},
    {"részben kért adatokat írja be nyomtatott nagybetűkkel.", 4.2, 59.3, 0, 0, 10},
    {"A vizsgalapon kérdések vannak, s valamennyihez két-három válaszlehetőség tartozik. Az egy kérdéshez tartozó "
     "válasz- lehetőségek közül mindig csak egy a helyes. Az Ön feladata, hogy ezt kiválassza, s az előtte található "
     "négyzetbe tett \"X\" jellel megjelölje.",
     4.2, 67.7, 186.5, 15.1, 10, false, false, Nincs, true},
    {"A kérdéseket és a válaszlehetőségeket figyelmesen olvassa el, s alaposan fontolja meg, melyiket jelöli meg, mert "
     "mindenféle javítás, törlés, több válaszlehetőség megjelölése, vagy bármely más - akár ceruzával tett - jel "
     "alkalmazása esetén a válasz hibásnak minősül.",
     4.2, 86.8, 186.5, 15.1, 10, false, false, Nincs, true},
    {"Természetesen, ha valamely kérdés után az egyik négyzetbe sem tesz jelet, azt szintén hibás válasznak értékeljük.",
     4.2, 105.8, 186.5, 0, 10},
    {" Név:", 4.2, 112.2, 93.4, 15.1, 10, false, false, Korben},
    {" Anyja leánykori neve:", 4.2, 127.0, 93.7, 15.1, 10, false, false, Fent | Balra | Jobbra},
    {"", 97.4, 112.2, 29.4, 13.0, 10, false, false, Fent | Balra},
    {" Születési", 97.4, 124.9, 29.4, 8.7, 10, false, false, Balra},
    {"", 97.4, 133.3, 29.4, 8.7, 10, false, false, Balra},
    {"", 127.0, 112.2, 64.3, 8.7, 10, false, false, Fent | Jobbra},
    {" hely:...................................................", 127.0, 120.7, 64.3, 4.5, 10, false, false, Jobbra},
    {"", 127.0, 124.9, 64.3, 8.7, 10, false, false, Jobbra},
    {" Idő:..........év........................hó.... .nap", 127.0, 133.3, 64.3, 4.5, 10, false, false, Jobbra},
    {"", 127.0, 137.6, 64.3, 4.5, 10, false, false, Jobbra},
    {"", 4.2, 141.8, 186.8, 5.3, 10, false, false, Fent | Balra | Jobbra},
    {" A vizsga helye:.................................................................................időpontja:"
     "..............év........................hó......nap",
     4.2, 147.1, 186.8, 5.3, 10, false, false, Lent | Balra | Jobbra},
    {"", 4.2, 152.4, 186.8, 5.3, 10, false, false, Balra | Jobbra},
    {" A vizsgázó aláírása: ..........................................................................................."
     "....................................................",
     4.2, 157.7, 186.8, 5.3, 10, false, false, Lent | Balra | Jobbra},
    {"É R T É K E L É S", Kozepre, 167.2, 0, 0, 16, true},
    {"A megengedett hibapontok száma: 10", 4.2, 182.0, 0, 0, 10},
    {"Vizsgaeredmény:", 124.9, 184.2, 0, 0, 13},
    {"Hibapontok:", 4.2, 188.4, 0, 0, 10, true},
    {"a 2. oldalon: ..............", 4.2, 194.7, 0, 0, 10},
    {"a 3. oldalon: ..............", 4.2, 201.1, 0, 0, 10},
    {"a 4. oldalon: ..............", 4.2, 201.1 + 6.35, 0, 0, 10},
    {"a 5. oldalon: ..............", 4.2, 201.1 + 2 * 6.35, 0, 0, 10},
    {"a 6. oldalon: ..............", 4.2, 201.1 + 3 * 6.35, 0, 0, 10},
    {"a 7. oldalon: ..............", 4.2, 201.1 + 4 * 6.35, 0, 0, 10},
    {"a 8. oldalon: ..............", 4.2, 232.8, 0, 0, 10, false, true},
    {"Összesen: ................", 4.2, 241.3, 0, 0, 10, true, true},
    {"Értékelte: .............................................................", 110.1, 243.4, 0, 0, 10},
    {"Gyakorló tesztlap – csak gyakorláshoz, vizsgán nem használható. Készült az Egyéni pelvanos programmal.",
     Kozepre, 254.0, 0, 0, 7},
};

// Adds one table row to the band as a label and returns it. Callers pass an empty name for the
// fixed texts.
ReportLabel *felirat(ReportBand *band, const QString &nev, const Elem &e)
{
    // A centred label starts at 0 and relies on centredInBand and AlignHCenter rather than on its
    // left position.
    const bool kozepre = e.bal == Kozepre;
    ReportLabel *l = band->add<ReportLabel>(nev, QRectF(kozepre ? 0 : e.bal, e.fent, e.szeles, e.magas),
                                            QString::fromUtf8(e.szoveg));
    // Replaces the base font that add() gave the label, so that each row's size, weight and
    // underline apply.
    l->font = reportFont(QStringLiteral("Arial"), e.pont, e.felkover, e.alahuzott);
    l->centredInBand = kozepre;
    l->alignment = kozepre ? Qt::AlignHCenter : Qt::AlignLeft;
    l->wordWrap = e.tordelt;
    // Each side tests its own bit. For example, Fent | Balra | Jobbra = 7 draws the top, left and
    // right sides but no bottom, so an adjacent cell's frame can close the box.
    l->frame.top = e.keret & Fent;
    l->frame.left = e.keret & Balra;
    l->frame.right = e.keret & Jobbra;
    l->frame.bottom = e.keret & Lent;
    return l;
}

} // namespace

// Sets the page, margins and base font first, then adds the band, the table rows in order, the
// named category label and the rectangle.
TfrmTesztFedlap::TfrmTesztFedlap() : QuickRep1(QStringLiteral("QuickRep1"))
{
    QuickRep1.pageSize = QPageSize(QPageSize::Letter);
    QuickRep1.margins = {10, 10, 10, 10};
    QuickRep1.font = reportFont(QStringLiteral("Arial"), 10);
    // Letter is 279.4 mm tall, and the 10 + 10 mm margins leave 259.4 mm, so the 259 mm title band
    // fits on a single page. The 195.9 mm width holds the widest cells, which reach 191.0 mm.
    bandFedlap = QuickRep1.addBand(ReportBand::Title, QStringLiteral("bandFedlap"), 259.0);
    for (const Elem &e : kElemek)
        felirat(bandFedlap, QString(), e);
    // Built with the same helper from an inline row, so it is centred and 20-point bold like the
    // headline.
    QRLkategoria = felirat(bandFedlap, QStringLiteral("QRLkategoria"), {" kategória", Kozepre, 27.5, 0, 0, 20, true});
    // An empty box spanning 163.0–190.8 mm across and 177.8–195.0 mm down, level with the
    // 'Vizsgaeredmény:' line at 184.2.
    bandFedlap->add<ReportShape>(QStringLiteral("QRShape1"), QRectF(163.0, 177.8, 27.8, 17.2));
}
