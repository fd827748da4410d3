/*
 * Implements the evaluation sheet shown after a practice run. Betolt must run before showing: it
 * reads the log header (pass flag, points, run mode, question-group key) and sets the countdown.
 * Each showing then starts the countdown, writes the result sentence and rebuilds the grid of
 * answer buttons from the header's items. Clicking an enabled button loads that item and shows its
 * question screen in review mode, then disables the button. The sheet closes when no enabled
 * button is left, when the countdown reaches 0, after 60 s without a review, or on the forward
 * step; FormClose stops both timers and deletes the buttons.
 */
#include "engine/leadin/Ertekeles.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/leadin/InfoScreenArt.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "engine/run/KerdesRekord.h"

#include <QDebug>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTimer>
#include <tuple>

// The destructor clears this pointer only when it points at the instance being destroyed.
TfrmErtekeles *frmErtekeles = nullptr;

// Joins the header to its sheet and the sheet to its subject, for the pass flag, the total points
// and the subject's maximum.
const QStringList TfrmErtekeles::qryErtekelesSQL = {
    QStringLiteral("select vfej_megfelelte, vfej_v_osszpontszam, viz_szukspontszam, viz_maxpontszam, vfej_pk, "
                   "vfej_gy_futasmodja, vfej_krc_pk_fk"),
    QStringLiteral("from vizsganaplofejek"),
    QStringLiteral("inner join kvazitesztlapok on (vizsganaplofejek.vfej_ktl_pk_fk=kvazitesztlapok.ktl_pk)"),
    QStringLiteral("inner join vizsgatargyak on (vizsgatargyak.viz_pk=kvazitesztlapok.ktl_viz_pk_fk)"),
    QStringLiteral("where VFEJ_PK=:VFEJPK"),
};

// Index 5, the ORDER BY line, is what KerdesGombClick overwrites. It changes only the per-instance
// copy m_kerdeseiSQL, never this constant.
const QStringList TfrmErtekeles::qryKvazitesztlapKerdeseiSQL = {
    QStringLiteral("SELECT KTK_PK, KTK_KERDES_SORSZAMA, KTK_KRD_PK_FK, KTK_VALASZ1_PK_FK, KTK_VALASZ2_PK_FK, "
                   "KTK_VALASZ3_PK_FK, KTK_VALASZ4_PK_FK, KTK_VALASZ5_PK_FK, VNT_VALASZ1, VNT_VALASZ2, VNT_VALASZ3, "
                   "VNT_VALASZ4, VNT_VALASZ5, VNT_KAPOTT_PONT, KRD_MAXPONT"),
    QStringLiteral("FROM VIZSGANAPLOTETELEK"),
    QStringLiteral("INNER JOIN KVAZITESZTLAP_KERDESEK ON (KVAZITESZTLAP_KERDESEK.KTK_PK=VIZSGANAPLOTETELEK.VNT_KTK_PK_FK)"),
    QStringLiteral("INNER JOIN KERDESEK ON (KERDESEK.KRD_PK=KVAZITESZTLAP_KERDESEK.KTK_KRD_PK_FK)"),
    QStringLiteral("WHERE VIZSGANAPLOTETELEK.VNT_VFEJ_PK_FK=:VFEJPK"),
    QStringLiteral("ORDER BY KVAZITESZTLAP_KERDESEK.KTK_KERDES_SORSZAMA"),
};

using namespace InfoScreen;

namespace {
// The dynamic property under which each answer button keeps its sheet-question key.
const char *const kTag = "Tag";

// Null integers read as 0.
int egesz(const QSqlQuery &q, const QString &mezo) { return q.value(mezo).toInt(); }
// A null column gives an empty string, so the result sentence then shows no number in that place.
QString szamSzoveg(const QSqlQuery &q, const QString &mezo)
{
    const QVariant v = q.value(mezo);
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

void setTag(QObject *o, int tag) { o->setProperty(kTag, tag); }

// A function-local static that starts empty; while it is empty, KepernyoToltes shows the review.
TfrmErtekeles::ReviewShowing &reviewShowing()
{
    static TfrmErtekeles::ReviewShowing m;
    return m;
}
}

void TfrmErtekeles::setReviewShowing(ReviewShowing showing) { reviewShowing() = std::move(showing); }

// A null object or a missing property reads as 0, the same value that marks a reviewed button.
int TfrmErtekeles::Tag(const QObject *gomb) { return gomb ? gomb->property(kTag).toInt() : 0; }

// Example: 45 s left gives 44 s, 1 gives 0, and anything above 60, such as 300, gives 60.
int TfrmErtekeles::ReviewSeconds(int tag) { return tag <= 60 ? tag - 1 : 60; }

TfrmErtekeles::TfrmErtekeles(QWidget *parent)
    : TfrmAlapFelvezeto(parent), m_kerdeseiSQL(qryKvazitesztlapKerdeseiSQL)
{
    setObjectName(QStringLiteral("frmErtekeles"));
    lblFejlecSzoveg->setText(QStringLiteral("Értékelő lap"));
    lblFejlecSzoveg->adjustSize();

    Label2 = autoLabel(this, "Label2", QStringLiteral("Idő:"), TimesFont(24, true), QPoint(884, 94));
    lblHatralevoIdo = label(this, "lblHatralevoIdo", QString(), TimesFont(24, true), QRect(936, 94, 73, 22));
    setTextColor(lblHatralevoIdo, Qt::red);

    std::tie(Panel1, redErtekeloSzoveg) = sentenceLine(this, "Panel1", "redErtekeloSzoveg", QRect(24, 136, 969, 33));

    lblNarancs = label(this, "lblNarancs",
                       QStringLiteral("Hibás válaszait az egérrel a jelölt gombokra kattintva tekintheti meg!"),
                       TimesFont(17, true), QRect(24, 176, 969, 19), Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(lblNarancs, SzinbolQColor(0x808000));

    pnlGombok = new QWidget(this);
    pnlGombok->setObjectName(QStringLiteral("pnlGombok"));
    pnlGombok->setGeometry(63, 232, 953, 433);

    // The legend row at the bottom.
    lblJelmagyarazat = autoLabel(this, "lblJelmagyarazat", QStringLiteral("Jelmagyarázat:"), TimesFont(17, true),
                                 QPoint(5, 720));
    // The caption strips first: each starts under its sample button's right edge, and the button
    // made afterwards lies above it.
    const QPixmap csik = captionStrip(QSize(137, 35));
    const int balok[3] = {120, 328, 536};
    QLabel **csikok[3] = {&imgCsik1, &imgCsik2, &imgCsik3};
    const char *csikNevek[3] = {"imgCsik1", "imgCsik2", "imgCsik3"};
    QLabel **feliratok[3] = {&lblHelyesSzoveg, &lblHibasSzoveg, &lblNemValaszoltSzoveg};
    const char *feliratNevek[3] = {"lblHelyesSzoveg", "lblHibasSzoveg", "lblNemValaszoltSzoveg"};
    const QString feliratSzovegek[3] = {QStringLiteral("Helyes"), QStringLiteral("Hibás"), QStringLiteral("Nem válaszolt")};
    for (int i = 0; i < 3; ++i) {
        // Each strip starts 64 px right of its sample's left edge: the first at x 184, the others
        // at 392 and 600.
        const QRect csikDoboz(balok[i] + 64, 712, 137, 35);
        *csikok[i] = picture(this, csikNevek[i], csikDoboz, csik);
        *feliratok[i] = label(this, feliratNevek[i], feliratSzovegek[i], TimesFont(17, true), csikDoboz, Qt::AlignCenter);
    }
    legendSamples(this, {QPoint(120, 697), QPoint(328, 697), QPoint(536, 697)},
                  {&imgHelyesgomb, &imgHelytelengomb, &imgNemValaszoltgomb}, {&lblA, &lblB, &lblC},
                  {&lblHelyes, &lblHelytelen, &lblNemvalaszolt});

    // This default of 480 s is replaced by the seconds Betolt receives.
    stopperTag = 480;

    TimerInactive = new QTimer(this);
    TimerInactive->setInterval(60000);
    connect(TimerInactive, &QTimer::timeout, this, [this] { TimerInactiveTimer(); });
    // Started at construction. Each review stops it and restarts it afterwards, so any full minute
    // without a review closes the sheet.
    TimerInactive->start();
}

TfrmErtekeles::~TfrmErtekeles()
{
    if (frmErtekeles == this)
        frmErtekeles = nullptr;
}

void TfrmErtekeles::Betolt(int vfejPk, int masodperc)
{
    // Resetting first means a header that is not found leaves van false, empty point strings and a
    // krc and vfejPk of 0.
    m_fej = Fej{};
    {
        QSqlQuery q = DM->UjQuery(qryErtekelesSQL);
        q.bindValue(QStringLiteral(":VFEJPK"), vfejPk);
        TDM::Futtat(q);
        if (q.next()) {
            m_fej.van = true;
            // The pass flag is true only for the exact value "I".
            m_fej.megfelelt = TDM::CharMezo(q, QStringLiteral("VFEJ_MEGFELELTE")) == QLatin1String("I");
            m_fej.osszpont = szamSzoveg(q, QStringLiteral("VFEJ_V_OSSZPONTSZAM"));
            m_fej.maxpont = szamSzoveg(q, QStringLiteral("VIZ_MAXPONTSZAM"));
            m_fej.futasmod = TDM::CharMezo(q, QStringLiteral("VFEJ_GY_FUTASMODJA"));
            m_fej.krc = egesz(q, QStringLiteral("VFEJ_KRC_PK_FK"));
            m_fej.vfejPk = egesz(q, QStringLiteral("VFEJ_PK"));
        }
    }
    stopperTag = masodperc;
    // A header that was not found keeps the result sentence and the given countdown.
    if (m_fej.van && m_fej.krc != 0) {
        // A question-group run: no result sentence, no time, no countdown.
        Panel1->hide();
        Label2->hide();
        lblHatralevoIdo->hide();
        stopperTag = -1;
    }
    idoKiiras();
}

void TfrmErtekeles::idoKiiras() { lblHatralevoIdo->setText(minutesSeconds(stopperTag)); }

void TfrmErtekeles::FormShow()
{
    // The countdown starts before the grid: a question-group sheet (tag -1) never counts down, even
    // though the grid then gives the tag a value that bounds the review showings.
    TfrmAlapFelvezeto::FormShow();
    // Each showing deletes the old buttons and rebuilds the grid from the database.
    eredmenySzoveg();
    GombokFeltoltese();
}

void TfrmErtekeles::eredmenySzoveg()
{
    const QString P = QStringLiteral("Ön a gyakorlás során az elérhető ");
    const QString &M = m_fej.maxpont;
    const QString &O = m_fej.osszpont;
    const QString kozep = QStringLiteral(" pontból ");
    const QString vege = QStringLiteral(" pontot ért el. Értékelés: ");
    const QString gratulalunk = QStringLiteral("Gratulálunk!");
    const QString ertekeles = m_fej.megfelelt ? QStringLiteral("megfelelő") : QStringLiteral("nem megfelelő");
    // Example: passed, maximum "75", total "70" gives "Gratulálunk! Ön a gyakorlás során az
    // elérhető 75 pontból 70 pontot ért el. Értékelés: megfelelő".
    const QString eleje = m_fej.megfelelt ? gratulalunk + QLatin1Char(' ') + P : P;
    const QString mondat = eleje + M + kozep + O + vege + ertekeles;
    redErtekeloSzoveg->SetText(mondat);

    const QColor szin = m_fej.megfelelt ? SzinbolQColor(0x008000) : SzinbolQColor(0x0000FF);
    if (m_fej.megfelelt)
        emphasise(redErtekeloSzoveg, 0, int(gratulalunk.size()), false, szin);
    // The maximum starts right after eleje. The total starts after the maximum and the nine
    // characters of " pontból ". The rating is the last ertekeles.size() characters.
    const int mKezdet = int(eleje.size());
    emphasise(redErtekeloSzoveg, mKezdet, int(M.size()), false, szin);
    emphasise(redErtekeloSzoveg, mKezdet + int(M.size() + kozep.size()), int(O.size()), false, szin);
    emphasise(redErtekeloSzoveg, int(mondat.size() - ertekeles.size()), int(ertekeles.size()), false, szin);
    // The cursor is put back at the start of the document after the emphasis calls.
    redErtekeloSzoveg->setTextCursor(QTextCursor(redErtekeloSzoveg->document()));
}

QList<TfrmErtekeles::Sor> TfrmErtekeles::sorok(QSqlQuery &q)
{
    QList<Sor> l;
    while (q.next()) {
        Sor s;
        s.KTK_PK = egesz(q, QStringLiteral("KTK_PK"));
        s.KTK_KERDES_SORSZAMA = egesz(q, QStringLiteral("KTK_KERDES_SORSZAMA"));
        s.KTK_KRD_PK_FK = egesz(q, QStringLiteral("KTK_KRD_PK_FK"));
        KerdesRekord::ValaszhelyekOlvasasa(q, s.KTK_VALASZ_PK_FK, s.VNT_VALASZ);
        s.VNT_KAPOTT_PONT = egesz(q, QStringLiteral("VNT_KAPOTT_PONT"));
        s.KRD_MAXPONT = egesz(q, QStringLiteral("KRD_MAXPONT"));
        l.append(s);
    }
    return l;
}

void TfrmErtekeles::GombokFeltoltese()
{
    // Old buttons are hidden at once but deleted only later, because a click handler may still be
    // running on one of them.
    for (TValaszPanel *b : std::as_const(Eredmenyek)) {
        b->hide();
        b->deleteLater();
    }
    Eredmenyek.clear();

    QList<Sor> tetelek;
    {
        QSqlQuery q = DM->UjQuery(m_kerdeseiSQL);
        q.bindValue(QStringLiteral(":VFEJPK"), m_fej.vfejPk);
        TDM::Futtat(q);
        tetelek = sorok(q);
    }

    // Up to 25 questions: rows of 10 with a margin; more: rows of 11. The buttons keep the
    // component's default width, so each lies over the empty right part of its left neighbour.
    const int soronkent = tetelek.size() <= 25 ? 10 : 11;
    // Example: 20 items give rows of 10 with margin 40, so item 13 sits at x = 2 * 79 + 40 = 198,
    // y = 79. With 30 items, item 12 starts the second row at x 0.
    const int margo = tetelek.size() <= 25 ? 40 : 0;
    NemNezettDb = 0;
    for (int i = 1; i <= tetelek.size(); ++i) {
        const Sor &s = tetelek.at(i - 1);
        auto *b = new TValaszPanel(pnlGombok);
        b->setObjectName(QStringLiteral("Eredmeny%1").arg(i));
        Eredmenyek.append(b);
        b->SetValasz(QString::number(i));
        b->SetSzoveg(QString());
        b->OnKepClick = [this](TValaszPanel *sender) { KerdesGombClick(sender); };
        b->SetChecked(false);
        b->setGeometry(((i - 1) % soronkent) * 79 + margo, ((i - 1) / soronkent) * 79, b->width(), 68);
        // The sheet-question key stored on the button is what selects the item for the review
        // query.
        setTag(b, s.KTK_PK);
        // A question that received its full points cannot be reviewed.
        const bool nezheto = s.KRD_MAXPONT != s.VNT_KAPOTT_PONT;
        b->SetEnabled(nezheto);
        if (nezheto)
            ++NemNezettDb;
        // An empty answer list also counts as all "N". This check comes first, so such an item
        // gets tjWasTrue even with full points.
        bool semmi = true;
        for (const QString &v : s.VNT_VALASZ)
            semmi = semmi && v == QLatin1String("N");
        b->SetJeloles(semmi ? tjWasTrue : (s.KRD_MAXPONT == s.VNT_KAPOTT_PONT ? tjNone : tjFalse));
        b->show();
    }
    // A question-group sheet has no countdown; its tag only bounds the review showings.
    if (stopperTag == -1)
        stopperTag = int(tetelek.size()) * 60;
}

void TfrmErtekeles::KerdesGombClick(TValaszPanel *Sender)
{
    // Reviewed buttons carry tag 0, so a repeated click neither decrements the count nor loads
    // anything.
    if (Sender && Tag(Sender) > 0) {
        --NemNezettDb;
        TimerInactive->stop();

        // From now on the question query selects one item of the header by its sheet question.
        m_kerdeseiSQL[5] = QStringLiteral("AND KTK_PK=:KTKPK");
        QList<Sor> sor;
        {
            QSqlQuery q = DM->UjQuery(m_kerdeseiSQL);
            q.bindValue(QStringLiteral(":VFEJPK"), m_fej.vfejPk);
            q.bindValue(QStringLiteral(":KTKPK"), Tag(Sender));
            TDM::Futtat(q);
            sor = sorok(q);
        }
        TKerdesParameterek rec;
        int krdPk = 0;
        // With no matching row, rec stays default-built and krdPk stays 0.
        if (!sor.isEmpty()) {
            KerdesParameterekOsszeallitasa(sor.first(), rec);
            krdPk = sor.first().KTK_KRD_PK_FK;
        }

        setTag(Sender, 0);
        Sender->SetChecked(true);
        // Repainted before the review screen blocks, so the checked state is visible beneath it.
        Sender->repaint();
        Sender->SetEnabled(false);

        const int kod = KepernyoKod(krdPk);
        if (VanKepernyo(kod)) {
            // Database errors propagate to the caller; any other exception is reported and the
            // sheet stays open.
            try {
                if (reviewShowing())
                    reviewShowing()(kod, rec);
                else
                    KepernyoToltes(kod, rec);
            } catch (const DbError &) {
                throw;
            } catch (const std::exception &e) {
                // A question its screen cannot show (a picture that does not decode, a film that
                // does not open) is reported; the sheet goes on.
                qWarning().noquote() << "Review of question" << krdPk << "could not be shown:" << e.what();
                ShowHiba(QString::fromUtf8(e.what()));
            }
        }
        TimerInactive->start();
    }
    // Runs after every click, including ignored ones: once no button is enabled the sheet closes.
    bool vanNezheto = false;
    for (TValaszPanel *b : std::as_const(Eredmenyek))
        vanNezheto = vanNezheto || b->Enabled();
    if (!vanNezheto)
        Close();
}

void TfrmErtekeles::KerdesParameterekOsszeallitasa(const Sor &sor, TKerdesParameterek &rec)
{
    rec = TKerdesParameterek{};
    const KerdesAlapadatok alap = KerdesRekord::Betoltes(sor.KTK_KRD_PK_FK, sor.KTK_VALASZ_PK_FK, sor.VNT_VALASZ, rec);
    rec.KerdesekSzama = alap.KerdesekSzama;
    rec.Szelesseg = 0;
    rec.Sorszam = sor.KTK_KERDES_SORSZAMA;
    rec.HatralevoKerdesekSzama = 0;
    rec.MaxPont = sor.KRD_MAXPONT;
    // The review time comes from the countdown at the moment of the click: 45 s left gives a 44 s
    // limit.
    rec.Idokorlat = MasodpercbolIdo(ReviewSeconds(stopperTag));
    rec.Visszanezes = true;
    rec.HangHallhato = false;
    rec.MagyarazoMod = m_fej.futasmod == QLatin1String("M");
    rec.KerdescsoportNev.clear();
}

int TfrmErtekeles::KepernyoKod(int krdPk)
{
    QSqlQuery q = DM->UjQuery({QStringLiteral("select KRD_FRM_PK_FK from kerdesek where KRD_PK=:KRDPK")});
    q.bindValue(QStringLiteral(":KRDPK"), krdPk);
    TDM::Futtat(q);
    // A question without a row gives screen code 0.
    return q.next() ? egesz(q, QStringLiteral("KRD_FRM_PK_FK")) : 0;
}

void TfrmErtekeles::stopperTimer()
{
    // The review time counts down to 0. A review time that starts at 0 or below has already run out:
    // the sheet closes at the first tick instead of counting on below zero.
    --stopperTag;
    if (stopperTag <= 0)
        Close();
    idoKiiras();
}

// Reached only after a full minute without a review being started.
void TfrmErtekeles::TimerInactiveTimer() { Close(); }

void TfrmErtekeles::btKihagyKepClick(QObject *Sender)
{
    if (SzinBeall)
        SzinBeall->EloreGombLe(btKihagyKep);
    btKihagyKep->repaint();
    // Counts buttons enabled at build time, minus the reviews started so far.
    if (NemNezettDb > 0) {
        const QString kerdes = Konstansok ? Konstansok->Szoveg(124) : QString();
        // Only the answer 2 goes forward. Any other answer restores the normal picture and keeps
        // the sheet open. Without constants the question text is empty.
        if (Megerosites(kerdes) == 2) {
            // With the picture as sender, the base step also pauses 300 ms with the pressed
            // picture before closing.
            TfrmAlapFelvezeto::btKihagyKepClick(Sender);
        } else {
            if (SzinBeall)
                SzinBeall->EloreGomb(btKihagyKep);
            btKihagyKep->repaint();
        }
        return;
    }
    TfrmAlapFelvezeto::btKihagyKepClick(Sender);
}

void TfrmErtekeles::FormClose()
{
    // Both timers stop here, so no tick or inactivity close can arrive after the sheet has closed.
    stopper->stop();
    TimerInactive->stop();
    // The buttons go once control has left the handler that may still hold one of them.
    for (TValaszPanel *b : std::as_const(Eredmenyek)) {
        b->hide();
        b->deleteLater();
    }
    Eredmenyek.clear();
}
