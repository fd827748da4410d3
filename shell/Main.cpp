/*
 * Builds the main window: a menu bar whose entries follow the user's right, a fixed client area
 * with a painted background, a logo, titles, and a three-panel status bar with a one-second clock.
 * Creation shrinks the two title labels and reads the captions and the right. The first activation
 * grows the labels in paused steps, and closing logs out and then shrinks them back. Menu commands
 * open other windows modally, start practice after generating sheets for waiting assignments, or
 * import a question bank while the menus are disabled. Each command and timer handler runs inside
 * guarded.
 */
#include "shell/Main.h"

#include "admin/EredmenylapTallozo.h"
#include "admin/FelhasznaloAdatlap.h"
#include "admin/GyakorloParameterAdatlap.h"
#include "admin/Osszerendeles.h"
#include "admin/VizsgazoAdatok.h"
#include "admin/VizsgazoMonitor.h"
#include "data/AdatModul.h"
#include "data/KerdescsoportTallozo.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "data/Utility.h"
#include "engine/run/Kvazitesztlap.h"
#include "engine/run/VizsgaForm.h"
#include "import/Import.h"
#include "import/SzukitettKerdesbankAdatlap.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/LookAndLanguage.h"
#include "platform/Modalis.h"
#include "platform/WindowHints.h"
#include "printing/TesztlapNyomtatasAdatlap.h"
#include "shell/Cimek.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

TfrmMain *frmMain = nullptr;
// This is the length of each animation step in milliseconds, shared by the grow and shrink loops.
int TfrmMain::AnimacioSzunetMs = 12;

namespace {

constexpr int KliensSzelesseg = 688;
constexpr int KliensMagassag = 434;

// The value is laid out with blue in the high byte and red in the low byte, and SzinbolQColor
// converts it.
QColor szin(quint32 bbggrr) { return SzinbolQColor(bbggrr); }

QFont timesFont(int pixel, bool bold) { return Fonts::Pixel(Fonts::TimesNewRoman, pixel, bold); }

QLabel *felirat(QWidget *parent, const char *nev, const QString &szoveg, const QRect &hely, const QFont &font,
                quint32 bbggrr, Qt::Alignment igazitas)
{
    auto *l = new QLabel(szoveg, parent);
    l->setObjectName(QString::fromLatin1(nev));
    l->setGeometry(hely);
    l->setFont(font);
    l->setAlignment(igazitas);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, szin(bbggrr));
    l->setPalette(p);
    // The label lets the painted background show through around its text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// The window's background: pale grey with a light curved sweep.
QPixmap hatterKep()
{
    QPixmap kep(619, 349);
    QPainter p(&kep);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient alap(0, 0, 0, kep.height());
    alap.setColorAt(0.0, QColor(0xEE, 0xEF, 0xF1));
    alap.setColorAt(1.0, QColor(0xD9, 0xDB, 0xDF));
    p.fillRect(kep.rect(), alap);

    QPainterPath ives;
    ives.moveTo(-20, 250);
    ives.cubicTo(150, 120, 380, 330, 640, 140);
    ives.lineTo(640, 200);
    ives.cubicTo(380, 380, 160, 190, -20, 320);
    ives.closeSubpath();
    QLinearGradient feny(0, 140, 0, 330);
    feny.setColorAt(0.0, QColor(255, 255, 255, 200));
    feny.setColorAt(1.0, QColor(255, 255, 255, 40));
    p.fillPath(ives, feny);

    QPainterPath vekony;
    vekony.moveTo(-20, 210);
    vekony.cubicTo(170, 90, 400, 290, 640, 100);
    p.setPen(QPen(QColor(255, 255, 255, 170), 3));
    p.drawPath(vekony);
    return kep;
}

// The issuer's small logo.
QPixmap logoKep()
{
    QPixmap kep(56, 58);
    kep.fill(Qt::transparent);
    QPainter p(&kep);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pajzs;
    pajzs.moveTo(4, 4);
    pajzs.lineTo(52, 4);
    pajzs.lineTo(52, 30);
    pajzs.quadTo(52, 48, 28, 56);
    pajzs.quadTo(4, 48, 4, 30);
    pajzs.closeSubpath();
    p.fillPath(pajzs, szin(0x00660000));
    p.setPen(QPen(szin(0x0095635E), 3));
    p.drawPath(pajzs);
    p.setPen(Qt::white);
    p.setFont(timesFont(36, true));
    p.drawText(QRect(4, 2, 48, 46), Qt::AlignCenter, QStringLiteral("Z"));
    return kep;
}

// The locale's long time format without the time zone, which the clock does not show.
QString idoFormatum()
{
    const QString f = LookAndLanguage::Helyi().timeFormat(QLocale::LongFormat);
    QString out;
    bool idezetben = false;
    for (QChar c : f) {
        if (c == QLatin1Char('\''))
            idezetben = !idezetben;
        if (!idezetben && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}

// Makes one step last about AnimacioSzunetMs in total. Time spent processing events counts toward
// it, so if events take 20 ms of a 12 ms step, there is no sleep at all.
void pihen(bool esemenyekkel)
{
    QElapsedTimer t;
    t.start();
    if (esemenyekkel)
        QCoreApplication::processEvents();
    const qint64 maradt = TfrmMain::AnimacioSzunetMs - t.elapsed();
    if (maradt > 0)
        QThread::msleep(quint64(maradt));
}

// Disables menu entries for the time of an import and gives them back the state the user's right
// gives them on every path out, so that the window stays usable ("&Kilépés" is among them) even
// after an exception.
class MenuTiltas {
public:
    // Disables the given actions immediately. The destructor re-enables them through
    // MenukEngedelyezese with the right captured here, so an exception during the import cannot
    // leave them disabled.
    MenuTiltas(TfrmMain *ablak, int jog, std::initializer_list<QAction *> menuk) : m_ablak(ablak), m_jog(jog)
    {
        for (QAction *a : menuk)
            a->setEnabled(false);
    }
    ~MenuTiltas() { m_ablak->MenukEngedelyezese(m_jog); }
private:
    TfrmMain *m_ablak;
    int m_jog;
};

}   // namespace

TfrmMain::TfrmMain(QWidget *parent) : QDialog(parent)
{
    WindowHints::TitleOnly(this);
    frmMain = this;
    setObjectName("frmMain");
    setCursor(Qt::ArrowCursor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The fixed-size constraint sizes the dialog to the menu bar plus the 688×434 client area.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // ---- Menu ----
    MainMenu1 = new QMenuBar(this);
    // A non-native bar keeps the menu inside the window, above the client area.
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);

    m_rendszerfunkciok = MainMenu1->addMenu(QStringLiteral("&Rendszerfunkciók"));
    Rendszerfunkciok = m_rendszerfunkciok->menuAction();
    // The system-functions menu stays hidden whatever the right. Enabling it later does not make
    // it visible.
    Rendszerfunkciok->setVisible(false);
    Dolgozk1 = m_rendszerfunkciok->addAction(QStringLiteral("&Dolgozók"));

    m_torzsadatok = MainMenu1->addMenu(QStringLiteral("&Törzsadatok"));
    rzsadatok1 = m_torzsadatok->menuAction();
    Vizsgazokadatai = m_torzsadatok->addAction(QStringLiteral("Gyakorlók adatai"));
    Vizsgazokadatai->setVisible(false);
    Kerdesbankfrissitese = m_torzsadatok->addAction(QStringLiteral("&Kérdésbank frissítése"));
    Szktettkrdsbank1 = m_torzsadatok->addAction(QStringLiteral("&Szűkített kérdésbankok"));

    m_vizsga = MainMenu1->addMenu(QStringLiteral("Gyakorlás"));
    Vizsga = m_vizsga->menuAction();
    GpekVizsgzkGyakorlksszerendelse1 = m_vizsga->addAction(QStringLiteral("Gép-Gyakorló összerendelés"));
    GpekVizsgzkGyakorlksszerendelse1->setVisible(false);
    m_gyakorlasInditas = m_vizsga->addMenu(QStringLiteral("Gyakorlás indítása"));
    GyakorlasVizsgainditas = m_gyakorlasInditas->menuAction();
    Vizsgatrgygyakorls1 = m_gyakorlasInditas->addAction(QStringLiteral("Vizsgatárgy gyakorlás"));
    Krdscsoportgyakorls1 = m_gyakorlasInditas->addAction(QStringLiteral("Kérdéscsoport gyakorlás"));
    Monitor = m_vizsga->addAction(QStringLiteral("&Monitor"));
    Monitor->setVisible(false);
    Vizsgajegyzokonyveredmenylapnyomtatasa = m_vizsga->addAction(QStringLiteral("Eredménylapok megtekintése"));

    Kilepes = MainMenu1->addAction(QStringLiteral("&Kilépés"));

    auto kot = [this](QAction *a, void (TfrmMain::*parancs)()) {
        // Every menu command runs its member function inside guarded, captured by member pointer.
        connect(a, &QAction::triggered, this, [this, parancs] { guarded(this, [&] { (this->*parancs)(); }); });
    };
    kot(Dolgozk1, &TfrmMain::Dolgozk1Click);
    kot(Vizsgazokadatai, &TfrmMain::VizsgazokadataiClick);
    kot(Kerdesbankfrissitese, &TfrmMain::KerdesbankfrissiteseClick);
    kot(Szktettkrdsbank1, &TfrmMain::Szktettkrdsbank1Click);
    kot(GpekVizsgzkGyakorlksszerendelse1, &TfrmMain::GpekVizsgzkGyakorlksszerendelse1Click);
    kot(Vizsgatrgygyakorls1, &TfrmMain::Vizsgatrgygyakorls1Click);
    kot(Krdscsoportgyakorls1, &TfrmMain::Krdscsoportgyakorls1Click);
    kot(Monitor, &TfrmMain::MonitorClick);
    kot(Vizsgajegyzokonyveredmenylapnyomtatasa, &TfrmMain::VizsgajegyzokonyveredmenylapnyomtatasaClick);
    kot(Kilepes, &TfrmMain::KilepesClick);

    // ---- Client area ----
    Kliens = new QWidget(this);
    Kliens->setFixedSize(KliensSzelesseg, KliensMagassag);
    layout->addWidget(Kliens);

    sbUzenet = new QStatusBar(Kliens);
    sbUzenet->setObjectName("sbUzenet");
    sbUzenet->setSizeGripEnabled(false);
    sbUzenet->setGeometry(0, KliensMagassag - 19, KliensSzelesseg, 19);
    // The first two panels hold 250 pixels of text each. The third takes the remaining width and
    // shows the clock, centred.
    for (int i = 0; i < 3; ++i) {
        sbPanel[i] = new QLabel(sbUzenet);
        sbPanel[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        sbPanel[i]->setContentsMargins(3, 0, 3, 0);
        if (i < 2) {
            sbPanel[i]->setFixedWidth(250);
            sbUzenet->addWidget(sbPanel[i]);
        } else {
            sbPanel[i]->setMinimumWidth(30);
            sbPanel[i]->setAlignment(Qt::AlignCenter);
            sbUzenet->addWidget(sbPanel[i], 1);
        }
    }

    Image1 = new QLabel(Kliens);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, KliensSzelesseg, KliensMagassag - 19);
    Image1->setScaledContents(true);
    Image1->setPixmap(hatterKep());

    Image2 = new QLabel(Kliens);
    Image2->setObjectName("Image2");
    Image2->setGeometry(480, 5, 28, 29);
    Image2->setScaledContents(true);
    Image2->setPixmap(Logo());

    Label1 = felirat(Kliens, "Label1", QStringLiteral("Zorva Szoftverház"), QRect(512, 8, 176, 19),
                     timesFont(16, true), 0x00660000, Qt::AlignLeft | Qt::AlignVCenter);
    Label2 = felirat(Kliens, "Label2", QStringLiteral("www.zorva.example"), QRect(544, 26, 144, 16),
                     timesFont(13, false), 0x00660000, Qt::AlignLeft | Qt::AlignVCenter);

    QFont cim = timesFont(16, true);
    Label6 = felirat(Kliens, "Label6", QStringLiteral("Zorva"), QRect(0, 8, KliensSzelesseg, 209), cim, 0x0095635E,
                     Qt::AlignHCenter | Qt::AlignBottom);
    Label7 = felirat(Kliens, "Label7", QStringLiteral("egyéni pelvanos"), QRect(0, 200, KliensSzelesseg, 153), cim,
                     0x00660000, Qt::AlignHCenter | Qt::AlignTop);
    lbVerzio = felirat(Kliens, "lbVerzio", QString(), QRect(0, 265, KliensSzelesseg, 22), timesFont(19, true),
                       0x00660000, Qt::AlignHCenter | Qt::AlignVCenter);

    Shape1 = new QWidget(Kliens);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(96, 352, 481, 2);
    Shape1->setAutoFillBackground(true);
    QPalette vonal = Shape1->palette();
    vonal.setColor(QPalette::Window, szin(0x00660000));
    Shape1->setPalette(vonal);

    Label3 = felirat(Kliens, "Label3", QStringLiteral("Gyakorlóprogram a számítógépes elméleti járművezetői vizsgához"),
                     QRect(0, 361, KliensSzelesseg, 18), timesFont(16, true), 0x00660000, Qt::AlignCenter);
    Label4 = felirat(Kliens, "Label4",
                     QStringLiteral("Minden jog fenntartva. A program engedély nélküli másolása és terjesztése tilos."),
                     QRect(0, 379, KliensSzelesseg, 14), timesFont(11, false), 0x00660000, Qt::AlignCenter);
    // The background label is created after the status bar and would otherwise cover it, so the
    // status bar is raised back on top.
    sbUzenet->raise();

    // ---- Timers ----
    Ido = new QTimer(this);
    Ido->setInterval(1000);
    connect(Ido, &QTimer::timeout, this, [this] { guarded(this, [this] { IdoTimer(); }); });
    Ido->start();
    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded(this, [this] { Timer1Timer(); }); });

    // The file chooser is a replaceable function; the import calls it rather than opening a dialog
    // itself.
    FajlValaszto = &TfrmMain::BankFajlValasztas;

    FormCreate();
}

QPixmap TfrmMain::Logo() { return logoKep(); }

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

QString TfrmMain::VerzioSzoveg(const QString &programCim)
{
    // Everything after the last lower-case "v"; the whole title when it has none.
    return QStringLiteral("Verzió: ") + programCim.mid(programCim.lastIndexOf(QLatin1Char('v')) + 1);
}

void TfrmMain::FormCreate()
{
    QFont f6 = Label6->font();
    // The labels start tiny. FormActivate grows them to their display size, and FormClose shrinks
    // them back to these same sizes.
    f6.setPointSize(3);
    Label6->setFont(f6);
    QFont f7 = Label7->font();
    f7.setPointSize(1);
    Label7->setFont(f7);

    // Message 121 is the program title. It becomes the caption and the source of the version line.
    const QString cim = Konstansok->Szoveg(121);
    lbVerzio->setText(VerzioSzoveg(cim));
    setWindowTitle(cim);

    Vizsgazokadatai->setText(Konstansok->Szoveg(107));
    Vizsga->setText(Konstansok->Szoveg(108));
    GpekVizsgzkGyakorlksszerendelse1->setText(Konstansok->Szoveg(109));
    GyakorlasVizsgainditas->setText(Konstansok->Szoveg(110));
    Vizsgajegyzokonyveredmenylapnyomtatasa->setText(Konstansok->Szoveg(111));

    // m_jog stays −1 if reading the right fails, and MenuTiltas later restores the menus from this
    // value.
    m_jog = -1;
    try {
        m_jog = DM->FelhasznaloJogosultsag(DM->GetAktFelhasznalo());
    } catch (const std::exception &e) {
        // The window is still created; only "&Kilépés" is offered.
        MenukEngedelyezese(-1);
        TApplication::handleException(this, e);
        return;
    }
    // A successful read enables menus by role. An exception leaves only "&Kilépés" usable and
    // skips the status text.
    MenukEngedelyezese(m_jog);
    sbPanel[0]->setText(QStringLiteral("Felhasználó: Egyéni felhasználó"));
}

void TfrmMain::MenukEngedelyezese(int jog)
{
    // Any negative right disables the three top menus and leaves only the exit entry.
    if (jog < 0) {
        for (QAction *a : {Rendszerfunkciok, rzsadatok1, Vizsga})
            a->setEnabled(false);
        Kilepes->setEnabled(true);
        return;
    }
    // Worked example: with right 5, user data stays disabled, practice start and the monitor are
    // enabled, and results are enabled. Right 2 gets only the entries enabled for every right.
    auto egyike = [jog](std::initializer_list<int> jogok) { return std::find(jogok.begin(), jogok.end(), jog) != jogok.end(); };
    for (QAction *a : {rzsadatok1, Vizsga, Dolgozk1, Kerdesbankfrissitese, Szktettkrdsbank1,
                       GpekVizsgzkGyakorlksszerendelse1, Vizsgatrgygyakorls1, Krdscsoportgyakorls1, Kilepes})
        a->setEnabled(true);
    Rendszerfunkciok->setEnabled(jog == 1);
    Vizsgazokadatai->setEnabled(egyike({1, 3, 4}));
    GyakorlasVizsgainditas->setEnabled(egyike({1, 3, 5, 6}));
    Monitor->setEnabled(egyike({1, 3, 5, 6}));
    Vizsgajegyzokonyveredmenylapnyomtatasa->setEnabled(egyike({1, 3, 5}));
}

void TfrmMain::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Activation is deferred to the event loop so that the animation begins only after the show
    // has finished. The Aktivalva check stops repeated shows from queuing it again.
    if (!Aktivalva)
        QTimer::singleShot(0, this, [this] { guarded(this, [this] { FormActivate(); }); });
}

void TfrmMain::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // This covers a window that becomes active later rather than when shown. FormActivate's own
    // check drops the second of the two queued calls.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !Aktivalva)
        QTimer::singleShot(0, this, [this] { guarded(this, [this] { FormActivate(); }); });
}

void TfrmMain::FormActivate()
{
    if (Aktivalva)
        return;
    // Set first: the animation processes events, and a further activation must not start it again.
    Aktivalva = true;
    // pihen processes events and the window can be deleted during them, so the guarded pointer
    // ends the loop.
    QPointer<TfrmMain> el(this);
    // Worked example: starting from 3, Label6 grows by 3 for 19 steps to 60, while Label7 grows by
    // 2 from 1 to 39. The loop stops early once closing has begun or the application is
    // terminating.
    while (el && Label6->font().pointSize() < 60 && !m_bezarasban && !TApplication::terminating()) {
        QFont f6 = Label6->font();
        f6.setPointSize(f6.pointSize() + 3);
        Label6->setFont(f6);
        QFont f7 = Label7->font();
        f7.setPointSize(f7.pointSize() + 2);
        Label7->setFont(f7);
        pihen(true);
    }
}

void TfrmMain::IdoTimer()
{
    const QDateTime most = Clock::instance().now();
    const QLocale helyi = LookAndLanguage::Helyi();
    // The date uses the locale's short form, and the time uses the long form with the time zone
    // removed.
    sbPanel[2]->setText(helyi.toString(most.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                        + helyi.toString(most.time(), idoFormatum()));
}

void TfrmMain::Timer1Timer()
{
    if (DM->FelhasznaloTiltott(DM->GetAktFelhasznalo())) {
        // The timer is stopped first, so the message and the termination happen only once.
        Timer1->stop();
        ShowHiba(Konstansok->Szoveg(6));
        close();
        TApplication::terminate();
    }
}

void TfrmMain::KilepesClick() { close(); }

void FoablakMutatasa(TfrmMain &frm)
{
    QPointer<TfrmMain> ablak(&frm);
    ModalisanMutat(frm);
    // An end signal makes every modal window return at once, this one included, before its
    // closing steps; it then closes here as "Kilépés" closes it, once nothing runs above it.
    if (ablak && TApplication::endSignalled())
        ablak->KilepesClick();
}

// Overriding reject with nothing keeps Esc from ending the modal run.
void TfrmMain::reject()
{
    // Esc does not close the main window; only "&Kilépés" (or the window manager's close) does.
}

void TfrmMain::closeEvent(QCloseEvent *e)
{
    // A second close request during closing is ignored, because the shrink loop repaints and could
    // otherwise trigger one.
    if (m_bezarasban) {
        e->ignore();
        return;
    }
    m_bezarasban = true;
    // When the program ends by the database-error question the closing steps are skipped; an end
    // signal still closes the way "Kilépés" does.
    if (!TApplication::terminating() || TApplication::endSignalled()) {
        FormCloseQuery();
        FormClose();
        m_bezarva = true;
    }
    e->accept();
    // done(Accepted) ends the modal run in ModalisanMutat, and deleteLater frees the window
    // afterwards.
    QDialog::done(QDialog::Accepted);
    deleteLater();
}

void TfrmMain::FormCloseQuery()
{
    TalcaMegjelenites();
    // The window closes whatever the logout returned, also after a database error.
    guarded(this, [] { DM->FelhasznaloKilep(DM->GetAktFelhasznalo()); });
}

void TfrmMain::FormClose()
{
    // Worked example: from 60, Label6 drops by 3 to the floor of 3 in 19 steps, while Label7 drops
    // by 2 from 39 to its floor of 1. Each step is repainted and paused only while the window is
    // visible.
    while (Label6->font().pointSize() > 3) {
        QFont f6 = Label6->font();
        f6.setPointSize(std::max(3, f6.pointSize() - 3));
        Label6->setFont(f6);
        QFont f7 = Label7->font();
        f7.setPointSize(std::max(1, f7.pointSize() - 2));
        Label7->setFont(f7);
        if (isVisible()) {
            repaint();
            pihen(false);
        }
    }
}

// ---- Windows opened from the menu ------------------------------------------------------------------
void TfrmMain::Dolgozk1Click()
{
    AblakModalisan<TfrmFelhasznaloAdatlap>(AlkalmazasCim() + Konstansok->Szoveg(34));
}

void TfrmMain::VizsgazokadataiClick()
{
    AblakModalisan<TfrmVizsgazoAdatok>(AlkalmazasCim() + Konstansok->Szoveg(113));
}

// The practice-parameter window keeps the caption of its layout.
void TfrmMain::GyakorlasadatokClick()
{
    AblakModalisan<TfrmGyakorloParameterAdatlap>();
}

void TfrmMain::Szktettkrdsbank1Click()
{
    AblakModalisan<TfrmSzukitettKerdesbankAdatlap>(AlkalmazasCim() + Konstansok->Szoveg(35),
                                                  [this] { KerdesbankfrissiteseClick(); });
}

void TfrmMain::VizsgajegyzokonyveredmenylapnyomtatasaClick()
{
    AblakModalisan<TfrmEredmenylapTallozo>(AlkalmazasCim() + Konstansok->Szoveg(36));
}

void TfrmMain::GpekVizsgzkGyakorlksszerendelse1Click()
{
    AblakModalisan<TfrmOsszerendeles>(AlkalmazasCim() + Konstansok->Szoveg(114));
}

void TfrmMain::MonitorClick()
{
    AblakModalisan<TfrmVizsgazoMonitor>(AlkalmazasCim() + Konstansok->Szoveg(112));
}

// The print settings window keeps the caption of its own layout.
void TfrmMain::TesztlapnyomtatasClick()
{
    AblakModalisan<TfrmTesztlapNyomtatasAdatlap>();
}

// ---- Practice start ---------------------------------------------------------------------------------

void TfrmMain::Vizsgatrgygyakorls1Click()
{
    const TVizsgatargyParameterek p = VizsgatargyValasztas();
    if (p.VizPK <= 0)
        return;
    // A refused header shows its own message; the start goes on with whatever headers there are.
    DM->UjVizsganaplofej(DM->GetAktFelhasznalo(), 1, p.VizPK, 0, 0, p.Magyarazo ? "M" : "V", p.Hang ? "I" : "N",
                         false);
    GyakorlasInditas();
}

void TfrmMain::Krdscsoportgyakorls1Click()
{
    const TKerdescsoportParameterek p = KerdescsoportValasztas();
    if (p.KrcPK <= 0)
        return;
    const int viz = KerdescsoportVizsgatargya(p.KrcPK);
    DM->UjVizsganaplofej(DM->GetAktFelhasznalo(), 1, viz, p.KrcPK, p.KerdesSzam, p.Magyarazo ? "M" : "V",
                         p.Hang ? "I" : "N", false);
    GyakorlasInditas();
}

// Returns the subject of a question group, or 0 when no row has that key.
int TfrmMain::KerdescsoportVizsgatargya(int krcPk)
{
    QSqlQuery q = DM->UjQuery({"select * from kerdescsoportok", "where KRC_PK=:KRCPK"});
    q.bindValue(QStringLiteral(":KRCPK"), krcPk);
    TDM::Futtat(q);
    const int viz = q.next() ? q.value("KRC_VIZ_PK_FK").toInt() : 0;
    q.clear();
    return viz;
}

namespace {
struct Osszerendeles {
    int vzs;
    int allapot;
};

// All assignment rows are read and the query is cleared before any sheet is generated.
QList<Osszerendeles> osszerendelesek()
{
    QList<Osszerendeles> sorok;
    QSqlQuery q = DM->UjQuery(TDM::qryOsszerendelesekSQL);
    TDM::Futtat(q);
    while (q.next())
        sorok.append({q.value("VZS_PK").toInt(), q.value("VZS_ALL_PK_FK").toInt()});
    q.clear();
    return sorok;
}
}   // namespace

// Shows the waiting screen modally. Felszabadito schedules its deletion on every way out of this
// function, including an exception.
void VarakozoKepernyoMegnyitasa()
{
    auto *vizsga = new TfrmVizsgaForm();
    struct Felszabadito {
        QDialog *d;
        ~Felszabadito() { d->deleteLater(); }
    } felszabadito{vizsga};
    vizsga->setWindowTitle(AlkalmazasCim() + Konstansok->Szoveg(120));
    ModalisanMutat(*vizsga);
}

void TfrmMain::GyakorlasInditas()
{
    const int flh = DM->GetAktFelhasznalo();
    DM->SetGepNev(AktualisGepNev());
    // A result of zero or less from activating the machine stops the start before any assignment
    // is touched.
    if (DM->GepAktival(DM->GetGepNev()) <= 0)
        return;
    DM->VizsgazoGepKapcsol(1, 1, flh);

    const QList<Osszerendeles> sorok = osszerendelesek();
    if (sorok.isEmpty()) {
        ShowHiba(Konstansok->Szoveg(94) + QStringLiteral(" - ") + Konstansok->Szoveg(96));
        return;
    }
    for (const Osszerendeles &sor : sorok) {
        // An assignment is marked running only if it was waiting and its sheet was generated.
        // Failures are skipped here without a message.
        if (sor.allapot == TDM::AllapotVarakozo() && VizsgazoKvazitesztlapGeneralas(sor.vzs, flh))
            DM->SetAllapotFut(sor.vzs, flh);
    }
    // When the waiting screen returns, even by an exception, the destructor brings the main window
    // back to the front.
    struct Eloterbe {
        TfrmMain *ablak;
        ~Eloterbe()
        {
            ablak->raise();
            ablak->activateWindow();
        }
    } eloterbe{this};
    VarakozoKepernyoMegnyitasa();
}

void TfrmMain::GyakorlasVizsgainditasClick()
{
    const int flh = DM->GetAktFelhasznalo();
    const QList<Osszerendeles> sorok = osszerendelesek();
    if (sorok.isEmpty()) {
        ShowHiba(Konstansok->Szoveg(94) + QStringLiteral(" - ") + Konstansok->Szoveg(96));
        return;
    }
    bool hibas = false;
    for (const Osszerendeles &sor : sorok) {
        if (sor.allapot != TDM::AllapotVarakozo())
            continue;
        // Because of short-circuit evaluation, the state is set only after a successful
        // generation. Either failure marks the whole run as faulty for the final message.
        if (!VizsgazoKvazitesztlapGeneralas(sor.vzs, flh) || !DM->SetAllapotFut(sor.vzs, flh))
            hibas = true;
    }
    if (hibas)
        ShowHiba(Konstansok->Szoveg(94));
    else
        ShowSiker(Konstansok->Szoveg(95));
}

void TfrmMain::VizsgaadattorlesClick()
{
    // Only a confirmation result of 1 deletes the data. Every other answer shows the cancellation
    // message.
    if (Megerosites(Konstansok->Szoveg(90) + Konstansok->Szoveg(91)) == 1)
        DM->AutoTorolVizsgaAdatok(DM->GetAktFelhasznalo());
    else
        ShowHiba(Konstansok->Szoveg(56) + Konstansok->Szoveg(20));
}

// ---- Question-bank import ---------------------------------------------------------------------------


QString TfrmMain::BankFajlValasztas(QWidget *parent)
{
    QFileDialog dlgOpenDialog(parent);
    dlgOpenDialog.setObjectName("dlgOpenDialog");
    dlgOpenDialog.setAcceptMode(QFileDialog::AcceptOpen);
    dlgOpenDialog.setFileMode(QFileDialog::ExistingFile);
    dlgOpenDialog.setNameFilter(QStringLiteral("Szűkített Kérdésbank fájlok (*.dat)"));
    dlgOpenDialog.setDefaultSuffix(QStringLiteral("dat"));
    dlgOpenDialog.setOption(QFileDialog::DontUseNativeDialog);
    dlgOpenDialog.setSizeGripEnabled(true);
    dlgOpenDialog.selectFile(QString());
    if (ModalisanMutat(dlgOpenDialog) != QDialog::Accepted)
        return {};
    // value(0) returns an empty string when nothing is selected, which the caller treats like a
    // cancel.
    return dlgOpenDialog.selectedFiles().value(0);
}

void TfrmMain::KerdesbankfrissiteseClick()
{
    if (!ImportEllenorzes(DM->GetAktFelhasznalo()))
        return;
    // The file dialog belongs to the window the command was given in (the bank list opens it too), so
    // that the window manager keeps it, and not the main window, above that window.
    QWidget *szulo = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    // An unset chooser gives an empty name, which is reported as a cancelled import.
    const QString fajl = FajlValaszto ? FajlValaszto(szulo) : QString();
    if (fajl.isEmpty()) {
        ShowHiba(Konstansok->Szoveg(61) + Konstansok->Szoveg(20));
        return;
    }
    // The menus are disabled only after a file has been chosen, and they are restored when this
    // scope ends.
    MenuTiltas tiltas(this, m_jog, {Rendszerfunkciok, rzsadatok1, Vizsga, Kilepes});
    if (SzukitettKerdesbankImport(fajl))
        ShowSiker(Konstansok->Szoveg(64));
    else
        ShowHiba(Konstansok->Szoveg(61) + Konstansok->Szoveg(63));
}
