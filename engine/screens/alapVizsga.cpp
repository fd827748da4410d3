/*
 * Builds and runs the common question screen: a fixed 1024×768 full-screen dialog with three
 * stacked headers, the question text, a countdown with Next, and the attachment and answer panels.
 * Betolt fills it from a TKerdesParameterek record and calls the virtual attachment and answer
 * steps that derived screens override. ShowModal then shows it, runs FormShow and a nested event
 * loop until Bezar exits that loop; FormCloseQuery and FormClose then release the question's
 * parts. Two one-second timers drive it: stopper counts the time limit down, and allapotTimer
 * polls the candidate's state to suspend, resume or end the screen. m_leaving, set by Next, a
 * time-out or Bezar, makes later clicks, keys and ticks do nothing.
 */
#include "engine/screens/alapVizsga.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/leadin/Hatter.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/run/Kvazitesztlap.h"
#include "engine/run/VizsgaFolyamat.h"
#include "engine/run/VizsgaForm.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/WindowHints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cmath>


// The destructor clears this pointer only when it still points to the screen being destroyed, so a
// newer screen's pointer is kept.
TfrmAlapVizsga *frmAlapVizsga = nullptr;

// ---- Services -----------------------------------------------------------------------------------

namespace {
// Set by install. While it is null, instance hands out the built-in standard object.
QuestionScreenServices *g_services = nullptr;

const char *const kBetu = Fonts::TimesNewRoman;

// The event text of a stop; fixed wording, not from the message table.
const QString kLeallitasEsemeny = QStringLiteral("A vizsgát véglegesen felfüggesztette a vizsgabiztos.");
}

// A run needs both an exam process and an exam form. The state poll and Alt+X write the run's log
// only when this holds.
bool QuestionScreenServices::VanFutas() { return AktVizsgaFolyamat != nullptr && frmVizsgaForm != nullptr; }
int QuestionScreenServices::AktVntPk() { return AktVizsgaFolyamat ? AktVizsgaFolyamat->AktVntPk() : 0; }
int QuestionScreenServices::AktVfejPk() { return frmVizsgaForm ? frmVizsgaForm->AktVfejPk() : 0; }

// Each data-module forwarder returns 0 or false while the data module does not exist, so the
// screen also runs without a database.
int QuestionScreenServices::GetAktVizsgazo() { return DM ? DM->GetAktVizsgazo() : 0; }
int QuestionScreenServices::GetVizsgazoAllapot(int vzs) { return DM ? DM->GetVizsgazoAllapot(vzs) : 0; }
bool QuestionScreenServices::KerdesKezd(int vnt) { return DM && DM->KerdesKezd(vnt); }
bool QuestionScreenServices::ModositVizsganaplotetel(int vnt, int masodperc, int valasz)
{
    return DM && DM->ModositVizsganaplotetel(vnt, masodperc, valasz);
}
bool QuestionScreenServices::KerdesBefejez(int vnt) { return DM && DM->KerdesBefejez(vnt); }
bool QuestionScreenServices::VizsganaplotBefejez(int vfej) { return DM && DM->VizsganaplotBefejez(vfej); }
bool QuestionScreenServices::VizsganaplofejEsemeny(int vfej, const QString &esemeny)
{
    return DM && DM->VizsganaplofejEsemeny(vfej, esemeny);
}
int QuestionScreenServices::VizsganaplotMasol(int vfej) { return DM ? DM->VizsganaplotMasol(vfej) : 0; }
bool QuestionScreenServices::VizsgafejKvazitesztlapGeneralas(int vfej, int flh)
{
    return ::VizsgafejKvazitesztlapGeneralas(vfej, flh);
}
bool QuestionScreenServices::SetAllapotBefejezett(int vzs, int flh) { return DM && DM->SetAllapotBefejezett(vzs, flh); }

// The repaint happens before the sleep, so a pressed picture or a mark is already on screen during
// the pause. The sleep holds the GUI thread: no event, timer or key is handled until it ends.
void QuestionScreenServices::Szunet(QWidget *festendo, int ms)
{
    // Paint synchronously, then block: no timer may fire and no input may be handled meanwhile.
    if (festendo)
        festendo->repaint();
    if (ms > 0)
        QThread::msleep(ms);
}

void QuestionScreenServices::HatterElore()
{
    if (frmHatter)
        frmHatter->Elore();
}

QuestionScreenServices &QuestionScreenServices::instance()
{
    // The standard object is created on first use. Installing nullptr returns every later call to
    // it.
    static QuestionScreenServices standard;
    return g_services ? *g_services : standard;
}

void QuestionScreenServices::install(QuestionScreenServices *services) { g_services = services; }

// ---- Drawing helpers ----------------------------------------------------------------------------

namespace {
QuestionScreenServices &svc() { return QuestionScreenServices::instance(); }

QFont betu(int pixel, bool bold = true) { return Fonts::Pixel(kBetu, pixel, bold); }

QLabel *cimke(QWidget *parent, const QString &text, int x, int y, int pixel)
{
    auto *l = new QLabel(text, parent);
    // The label is sized to its text in the given font before it is placed. A later setText does
    // not resize it.
    l->setFont(betu(pixel));
    l->adjustSize();
    l->move(x, y);
    return l;
}

// A panel without bevel in its parent's colour. Opaque ones hide what lies behind them (headers).
QWidget *panel(QWidget *parent, int x, int y, int w, int h, bool opaque = false)
{
    auto *p = new QWidget(parent);
    p->setGeometry(x, y, w, h);
    // An opaque panel fills with the window colour. This lets a header raised to the front cover
    // the headers below it completely.
    p->setAutoFillBackground(opaque);
    return p;
}

// A filled rule of the header (the layout's rectangle shapes with a black pen).
class Vonal : public QWidget {
public:
    Vonal(QWidget *parent, int x, int y, int w, int h) : QWidget(parent) { setGeometry(x, y, w, h); }
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
};

// The points frame: a rounded rectangle without fill.
class KerekKeret : public QWidget {
public:
    KerekKeret(QWidget *parent, int x, int y, int w, int h) : QWidget(parent) { setGeometry(x, y, w, h); }
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(SzinbolQColor(0x77664D), 1));
        p.setBrush(Qt::NoBrush);
        // Moving the edges in by half a pixel puts the 1-pixel pen on pixel centres, so the
        // rounded frame stays sharp and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// The header logo: a warning road sign (red-rimmed triangle).
QPixmap logoKep(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The sign's scale s is the smaller side less 4 pixels. For the 65×63 logo s is 59, and the
    // centre sits s·0.08 below the middle.
    const qreal s = std::min(w, h) - 4;
    const QPointF c(w / 2.0, h / 2.0 + s * 0.08);
    QPainterPath tri;
    tri.moveTo(c.x(), c.y() - s * 0.5);
    tri.lineTo(c.x() + s * 0.5, c.y() + s * 0.4);
    tri.lineTo(c.x() - s * 0.5, c.y() + s * 0.4);
    tri.closeSubpath();
    p.setPen(QPen(QColor(0xCC, 0x10, 0x10), s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(c.x() - s * 0.045, c.y() - s * 0.22, s * 0.09, s * 0.36), 2, 2);
    p.drawEllipse(QPointF(c.x(), c.y() + s * 0.25), s * 0.05, s * 0.05);
    return pm;
}

QLabel *logo(QWidget *parent, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(logoKep(w, h));
    return l;
}

// The explanation box picture: a light yellow note with a thin frame, stretched to the box.
class MagyarazatDoboz : public QWidget {
public:
    explicit MagyarazatDoboz(QWidget *parent) : QWidget(parent) { setGeometry(parent->rect()); }
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x99, 0x99, 0x66), 1));
        p.setBrush(SzinbolQColor(0xB4F0F0));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// A picture stretched to the label's box.
void kepBeallitas(QLabel *l, const QPixmap &pm)
{
    // The picture is stretched to the label's current size without keeping its aspect. A null
    // picture stays null and clears the label.
    l->setPixmap(pm.isNull() ? pm : pm.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The explanation texts are 13 points of the layout's 96 dots per inch: 17 pixels, independent of the
// display's resolution. The control fills the box's inside (2 pixels of frame all round), so that three
// lines stand whole also in a substitute serif with a taller line pitch than the layout's font.
const int kMagyarazatPixel = 17;
const int kMagyarazatMinPixel = 10;

TJustifyRichEdit *magyarazatSzoveg(QWidget *box)
{
    auto *r = new TJustifyRichEdit(box);
    // The control leaves 2 pixels of frame on the top, left and bottom, and 4 on the right. For a
    // 428×73 box it is 422×69.
    r->setGeometry(2, 2, box->width() - 6, box->height() - 4);
    r->setFont(betu(kMagyarazatPixel, false));
    Justify(r);
    return r;
}

// Writes an explanation text. A text whose lines do not fit the control at the normal size is set a
// pixel smaller at a time until they do, so that its end is never cut off.
void magyarazatKiiras(TJustifyRichEdit *r, const QString &text)
{
    r->SetText(text);
    // The size drops one pixel at a time from 17 and stops at the first size where lines × line
    // spacing fit the height. The loop always ends at 10 pixels, even when the text still does not
    // fit.
    for (int pixel = kMagyarazatPixel;; --pixel) {
        const QFont f = betu(pixel, false);
        r->setFont(f);
        if (pixel <= kMagyarazatMinPixel
            || r->LineCount(r->width()) * QFontMetrics(f).lineSpacing() <= r->height())
            break;
    }
}
}

// ---- Creation -----------------------------------------------------------------------------------

TfrmAlapVizsga::TfrmAlapVizsga(QWidget *parent) : QDialog(parent)
{
    WindowHints::FullScreen(this);
    setObjectName(QStringLiteral("frmAlapVizsga"));
    // The layout below uses absolute positions for a 1024×768 window, so the size is fixed.
    setFixedSize(1024, 768);
    setAutoFillBackground(true);
    QPalette pal = palette();
    if (SzinBeall)
        pal.setColor(QPalette::Window, SzinBeall->GetHatterSzin());
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // Headers, rearmost first: explanation, review, normal.
    pnlMagyarazatFejlec = panel(this, 0, 0, 1024, 89, true);
    logo(pnlMagyarazatFejlec, 44, 9, 65, 63);
    new Vonal(pnlMagyarazatFejlec, 20, 81, 984, 4);
    new Vonal(pnlMagyarazatFejlec, 20, 86, 984, 2);
    pnlMgy1 = panel(pnlMagyarazatFejlec, 124, 4, 428, 73);
    pnlMgy2 = panel(pnlMagyarazatFejlec, 568, 4, 428, 73);
    for (QWidget *box : {pnlMgy1, pnlMgy2}) {
        new MagyarazatDoboz(box);
        // Mouse transparency instead of disabling keeps the explanation text from greying.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);   // the boxes take no input
    }

    pnlTallozo = panel(this, 0, 0, 1024, 89, true);
    logo(pnlTallozo, 44, 9, 65, 63);
    new Vonal(pnlTallozo, 16, 81, 984, 4);
    new Vonal(pnlTallozo, 16, 86, 984, 2);
    Label18 = cimke(pnlTallozo, QStringLiteral("A hibás válaszok áttekintése"), 138, 27, 27);

    pnlFejlec = panel(this, 0, 0, 1024, 89, true);
    imgLogo = logo(pnlFejlec, 44, 9, 65, 63);
    lblVizsgatargy = new QLabel(pnlFejlec);
    lblVizsgatargy->setFont(betu(21));
    lblVizsgatargy->setWordWrap(true);
    lblVizsgatargy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The layout's box is 50 high; the substitute font's lines are a little taller, so the box
    // grows to two full lines (subject and group) instead of cutting the second.
    lblVizsgatargy->setGeometry(138, 15, 369, std::max(50, 2 * QFontMetrics(betu(21)).lineSpacing() + 2));
    lblKategoria = new QLabel(pnlFejlec);
    lblKategoria->setFont(betu(21));
    lblKategoria->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblKategoria->setGeometry(138, 45, 273, 48);
    Label3 = cimke(pnlFejlec, QStringLiteral("Összes kérdés száma:"), 738, 15, 19);
    lblKerdesekSzama = new QLabel(pnlFejlec);
    lblKerdesekSzama->setFont(betu(19));
    lblKerdesekSzama->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblKerdesekSzama->setGeometry(920, 15, 49, Label3->height());
    Label1 = cimke(pnlFejlec, QStringLiteral("Megválaszolatlan kérdések száma:"), 631, 45, 19);
    lblHatralevoKerdesekSzama = new QLabel(pnlFejlec);
    lblHatralevoKerdesekSzama->setFont(betu(19));
    lblHatralevoKerdesekSzama->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblHatralevoKerdesekSzama->setGeometry(920, 45, 49, Label1->height());
    Label4 = cimke(pnlFejlec, QStringLiteral("Jelölendő válaszok száma:"), 467, 12, 19);
    Label4->hide();
    lblValaszokSzama = cimke(pnlFejlec, QString(), 688, 12, 19);
    lblValaszokSzama->hide();
    new Vonal(pnlFejlec, 20, 81, 984, 4);
    new Vonal(pnlFejlec, 20, 86, 984, 2);

    // Question number, points and text.
    pnlKerdesPontszammal = panel(this, 24, 115, 649, 110);
    lblSorszam = new QLabel(pnlKerdesPontszammal);
    lblSorszam->setFont(betu(17));
    lblSorszam->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblSorszam->setGeometry(0, 8, 23, QFontMetrics(betu(17)).height());
    Label5 = cimke(pnlKerdesPontszammal, QStringLiteral(". kérdés:"), 24, 8, 17);
    new KerekKeret(pnlKerdesPontszammal, 5, 32, 78, 33);
    lblPont = new QLabel(pnlKerdesPontszammal);
    lblPont->setFont(betu(15));
    lblPont->setAlignment(Qt::AlignCenter);
    lblPont->setGeometry(5, 32, 78, 33);
    pnlKerdes = panel(pnlKerdesPontszammal, 114, 8, 525, 97);
    // The question text takes no mouse input, so it cannot be selected or focused by a click.
    pnlKerdes->setAttribute(Qt::WA_TransparentForMouseEvents);
    redKerdes = new TJustifyRichEdit(pnlKerdes);
    redKerdes->setGeometry(pnlKerdes->rect());
    Justify(redKerdes);

    redMagyarazat1 = magyarazatSzoveg(pnlMgy1);
    redMagyarazat2 = magyarazatSzoveg(pnlMgy2);

    // Countdown and Next.
    pnlTovabb = panel(this, 720, 96, 201, 121);
    Label2 = cimke(pnlTovabb, QStringLiteral("Idő:"), 49, 10, 24);
    lblHatralevoIdo = new QLabel(pnlTovabb);
    lblHatralevoIdo->setFont(betu(24));
    lblHatralevoIdo->setGeometry(94, 10, 60, 22 + 6);
    lblHatralevoIdo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QPalette p = lblHatralevoIdo->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lblHatralevoIdo->setPalette(p);
    }
    // The Next picture and its caption share one rectangle. Both forward releases to eventFilter,
    // so a click on either is Next.
    btKihagyKep = new QLabel(pnlTovabb);
    btKihagyKep->setGeometry(13, 40, 176, 64);
    lblTovabb = new QLabel(QStringLiteral("Tovább"), pnlTovabb);
    lblTovabb->setFont(betu(29));
    lblTovabb->setAlignment(Qt::AlignCenter);
    lblTovabb->setGeometry(13, 40, 176, 64);

    // Back (review only).
    pnlMagyarazat = panel(this, 793, 88, 225, 145);
    imgHatra = new QLabel(pnlMagyarazat);
    imgHatra->setGeometry(104, 20, 98, 62);
    imgHatra->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9 = cimke(pnlMagyarazat, QStringLiteral("Vissza"), 50, 40, 17);
    pnlMagyarazat->hide();

    pnlCsatolas = panel(this, 0, 240, 257, 489);
    pnlValasz = panel(this, 272, 240, 737, 489);

    stopper = new QTimer(this);
    stopper->setInterval(1000);
    // Each tick runs through guarded, so an exception from a tick is handled there and does not
    // leave the event loop.
    connect(stopper, &QTimer::timeout, this, [this] { guarded([this] { stopperTimer(); }); });
    allapotTimer = new QTimer(this);
    allapotTimer->setInterval(1000);
    connect(allapotTimer, &QTimer::timeout, this, [this] { guarded([this] { allapotTimerTimer(); }); });
    // The state poll starts at construction, so a suspension is seen even before FormShow. The
    // countdown waits for FormShow.
    allapotTimer->start();

    // Scheme pictures and colours.
    if (SzinBeall) {
        kepBeallitas(btKihagyKep, SzinBeall->kep(TSzinBeallitas::Kihagy));
        imgHatra->setPixmap(SzinBeall->kep(TSzinBeallitas::Hatra));
        QPalette p = lblTovabb->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, SzinBeall->GetSzovegSzin());
        p.setColor(QPalette::Inactive, QPalette::WindowText, SzinBeall->GetSzovegSzin());
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        lblTovabb->setPalette(p);
    }

    // These three picture labels forward mouse releases to eventFilter for Next and Back.
    for (QWidget *w : {static_cast<QWidget *>(btKihagyKep), static_cast<QWidget *>(lblTovabb),
                       static_cast<QWidget *>(imgHatra)})
        w->installEventFilter(this);
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    // The window can take the keyboard focus itself.
    setFocusPolicy(Qt::StrongFocus);
}

TfrmAlapVizsga::~TfrmAlapVizsga()
{
    // The application-wide filter is removed here, so a destroyed screen no longer sees key
    // presses.
    qApp->removeEventFilter(this);
    if (frmAlapVizsga == this)
        frmAlapVizsga = nullptr;
}

void TfrmAlapVizsga::guarded(const std::function<void()> &f)
{
    ::guarded(this, f);
}

// ---- Loading ------------------------------------------------------------------------------------

void TfrmAlapVizsga::Betolt(TKerdesParameterek rec)
{
    Visszanezes = rec.Visszanezes;
    HangHallhato = rec.HangHallhato;
    MagyarazoMod = rec.MagyarazoMod;

    // In a review the Back panel replaces the Next panel.
    pnlMagyarazat->setVisible(Visszanezes);
    pnlTovabb->setVisible(!Visszanezes);

    // Both calls run before the answers and the attachment exist. They run again inside
    // ValaszokLetrehozasa and the derived SetCsatolasEnabled so the new parts get the state.
    SetValaszokEnabled(!Visszanezes);
    SetCsatolasEnabled(!Visszanezes);

    lblKategoria->setText(rec.KategoriaNev + QStringLiteral(" kategória"));
    // With a group name the subject label moves up 10 and the category down 8, so the subject can
    // take two lines.
    if (!rec.KerdescsoportNev.isEmpty()) {
        lblKategoria->move(lblKategoria->x(), lblKategoria->y() + 8);
        lblVizsgatargy->move(lblVizsgatargy->x(), lblVizsgatargy->y() - 10);
        lblVizsgatargy->setText(rec.VizsgatargyNev + QLatin1Char('\n') + rec.KerdescsoportNev);
    } else {
        lblVizsgatargy->setText(rec.VizsgatargyNev);
    }

    // Szelesseg must be set before AlignValaszok, which places the answer panel by this width.
    Szelesseg = rec.Szelesseg;
    SetKerdesSzoveg(rec.KerdesSzoveg);

    // LoadCsatolasok may throw (media screens). Betoltve then stays false, and FormShow closes the
    // screen at once.
    LoadCsatolasok(rec.Csatolasok);
    AlignCsatolasok();

    ValaszokLetrehozasa(rec.Valaszok);
    AlignValaszok();

    lblSorszam->setText(QString::number(rec.Sorszam));
    // HelyesekSzama is only known after ValaszokLetrehozasa has counted the correct answers, so
    // this text is set after it.
    lblValaszokSzama->setText(QString::number(HelyesekSzama));
    lblHatralevoKerdesekSzama->setText(QString::number(rec.HatralevoKerdesekSzama) + QStringLiteral(" db"));
    lblKerdesekSzama->setText(QString::number(rec.KerdesekSzama) + QStringLiteral(" db"));
    lblPont->setText(QString::number(rec.MaxPont) + QStringLiteral(" pont"));

    // The limit is given as a fraction of a day, and 86 400 000 is the number of milliseconds per
    // day. Example: 0.000694444 gives 60 000 ms, shown as "01:00".
    Idokorlat = std::llround(rec.Idokorlat * 86400000.0);
    if (!MagyarazoMod) {
        lblHatralevoIdo->setText(IdoFormatum(Idokorlat));
    } else {
        lblHatralevoIdo->hide();
        Label2->hide();
    }

    MagyarazatSzoveg1 = rec.MagyarazatSzoveg1;
    MagyarazatSzoveg2 = rec.MagyarazatSzoveg2;

    // A review opens the explanation view at once. If there is no explanation, btMagyarazatClick
    // raises the review header instead.
    if (Visszanezes)
        btMagyarazatClick();

    // Set last, so it is true only when every step of the loading above succeeded.
    Betoltve = true;
}

void TfrmAlapVizsga::SetKerdesSzoveg(const QString &text)
{
    QFont f(kBetu, 13);
    f.setBold(true);
    redKerdes->setFont(f);
    redKerdes->SetText(text);
}

void TfrmAlapVizsga::ValaszokLetrehozasa(const QList<TValaszok> &valaszok)
{
    // Both counters restart, so a question's answers are counted once. JeloltekSzama already
    // includes the answers handed in as marked.
    HelyesekSzama = 0;
    JeloltekSzama = 0;
    for (int i = 0; i < valaszok.size(); ++i) {
        const TValaszok &v = valaszok[i];
        auto *p = new TValaszPanel(pnlValasz);
        // Letters run from 'A' by the answer's index: the third answer gets "C".
        p->SetValasz(QString(QChar(char16_t(u'A' + i))));
        p->SetSzoveg(v.Szoveg);
        // A click on an answer runs valaszClick through guarded after the panel has marked itself.
        p->OnKepClick = [this](TValaszPanel *sender) { guarded([this, sender] { valaszClick(sender); }); };
        p->SetChecked(v.Jelolt);
        p->resize(p->width(), 84);
        // A review shows each correct answer with a check and each marked wrong answer with an X.
        // An unmarked wrong answer gets no mark.
        if (Visszanezes) {
            if (v.Helyes)
                p->SetJeloles(tjTrue);
            else if (v.Jelolt)
                p->SetJeloles(tjFalse);
        }
        if (v.Helyes)
            ++HelyesekSzama;
        if (v.Jelolt)
            ++JeloltekSzama;
        p->show();
        ValaszPanelek.append(p);
    }
    SetValaszokEnabled(!Visszanezes);
}

void TfrmAlapVizsga::SetValaszokEnabled(bool value)
{
    // A suspension blocks the answers even when the caller asks to enable them.
    const bool enabled = value && !Felfuggesztve;
    // Input is blocked on the panel rather than by disabling it: a disabled parent would grey its
    // answers, while a review keeps their look. Only the suspended state greys them.
    pnlValasz->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled || m_leaving || Megvalaszolt);
    for (TValaszPanel *p : std::as_const(ValaszPanelek))
        p->SetEnabled(!Felfuggesztve);
}

void TfrmAlapVizsga::SetCsatolasEnabled(bool value) { pnlCsatolas->setEnabled(value && !Felfuggesztve); }
void TfrmAlapVizsga::LoadCsatolasok(const QList<QByteArray> &) {}
void TfrmAlapVizsga::AlignCsatolasok() {}
void TfrmAlapVizsga::FreeCsatolasok() {}

void TfrmAlapVizsga::AlignValaszok()
{
    // The panel ends 60 pixels before the right edge. With Szelesseg 737 it starts at x 227.
    pnlValasz->setGeometry(1024 - (Szelesseg + 60), pnlValasz->y(), Szelesseg, pnlValasz->height());
    ValaszokElhelyezese();
}

void TfrmAlapVizsga::ValaszokElhelyezese()
{
    const int n = ValaszPanelek.size();
    if (n == 0)
        return;   // nothing to lay out (and nothing to divide by)
    int m = 0;
    // Top and bottom margins shrink as answers are added. Example: 3 answers in 489 pixels give m
    // 40, slot (489 − 80) / 3 = 136, and 84-high panels at y 66, 202 and 338.
    switch (n) {
    case 2: m = 80; break;
    case 3: m = 40; break;
    case 4: m = 20; break;
    default: m = 0; break;   // 5, and the counts the layout does not provide for
    }
    const int slot = (pnlValasz->height() - 2 * m) / n;
    for (int i = 0; i < n; ++i) {
        TValaszPanel *p = ValaszPanelek[i];
        p->setGeometry(0, i * slot + m + (slot - p->height()) / 2, pnlValasz->width(), p->height());
    }
}

void TfrmAlapVizsga::fejlecSorrend(QWidget *elol)
{
    // Raising the chosen header brings it in front of the other two headers.
    elol->raise();
    // The panels below the headers stay in front of them where they touch.
    pnlTovabb->raise();
    pnlMagyarazat->raise();
}

void TfrmAlapVizsga::btMagyarazatClick()
{
    // The flag flips on every call, so F1 in explanation mode toggles the view on and off.
    MagyarazatLathato = !MagyarazatLathato;
    // The controls are null after FormClose, so the texts are written only while they exist.
    if (redMagyarazat1)
        magyarazatKiiras(redMagyarazat1, MagyarazatSzoveg1);
    if (redMagyarazat2)
        magyarazatKiiras(redMagyarazat2, MagyarazatSzoveg2);
    // Each box is shown only when its text is not empty. The header they sit on decides whether
    // they are seen.
    pnlMgy1->setVisible(!MagyarazatSzoveg1.isEmpty());
    pnlMgy2->setVisible(!MagyarazatSzoveg2.isEmpty());

    bool lathato = false;
    if (MagyarazatLathato && (!MagyarazatSzoveg1.isEmpty() || !MagyarazatSzoveg2.isEmpty())) {
        // Outside explanation mode only the first box is shown.
        if (!MagyarazoMod)
            pnlMgy2->hide();
        fejlecSorrend(pnlMagyarazatFejlec);
        lathato = true;
    } else {
        pnlMagyarazatFejlec->lower();
    }
    // A review never falls back to the normal header: without a visible explanation it shows the
    // review header and clears the flag, so the next call toggles from hidden again.
    if (Visszanezes && !lathato) {
        MagyarazatLathato = false;
        fejlecSorrend(pnlTallozo);
    }
}

// ---- Showing and closing ------------------------------------------------------------------------

void TfrmAlapVizsga::ShowModal()
{
    // A screen requested while the application is ending is never shown, and its closing steps do
    // not run.
    if (TApplication::terminating())
        return;
    setWindowModality(Qt::ApplicationModal);
    if (QScreen *s = screen())
        move(s->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    // FormShow may already call Bezar, for example when loading failed. m_leaving is then set and
    // the nested loop is skipped, because nothing would be left to exit it.
    guarded([this] { FormShow(); });
    if (!m_leaving && !TApplication::terminating()) {
        QEventLoop loop;
        m_loop = &loop;
        // Bezar ends this loop through m_loop. The pointer is cleared afterwards, so a later Bezar
        // does not touch a finished loop.
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    // Every way out of the loop gets the same state: leaving, both timers stopped and the window
    // hidden before the closing steps run.
    m_leaving = true;
    stopper->stop();
    allapotTimer->stop();
    hide();
    if (TApplication::terminating())
        return;
    // FormCloseQuery runs before FormClose: the derived screens stop their media while the
    // question's parts still exist.
    guarded([this] { FormCloseQuery(); });
    guarded([this] { FormClose(); });
}

void TfrmAlapVizsga::Bezar()
{
    m_leaving = true;
    stopper->stop();
    allapotTimer->stop();
    pnlValasz->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (m_loop)
        m_loop->exit(0);
}

void TfrmAlapVizsga::FormShow()
{
    auto &s = svc();
    // The question start is logged only outside a review.
    if (!Visszanezes)
        s.KerdesKezd(s.AktVntPk());
    if (Betoltve) {
        // The countdown starts here, not at Betolt, so the time taken by loading and showing is
        // not counted.
        Kezdes = Clock::instance().elapsedMs();
        if (!MagyarazoMod)
            stopper->start();
    } else {
        Bezar();
    }
}

void TfrmAlapVizsga::FormClose()
{
    // Runs at most once, however many times it is called.
    if (m_closed)
        return;
    m_closed = true;
    // Each control is set to null after it is deleted. btMagyarazatClick checks these pointers, so
    // a later call finds them null.
    delete redKerdes;
    redKerdes = nullptr;
    delete redMagyarazat1;
    redMagyarazat1 = nullptr;
    delete redMagyarazat2;
    redMagyarazat2 = nullptr;
    FreeCsatolasok();
    // The answer panels are deleted and the list emptied, so ValaszokElhelyezese later finds
    // nothing to lay out.
    qDeleteAll(ValaszPanelek);
    ValaszPanelek.clear();
}

void TfrmAlapVizsga::closeEvent(QCloseEvent *e)
{
    // Only the screen's own steps close it (Next, time-out, supervisor, Alt+X).
    e->ignore();
}

void TfrmAlapVizsga::keyPressEvent(QKeyEvent *e)
{
    // No built-in Esc = reject: Esc is Next, and only while Next takes input.
    e->accept();
}

// ---- Time ---------------------------------------------------------------------------------------

int TfrmAlapVizsga::EltoltottMasodperc() const
{
    // Whole seconds since the start, rounded down: 2 999 ms gives 2.
    return int((Clock::instance().elapsedMs() - Kezdes) / 1000);
}

QString TfrmAlapVizsga::IdoFormatum(qint64 ms)
{
    // A zero or negative remaining time is shown as "00:00".
    if (ms <= 0)
        return QStringLiteral("00:00");
    const qint64 s = ms / 1000;
    // Example: 90 500 ms gives 90 s and the text "01:30".
    return QStringLiteral("%1:%2").arg((s / 60) % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void TfrmAlapVizsga::stopperTimer()
{
    if (MagyarazoMod || m_leaving)
        return;
    // Eltelt keeps the last measured elapsed time. SetFut and the Alt+X step use it to resume the
    // count from there.
    Eltelt = Clock::instance().elapsedMs() - Kezdes;
    if (Eltelt >= Idokorlat) {
        if (!Visszanezes)
            svc().KerdesBefejez(svc().AktVntPk());
        // A time-out passes the timer as sender. It matches no button, so no pressed picture is
        // shown and there is no 300 ms pause.
        btKihagyClick(stopper);
    } else {
        lblHatralevoIdo->setText(IdoFormatum(Idokorlat - Eltelt));
    }
}

// ---- Answers ------------------------------------------------------------------------------------

void TfrmAlapVizsga::valaszClick(TValaszPanel *sender)
{
    // Once the question is decided or being left, late clicks and keys change nothing.
    if (!sender || m_leaving || Megvalaszolt)
        return;
    // A panel that did not become marked is ignored. Only a new mark is counted and logged.
    if (!sender->Checked())
        return;
    ++JeloltekSzama;
    ValaszRogzites(sender);
    // The question is decided when the marked answers reach the number of correct answers.
    // Example: with two correct answers the first mark is only logged and the second ends the
    // question.
    if (JeloltekSzama == HelyesekSzama) {
        Megvalaszolt = true;
        // Only the picture: keys are ignored from now on, while "Tovább" keeps its look.
        tovabbKepBeallitas(false, false);
        pnlValasz->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        svc().KerdesBefejez(svc().AktVntPk());
        // The pause lasts the configured number of milliseconds, or 1000 without a configuration.
        // Nothing is handled during it, then Next runs as if clicked.
        svc().Szunet(this, Konstansok ? Konstansok->Szam() : 1000);
        btKihagyClick(sender);
    }
}

void TfrmAlapVizsga::ValaszRogzites(TValaszPanel *sender)
{
    const QString v = sender->GetValasz();
    // The letter's code minus 64 gives the answer's number: "A" is 1 and "C" is 3. An empty letter
    // gives 0.
    const int valasz = v.isEmpty() ? 0 : v.at(0).unicode() - 64;
    svc().ModositVizsganaplotetel(svc().AktVntPk(), EltoltottMasodperc(), valasz);
}

void TfrmAlapVizsga::btKihagyClick(QObject *sender)
{
    // Next runs once per showing; a time-out, a key or a click coming later returns here.
    if (m_leaving)
        return;   // Next runs once per showing
    // From here on the screen is leaving: the timers stop so that no time-out or poll runs again.
    m_leaving = true;
    stopper->stop();
    allapotTimer->stop();
    pnlValasz->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    auto &s = svc();
    // Leaving writes the elapsed seconds with answer 0, except in a review or in explanation mode.
    if (!Visszanezes && !MagyarazoMod)
        s.ModositVizsganaplotetel(s.AktVntPk(), EltoltottMasodperc(), 0);
    // Only a click on the picture, the caption or Back shows the pressed picture and pauses 300
    // ms. Esc and time-out close without it.
    if (sender == btKihagyKep || sender == lblTovabb || sender == imgHatra) {
        if (SzinBeall) {
            if (sender == imgHatra)
                imgHatra->setPixmap(SzinBeall->kep(TSzinBeallitas::HatraLe));
            else
                kepBeallitas(btKihagyKep, SzinBeall->kep(TSzinBeallitas::KihagyLe));
        }
        s.Szunet(this, 300);
    }
    // The background is brought forward only after a real question, not after a review.
    if (!Visszanezes)
        s.HatterElore();
    // Bezar stops the timers again and ends the nested loop in ShowModal.
    Bezar();
}

// ---- Suspend and resume -------------------------------------------------------------------------

bool TfrmAlapVizsga::KihagyEnabled() const { return m_kihagyEnabled; }

void TfrmAlapVizsga::tovabbKepBeallitas(bool enabled, bool feliratIs)
{
    // The picture keeps its look; only its input follows the state.
    m_kihagyEnabled = enabled;
    // Input is turned off by mouse transparency, which does not grey the picture. The caption is
    // disabled only when feliratIs is true.
    btKihagyKep->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    if (feliratIs)
        lblTovabb->setEnabled(enabled);
}

void TfrmAlapVizsga::SetFut(bool value)
{
    // A suspend or resume that arrives after the screen started leaving is ignored, so it cannot
    // restart the countdown.
    if (m_leaving)
        return;
    Felfuggesztve = !value;
    if (value) {
        stopper->start();
        // Kezdes moves forward by the suspended time. The countdown goes on from the last measured
        // Eltelt instead of counting the pause.
        Kezdes = Clock::instance().elapsedMs() - Eltelt;
    } else {
        stopper->stop();
    }
    tovabbKepBeallitas(value);
    // Both calls pass !Visszanezes, and the suspended state is applied inside them: answers and
    // attachment are disabled together with Next.
    SetValaszokEnabled(!Visszanezes);
    SetCsatolasEnabled(!Visszanezes);
}

void TfrmAlapVizsga::allapotTimerTimer()
{
    if (m_leaving)
        return;
    auto &s = svc();
    const int allapot = s.GetVizsgazoAllapot(s.GetAktVizsgazo());
    switch (allapot) {
    // State 7 only resumes a screen that is suspended. State 12 suspends it on every poll that
    // returns it.
    case 7:
        if (Felfuggesztve)
            SetFut(true);
        break;
    case 12:
        SetFut(false);
        break;
    case 13:
    case 14: {
        // The poll stops before the message is shown, so no second tick can run this branch again
        // while the message waits.
        allapotTimer->stop();
        if (!s.VanFutas()) {
            // A review outside a run has no header or candidate of a run to write: it only closes.
            Bezar();
            break;
        }
        // Example: state 13 shows message 92, and any other state that gets here shows 93.
        ShowMagyarazat(Konstansok ? Konstansok->Szoveg(allapot == 13 ? 92 : 93) : QString());
        // If the application ended while the message was up, nothing more is written and the
        // screen is not closed.
        if (TApplication::terminating())
            return;
        const int vfej = s.AktVfejPk();
        s.VizsganaplotBefejez(vfej);
        if (allapot == 13) {
            s.VizsganaplofejEsemeny(vfej, kLeallitasEsemeny);
        } else {
            const int uj = s.VizsganaplotMasol(vfej);
            // A new record's sheet is generated only when the copy returned a positive key.
            if (uj > 0)
                s.VizsgafejKvazitesztlapGeneralas(uj, 0);
        }
        Bezar();
        break;
    }
    default:
        break;
    }
}

// ---- Keys and clicks ----------------------------------------------------------------------------

bool TfrmAlapVizsga::FormKeyDown(QKeyEvent *key)
{
    // Keys do nothing while Next is disabled (suspension or a decided question) or while the
    // screen is leaving. The derived screens get false and handle the key in their own way.
    if (m_leaving || !KihagyEnabled())
        return false;
    const int k = key->key();
    if (k == Qt::Key_X && (key->modifiers() & Qt::AltModifier)) {
        // Both timers stop while the confirmation is open, so no time-out or state change runs
        // during it.
        stopper->stop();
        allapotTimer->stop();
        auto &s = svc();
        const int valasz = Megerosites(Konstansok ? Konstansok->Szoveg(123) : QString());
        if (TApplication::terminating())
            return true;
        // A run's log is closed and the candidate is set to finished only when the answer is 1 and
        // a run exists. Outside a run the screen just closes.
        if (valasz == 1) {
            if (s.VanFutas()) {
                s.VizsganaplotBefejez(s.AktVfejPk());
                s.SetAllapotBefejezett(s.GetAktVizsgazo(), 0);
            }
            Bezar();
        } else {
            stopper->start();
            // On any other answer the countdown resumes from the last measured Eltelt, so time
            // spent on the question box is not counted.
            Kezdes = Clock::instance().elapsedMs() - Eltelt;
            allapotTimer->start();
        }
        return true;
    }
    if (k == Qt::Key_Escape) {
        btKihagyClick(this);
        return true;
    }
    // Keys A to E select answers 1 to 5, outside a review. A letter with no answer, or with an
    // answer that is already marked, is still used, so it does nothing more.
    if (k >= Qt::Key_A && k <= Qt::Key_E && !Visszanezes) {
        const int i = k - Qt::Key_A;
        if (i < ValaszPanelek.size() && !ValaszPanelek[i]->Checked())
            ValaszPanelek[i]->KepClick();   // exactly as a click: marked, repainted, then valaszClick
        return true;
    }
    if (k == Qt::Key_F1 && !Visszanezes && MagyarazoMod) {
        btMagyarazatClick();
        return true;
    }
    return false;
}

bool TfrmAlapVizsga::eventFilter(QObject *o, QEvent *e)
{
    // The filter is installed on the application, so it sees key presses meant for any widget.
    // Only widgets inside this screen's window are passed to FormKeyDown, so other windows keep
    // their keys.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this) {
        bool used = false;
        guarded([&] { used = FormKeyDown(static_cast<QKeyEvent *>(e)); });
        if (used)
            return true;
    } else if (e->type() == QEvent::MouseButtonRelease && (o == btKihagyKep || o == lblTovabb || o == imgHatra)) {
        auto *me = static_cast<QMouseEvent *>(e);
        auto *w = static_cast<QWidget *>(o);
        // Back always takes a click. The Next picture and caption take one only while Next is
        // enabled.
        const bool takes = (o == imgHatra) || KihagyEnabled();
        // The release must be the left button and inside the label. A press that is dragged off
        // the label and released outside does nothing.
        if (me->button() == Qt::LeftButton && takes && w->rect().contains(me->position().toPoint())) {
            guarded([&] { btKihagyClick(o); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
