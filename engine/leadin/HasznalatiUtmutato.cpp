/*
 * Builds the guide screen: a mock-up of a question screen on a panel that passes mouse events
 * through, plus four explanation boxes drawn inside framed pictures whose pointers aim at parts of
 * the mock-up. Each explanation is filled from a constant whose lines are broken by hand with CR
 * LF. The constructor's emphasis offsets count each CR LF as two characters, and kiemel converts
 * them to document positions before InfoScreen::emphasise applies bold or colour. The destructor
 * clears the global pointer only when it refers to this instance.
 */
#include "engine/leadin/HasznalatiUtmutato.h"

#include "data/SzinBeallitas.h"
#include "engine/leadin/InfoScreenArt.h"
#include "engine/screens/JustifyRichEdit.h"

#include <QTextCursor>

TfrmHasznalatiUtmutato *frmHasznalatiUtmutato = nullptr;

// The doubled spaces and the hyphenated line ends are part of the text, so they count in the
// emphasis offsets used in the constructor.
const QString TfrmHasznalatiUtmutato::RichEdit1Szoveg = QStringLiteral(
    "Lehetősége van arra is, hogy  a  válaszadást\r\n"
    "későbbre halassza. A következő kérdésre a \r\n"
    "„Tovább” gombra történő egyszeri kattintás-\r\n"
    "sal, vagy az „Esc” billentyű lenyomásával \r\n"
    "léphet. Az így kihagyott  kérdéseket a prog-\r\n"
    "ram a kérdéssor végén ismét felkínálja Önnek \r\n"
    "az adott kérdésre biztosított időkereten belül!");

const QString TfrmHasznalatiUtmutato::RichEdit2Szoveg = QStringLiteral(
    "A kérdés megválaszolására \r\n"
    "hátralévő idő.");

const QString TfrmHasznalatiUtmutato::RichEdit3Szoveg = QStringLiteral(
    "A kérdés sorszáma, valamint a kér-\r\n"
    "désre adható maximális pontszám.");

const QString TfrmHasznalatiUtmutato::RichEdit4Szoveg = QStringLiteral(
    "Minden kérdéshez  több válasz  tartozik, de csak az egyik helyes. \r\n"
    "Az  Ön  által helyesnek  ítélt  válasz  megjelöléséhez  kattintson \r\n"
    "egyszer az egérrel a válasz mellett lévő gombra, vagy nyomja \r\n"
    "le  a  gombon feltüntetett betűvel azonos billentyűt  a  billentyű-\r\n"
    "zeten. Ekkor a program rögzíti az Ön válaszát és automatikusan \r\n"
    "továbblép. A válasz nem vonható vissza, és nem módosítható!");

using namespace InfoScreen;

namespace {
// The emphasis positions count a line break as two characters (CR LF); the control holds one
// character per line break.
int dokumentumPozicio(const QString &szoveg, int pozicio)
{
    // Each CR before the offset is subtracted once. For "ab\r\ncd" and offset 4 (the 'c'), left(4)
    // holds one CR, so the result is 3, which is the 'c' in "ab\ncd".
    return pozicio - int(szoveg.left(pozicio).count(QLatin1Char('\r')));
}

void kiemel(TJustifyRichEdit *edit, const QString &szoveg, int kezdet, int hossz, const QColor &szin = {})
{
    // Both ends are converted separately, so a line break inside the range shortens it by one
    // character per break.
    const int k = dokumentumPozicio(szoveg, kezdet);
    const int v = dokumentumPozicio(szoveg, kezdet + hossz);
    emphasise(edit, k, v - k, true, szin);
}

TJustifyRichEdit *magyarazat(QWidget *parent, const char *nev, const QRect &doboz, const QString &szoveg)
{
    TJustifyRichEdit *e = richText(parent, nev, doboz, TfrmAlapFelvezeto::TimesFont(17, false));
    // The lines are broken by hand; the control does not break them again.
    e->setLineWrapMode(QTextEdit::NoWrap);
    // The Base colour set below shows only if the viewport fills its own background.
    e->viewport()->setAutoFillBackground(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, SzinbolQColor(0xB4F0F0));
    e->setPalette(p);
    // setLineHeight merges a block format into the blocks that already exist, so it has to run
    // after the text is set.
    e->SetTextColor(Qt::black);
    e->SetText(SortoresekAtalakitasa(szoveg));
    // The pitch of a 17-pixel Times line, so that the lines fill the box as the layout sizes it.
    setLineHeight(e, 19);
    return e;
}
}

TfrmHasznalatiUtmutato::TfrmHasznalatiUtmutato(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmHasznalatiUtmutato"));
    // adjustSize after setText sizes the header label to its new text.
    lblFejlecSzoveg->setText(QStringLiteral("A program használata"));
    lblFejlecSzoveg->adjustSize();
    lblTovabb->setText(QStringLiteral(
        "A továbblépéshez kattintson egyszer az egérrel a gombra, vagy nyomja meg az „Esc” billentyűt!"));
    // Keeps the label's y and height and spans x 184 to 889. With right alignment the sentence
    // ends at x 889.
    lblTovabb->setGeometry(184, lblTovabb->y(), 705, lblTovabb->height());
    lblTovabb->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The mock-up: drawn like a question screen, but nothing in it takes input.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 1017, 673);
    // Mouse events pass through this panel and all its children to whatever of the form lies
    // beneath, so nothing in the mock-up reacts.
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // In explanationFrame, body is the box and tip is the pointer's end, both in pixmap
    // coordinates. Image1's tip (2, 26) lies left of its body, so its pointer leaves the box on
    // the left side.
    Image1 = picture(Panel1, "Image1", QRect(127, 96, 306, 51), explanationFrame(QSize(306, 51), QRect(48, 0, 258, 51), QPoint(2, 26)));
    Image2 = picture(Panel1, "Image2", QRect(513, 96, 254, 51), explanationFrame(QSize(254, 51), QRect(0, 0, 215, 51), QPoint(252, 18)));
    Image3 = picture(Panel1, "Image3", QRect(654, 221, 336, 188), explanationFrame(QSize(336, 188), QRect(0, 40, 336, 148), QPoint(160, 2)));
    Image4 = picture(Panel1, "Image4", QRect(76, 190, 453, 163), explanationFrame(QSize(453, 163), QRect(0, 0, 453, 123), QPoint(226, 161)));
    Image5 = picture(Panel1, "Image5", QRect(252, 462, 101, 55));
    // picture() turns scaling on. It is turned off here so the 40 x 55 arrow is centred in the 101
    // x 55 label instead of being stretched.
    Image5->setScaledContents(false);
    Image5->setAlignment(Qt::AlignCenter);
    Image5->setPixmap(pointerArrow(QSize(40, 55)));

    lblSorszam = autoLabel(Panel1, "lblSorszam", QStringLiteral("15. kérdés:"), TimesFont(17, true), QPoint(36, 98));
    shapePont = new ShapeFrame(Panel1, ShapeFrame::RoundRect);
    shapePont->setGeometry(36, 120, 81, 29);
    shapePont->setPen(SzinbolQColor(0x77664D));
    shapePont->setBrush(Qt::transparent);
    // lblPont has the same geometry as shapePont, so "1 pont" is centred in the rounded frame.
    lblPont = label(Panel1, "lblPont", QStringLiteral("1 pont"), TimesFont(16, true), QRect(36, 120, 81, 29), Qt::AlignCenter);

    lblIdo = autoLabel(Panel1, "lblIdo", QStringLiteral("Idő:"), TimesFont(24, true), QPoint(771, 106));
    lblHatralevoIdo = autoLabel(Panel1, "lblHatralevoIdo", QStringLiteral("01:00"), TimesFont(24, true), QPoint(821, 107));
    setTextColor(lblHatralevoIdo, Qt::red);

    imgTovabb = picture(Panel1, "imgTovabb", QRect(733, 136, 176, 64), skipButton());
    // Label10 takes imgTovabb's geometry, which centres the caption on the button picture.
    Label10 = label(Panel1, "Label10", QStringLiteral("Tovább"), TimesFont(31, true), imgTovabb->geometry(), Qt::AlignCenter);
    setTextColor(Label10, schemeTextColor());

    // One pixmap is fetched and used for both answer buttons. It is null when no colour scheme is
    // set.
    const QPixmap gomb = answerButtonUp();
    imgA = picture(Panel1, "imgA", QRect(262, 360, 80, 80), gomb);
    imgB = picture(Panel1, "imgB", QRect(262, 535, 80, 80), gomb);
    lblA = label(Panel1, "lblA", QStringLiteral("A"), TimesFont(40, true), imgA->geometry(), Qt::AlignCenter);
    lblB = label(Panel1, "lblB", QStringLiteral("B"), TimesFont(40, true), imgB->geometry(), Qt::AlignCenter);
    setTextColor(lblA, schemeTextColor());
    setTextColor(lblB, schemeTextColor());
    lblValaszA = autoLabel(Panel1, "lblValaszA", QStringLiteral("Válasz (szöveg vagy kép)"), TimesFont(17, false), QPoint(368, 390));
    lblValaszB = autoLabel(Panel1, "lblValaszB", QStringLiteral("Válasz (szöveg vagy kép)"), TimesFont(17, false), QPoint(368, 565));

    // Each box lies inside its frame's body. RichEdit3 spans x 182 to 428 and y 101 to 138, within
    // Image1's body at x 175 to 433 and y 96 to 147.
    RichEdit3 = magyarazat(Panel1, "RichEdit3", QRect(182, 101, 246, 37), RichEdit3Szoveg);
    RichEdit2 = magyarazat(Panel1, "RichEdit2", QRect(525, 101, 193, 37), RichEdit2Szoveg);
    // A few pixels wider than the layout's 439, within its frame: the substitutes for Times New Roman
    // set the longest bold line slightly wider.
    RichEdit4 = magyarazat(Panel1, "RichEdit4", QRect(82, 192, 445, 115), RichEdit4Szoveg);
    RichEdit1 = magyarazat(Panel1, "RichEdit1", QRect(666, 269, 316, 132), RichEdit1Szoveg);

    // The emphasis of the two long explanations.
    const QColor kiemelt = SzinbolQColor(0x016AE9);
    // Offset 33 with length 31 covers "válaszadást", the CR LF and "későbbre halassza.". Both ends
    // are converted: 33 stays 33 and 64 becomes 63, so 30 document characters are emphasised.
    kiemel(RichEdit1, RichEdit1Szoveg, 33, 31);
    kiemel(RichEdit1, RichEdit1Szoveg, 90, 8, kiemelt);
    kiemel(RichEdit1, RichEdit1Szoveg, 148, 5, kiemelt);
    kiemel(RichEdit1, RichEdit1Szoveg, 190, 23);
    kiemel(RichEdit4, RichEdit4Szoveg, 165, 19);
    kiemel(RichEdit4, RichEdit4Szoveg, 318, 13);
    kiemel(RichEdit4, RichEdit4Szoveg, 344, 49, kiemelt);
    // Places each control's own cursor at the start of the document with no selection. kiemel
    // worked through separate cursors and left the control's cursor unchanged.
    for (TJustifyRichEdit *e : {RichEdit1, RichEdit4})
        e->setTextCursor(QTextCursor(e->document()));

    stopperTag = 45;
}

TfrmHasznalatiUtmutato::~TfrmHasznalatiUtmutato()
{
    // The global is cleared only when it points here, so destroying some other instance leaves it
    // in place.
    if (frmHasznalatiUtmutato == this)
        frmHasznalatiUtmutato = nullptr;
}
