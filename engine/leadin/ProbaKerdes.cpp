/*
 * Builds the trial text question and runs its one-answer flow. The constructor hides the base's
 * forward picture, label and bottom line, imitates a question screen (counts in the header, number
 * and points, a countdown, a non-clickable "Tovább" picture, instructions, two answer pictures),
 * fills Kerdes through the virtual SetKerdesSzoveg and lays a TValaszPanel over each answer
 * picture. A button click, or a letter key through FormKeyDown, reaches btKihagyKepClick, which
 * accepts only the first answer, blocks further clicks, pauses and then hands over to the base.
 * FormClose schedules the question text and buttons for deletion and clears their pointers.
 */
#include "engine/leadin/ProbaKerdes.h"

#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/leadin/InfoScreenArt.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/screens/ValaszPanel.h"

TfrmProbaKerdes *frmProbaKerdes = nullptr;

using namespace InfoScreen;

TfrmProbaKerdes::TfrmProbaKerdes(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmProbaKerdes"));
    lblFejlecSzoveg->setText(QStringLiteral("Próbakérdések"));
    lblFejlecSzoveg->adjustSize();
    // The forward picture stays enabled while hidden, so Esc still closes the screen.
    btKihagyKep->hide();
    lblTovabb->hide();
    ShapeAlsoVonal->hide();

    const QFont fejBetu = TimesFont(19, true);
    // The header labels sit on the base's pnlFejlec; each caption box ends at x 918, so the
    // right-aligned captions end just before their counts at x 920.
    lblOsszesKerdes = label(pnlFejlec, "lblOsszesKerdes", QStringLiteral("Összes kérdés száma:"), fejBetu,
                            QRect(738, 23, 918 - 738, 22), Qt::AlignRight | Qt::AlignTop);
    lblOsszesKerdesSzama = label(pnlFejlec, "lblOsszesKerdesSzama", QStringLiteral("2 db"), fejBetu, QRect(920, 23, 49, 22),
                                 Qt::AlignRight | Qt::AlignTop);
    lblMegvalaszolatlan = label(pnlFejlec, "lblMegvalaszolatlan", QStringLiteral("Megválaszolatlan kérdések száma:"), fejBetu,
                                QRect(631, 45, 918 - 631, 22), Qt::AlignRight | Qt::AlignTop);
    lblMegvalaszolatlanSzama = label(pnlFejlec, "lblMegvalaszolatlanSzama", QStringLiteral("2 db"), fejBetu,
                                     QRect(920, 45, 49, 22), Qt::AlignRight | Qt::AlignTop);

    // Groups number, points box and question text; the children's geometries are relative to this
    // panel.
    pnlKerdesPontszammal = new QWidget(this);
    pnlKerdesPontszammal->setObjectName(QStringLiteral("pnlKerdesPontszammal"));
    pnlKerdesPontszammal->setGeometry(8, 88, 633, 113);
    lblSorszam = label(pnlKerdesPontszammal, "lblSorszam", QStringLiteral("1"), TimesFont(17, true), QRect(8, 8, 25, 21),
                       Qt::AlignRight | Qt::AlignTop);
    lblKerdesFelirat = autoLabel(pnlKerdesPontszammal, "lblKerdesFelirat", QStringLiteral(". kérdés:"), TimesFont(17, true),
                                 QPoint(33, 8));
    shapePont = new ShapeFrame(pnlKerdesPontszammal, ShapeFrame::RoundRect);
    shapePont->setGeometry(16, 32, 73, 33);
    shapePont->setPen(SzinbolQColor(0x77664D));
    shapePont->setBrush(Qt::transparent);
    lblPont = label(pnlKerdesPontszammal, "lblPont", QStringLiteral("1 pont"), TimesFont(16, true), QRect(16, 32, 73, 33),
                    Qt::AlignCenter);
    pnlKerdes = new QWidget(pnlKerdesPontszammal);
    pnlKerdes->setObjectName(QStringLiteral("pnlKerdes"));
    pnlKerdes->setGeometry(100, 8, 500, 105);
    // Mouse input is not delivered to pnlKerdes or its children, so the question text takes no
    // clicks.
    pnlKerdes->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblIdo = autoLabel(this, "lblIdo", QStringLiteral("Idő:"), TimesFont(24, true), QPoint(767, 106));
    // Starts at "01:00", matching the 60-second countdown; stopperTimer rewrites it on each tick.
    lblHatralevoIdo = label(this, "lblHatralevoIdo", QStringLiteral("01:00"), TimesFont(24, true), QRect(819, 106, 73, 22));
    setTextColor(lblHatralevoIdo, Qt::red);

    // Only a picture with no handler: it imitates the question screen's skip button.
    imgTovabb = picture(this, "imgTovabb", QRect(733, 136, 176, 64), skipButton());
    Label10 = label(this, "Label10", QStringLiteral("Tovább"), TimesFont(29, true), imgTovabb->geometry(), Qt::AlignCenter);
    setTextColor(Label10, schemeTextColor());

    lblUtasitas = autoLabel(this, "lblUtasitas",
                            SortoresekAtalakitasa(QStringLiteral(
                                "Az Ön által helyesnek ítélt válasz megjelöléséhez kattintson egyszer \r\n"
                                "az  egérrel a válasz mellett lévő  gombra, vagy  nyomja le a gombon \r\n"
                                "feltüntetett betűvel azonos billentyűt a billentyűzeten!")),
                            TimesFont(17, true), QPoint(88, 232));
    setTextColor(lblUtasitas, SzinbolQColor(0x016AE9));

    const QPixmap gomb = answerButtonUp();
    imgA = picture(this, "imgA", QRect(482, 336, 80, 80), gomb);
    imgB = picture(this, "imgB", QRect(482, 536, 80, 80), gomb);
    lblA = label(this, "lblA", QStringLiteral("A"), TimesFont(40, true), imgA->geometry(), Qt::AlignCenter);
    lblB = label(this, "lblB", QStringLiteral("B"), TimesFont(40, true), imgB->geometry(), Qt::AlignCenter);
    // The letter labels get the scheme colour but stay hidden; the answer buttons laid over the
    // same boxes get their letter through SetValasz.
    for (QLabel *l : {lblA, lblB}) {
        setTextColor(l, schemeTextColor());
        l->hide();
    }
    lblValaszA = autoLabel(this, "lblValaszA", QStringLiteral("Igen."), TimesFont(17, false), QPoint(578, 368));
    lblValaszB = autoLabel(this, "lblValaszB", QStringLiteral("Nem."), TimesFont(17, false), QPoint(578, 568));
    setTextColor(lblTovabb, schemeTextColor());

    // The question text, filling its panel, justified, in 13-point bold.
    Kerdes = new TJustifyRichEdit(pnlKerdes);
    Kerdes->setObjectName(QStringLiteral("Kerdes"));
    Kerdes->setGeometry(pnlKerdes->rect());
    Justify(Kerdes);
    // A virtual call made during this constructor runs this class's version even for a subclass,
    // so a subclass must set its own text again after construction.
    SetKerdesSzoveg();
    QFont kf(QStringLiteral("Times New Roman"), 13);
    kf.setBold(true);
    Kerdes->setFont(kf);
    // Both the widget's font and the document's default are set, so text without its own character
    // format uses 13-point bold.
    Kerdes->document()->setDefaultFont(kf);

    // The answer buttons lie exactly over their pictures.
    ValaszA = ujValasz(imgA, QStringLiteral("A"));
    ValaszB = ujValasz(imgB, QStringLiteral("B"));

    stopperTag = 60;
}

TfrmProbaKerdes::~TfrmProbaKerdes()
{
    if (frmProbaKerdes == this)
        frmProbaKerdes = nullptr;
}

// The button copies the picture's geometry once; moving the picture later leaves the button in
// place, so a subclass moving pictures must move the buttons too. Each click is routed to this
// screen's btKihagyKepClick with the button as sender.
TValaszPanel *TfrmProbaKerdes::ujValasz(QLabel *kep, const QString &betu)
{
    auto *v = new TValaszPanel(this);
    v->setObjectName(QStringLiteral("Valasz") + betu);
    v->setGeometry(kep->geometry());
    v->SetValasz(betu);
    v->OnKepClick = [this](TValaszPanel *sender) { btKihagyKepClick(sender); };
    v->show();
    v->raise();
    return v;
}

void TfrmProbaKerdes::SetKerdesSzoveg()
{
    Kerdes->SetText(QStringLiteral("Ön személygépkocsit vezet. Köteles-e gondoskodni arról, hogy fel-nőtt utasa "
                                   "becsatolt biztonsági övvel legyen rögzítve?"));
}

void TfrmProbaKerdes::stopperTimer()
{
    // The base handles the tick first; the label then shows stopperTag as it stands, e.g. 59 reads
    // "00:59".
    TfrmAlapFelvezeto::stopperTimer();
    lblHatralevoIdo->setText(minutesSeconds(stopperTag));
}

void TfrmProbaKerdes::btKihagyKepClick(QObject *Sender)
{
    // The screen is closing after the first answer; a later click or key changes nothing.
    if (m_valaszolt)
        return;
    // Set before anything else, so a key or click arriving during the pause below returns at the
    // guard.
    m_valaszolt = true;
    // The answer buttons take no further clicks (the answer component respects this).
    for (TValaszPanel *b : {ValaszA, ValaszB, BetuValasz(Qt::Key_C)})
        if (b)
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The pause length comes from constant 1 of Konstansok, or 1000 when there are no constants;
    // it runs before the base handler, so the marked answer stays visible first.
    Szunet(this, Konstansok ? Konstansok->Szam(1) : 1000);
    TfrmAlapFelvezeto::btKihagyKepClick(Sender);
}

TValaszPanel *TfrmProbaKerdes::BetuValasz(int key) const
{
    // Only A and B map to buttons here; every other key gives nullptr, and a subclass adds C.
    switch (key) {
    case Qt::Key_A: return ValaszA;
    case Qt::Key_B: return ValaszB;
    default: return nullptr;
    }
}

void TfrmProbaKerdes::FormKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // The base sees the key first; a key it has zeroed, or any key once an answer is in, is not
    // handled here.
    TfrmAlapFelvezeto::FormKeyDown(Key, Shift);
    if (Key == 0 || m_valaszolt)
        return;
    // Letter keys carry the same key code in either case.
    if (TValaszPanel *v = BetuValasz(Key)) {
        // Marks the button as a click would; the immediate repaint of every button shows the mark
        // before btKihagyKepClick's pause begins.
        v->SetChecked(true);
        for (TValaszPanel *b : {ValaszA, ValaszB, BetuValasz(Qt::Key_C)})
            if (b)
                b->repaint();
        // Zeroed so the key counts as handled.
        Key = 0;
        btKihagyKepClick(this);
    }
}

void TfrmProbaKerdes::FormClose()
{
    // Freed once control has left the handler that may still be inside one of them.
    for (QWidget *w : std::initializer_list<QWidget *>{Kerdes, ValaszA, ValaszB})
        if (w)
            w->deleteLater();
    // Nulled so that BetuValasz and the answer loops find no button and skip it after the close.
    Kerdes = nullptr;
    ValaszA = nullptr;
    ValaszB = nullptr;
}
