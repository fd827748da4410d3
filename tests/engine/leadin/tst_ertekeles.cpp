// The evaluation sheet on a fresh database: the result sentence from the header the run recorded,
// the grid and its marks, which questions can be reviewed and with what record, that a review
// records nothing, and every way the sheet closes (driven through its handlers, inside its own
// modal loop, never through real time).
#include "engine/fixtures/tst_ertekeles_fixture.h"

#include "data/KonstansUnit.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "engine/screens/alapVizsga.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <cmath>

namespace {
// The coloured runs of a rich text, in order, as "text=#rrggbb".
QStringList colouredRuns(TJustifyRichEdit *e)
{
    // Walks every fragment of every block in order and merges neighbouring fragments of the same
    // foreground colour into one run. Text without a foreground brush gets an invalid colour and
    // is dropped, so only coloured words remain. For example, a passed result gives
    // "Gratulálunk!=#008000" first.
    QStringList runs;
    QString text;
    QColor colour;
    // Emits the pending text only when it has a valid colour, but always clears it, so an
    // uncoloured stretch between two coloured words never joins either of them.
    auto flush = [&] {
        if (!text.isEmpty() && colour.isValid())
            runs << text + QLatin1Char('=') + colour.name();
        text.clear();
    };
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            // A fragment with no brush maps to an invalid QColor, the same value the run starts
            // with, so plain text at the start is not treated as a colour change.
            const QColor c = f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color();
            // A colour change closes the previous run. Same-coloured fragments merge even across
            // block boundaries, because the text is not cleared between blocks.
            if (c != colour) {
                flush();
                colour = c;
            }
            text += fr.text();
        }
    // The last run has no colour change after it, so it has to be flushed here.
    flush();
    return runs;
}

// Turns a fraction of a day into whole seconds, rounded to the nearest. For example, 60/86400 days
// gives 60; the rounding absorbs floating-point error in the stored limit.
int seconds(double days) { return int(std::lround(days * 86400.0)); }

// The review showings of a sheet, recorded instead of shown; an action may run inside each.
struct Reviews {
    // One review as the sheet handed it over: the form code and the question record it built.
    struct Showing {
        int kod;
        TKerdesParameterek rec;
    };
    QList<Showing> shown;
    // Optional; it runs inside the hook, after the showing is recorded and while the sheet is
    // still inside its button click handler.
    std::function<void(const Showing &)> during;
    Reviews()
    {
        // The hook is static on TfrmErtekeles, so each new Reviews replaces the previous one's
        // hook, and only the latest object receives showings.
        TfrmErtekeles::setReviewShowing([this](int kod, const TKerdesParameterek &rec) {
            shown << Showing{kod, rec};
            if (during)
                during(shown.last());
        });
    }
    // Resets the static hook so it no longer refers to this object once the object is destroyed.
    ~Reviews() { TfrmErtekeles::setReviewShowing({}); }
    // The Sorszam of each showing, in the order shown. For example, the header "hxnuh" gives {2,
    // 3}.
    QList<int> positions() const
    {
        QList<int> l;
        for (const Showing &s : shown)
            l << s.rec.Sorszam;
        return l;
    }
};

// Clicks the button's picture rather than the panel, 10 px in from its corner, where no
// overlapping neighbour covers it.
void click(TValaszPanel *b) { QTest::mouseClick(b->Kep(), Qt::LeftButton, {}, QPoint(10, 10)); }

// Records the question screen's recording calls and also lets them reach the database, with a real
// item as the one shown, so that a review that recorded anything would change a row.
class RecordingServices : public QuestionScreenServices {
public:
    QStringList log;
    // The item key reported as the current one. The test sets it to a real row, so a stray
    // recording call would hit the database.
    int vnt = 0;
    // Claims that a run is in progress, so the question screen has no reason to skip its recording
    // calls for lack of a run.
    bool VanFutas() override { return true; }
    int AktVntPk() override { return vnt; }
    // Each recording override logs its name first and then forwards to the base class, so the log
    // shows any attempt and the database shows its effect.
    bool KerdesKezd(int v) override { log << "KerdesKezd"; return QuestionScreenServices::KerdesKezd(v); }
    bool ModositVizsganaplotetel(int v, int s, int a) override
    {
        log << "Modosit";
        return QuestionScreenServices::ModositVizsganaplotetel(v, s, a);
    }
    bool KerdesBefejez(int v) override { log << "KerdesBefejez"; return QuestionScreenServices::KerdesBefejez(v); }
    // No pause and no background step, so the driven screen never waits.
    void Szunet(QWidget *, int) override {}
    void HatterElore() override {}
};
}

// Each slot builds its own fresh database through TestWorld and EvalFixture and drives the sheet
// directly or inside its own modal loop.
class TestErtekeles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultSentence_data();
    void resultSentence();
    void marks_data();
    void marks();
    void gridLayout_data();
    void gridLayout();
    void onlyWrongAndUnansweredAreReviewed();
    void reviewRecord();
    void reviewTimeLimit_data();
    void reviewTimeLimit();
    void reviewRecordsNothing();
    void questionWithoutScreen();
    void groupRun_data();
    void groupRun();
    void timeDisplay_data();
    void timeDisplay();
    void closingPaths_data();
    void closingPaths();
    void countdownDuringReviewClosesAfterIt();
    void missingHeader();

private:
    // Created in init and reset in cleanup, so every test function gets its own colour scheme
    // global.
    std::unique_ptr<SchemeScope> scheme;
    // The milliseconds passed to the pause hook during one test function, in call order.
    QList<int> pauses;
};

void TestErtekeles::init()
{
    // Without the message table; this scope only sets up the colour scheme.
    scheme = std::make_unique<SchemeScope>();
    pauses.clear();
    // Replaces the real pause with a recorder, so no test waits in real time and closingPaths can
    // compare the pauses, e.g. {300}.
    TfrmAlapFelvezeto::setSzunet([this](QWidget *, int ms) { pauses << ms; });
}

void TestErtekeles::cleanup()
{
    // Clears the pause hook, which captures this test object, before the scheme global goes.
    TfrmAlapFelvezeto::setSzunet({});
    scheme.reset();
}

void TestErtekeles::resultSentence_data()
{
    QTest::addColumn<bool>("megfelelt");
    QTest::addColumn<QVariant>("osszpont");
    QTest::addColumn<QVariant>("maxpont");
    QTest::addColumn<QString>("mondat");
    QTest::addColumn<QStringList>("szines");
    // Colour names as QColor::name() writes them: lowercase "#rrggbb".
    const QString zold = QStringLiteral("#008000"), piros = QStringLiteral("#ff0000");
    // The columns run osszpont, then maxpont, but the sentence names the maximum first, so "55" is
    // coloured before "50".
    QTest::newRow("passed 55/50")
        << true << QVariant(50) << QVariant(55)
        << "Gratulálunk! Ön a gyakorlás során az elérhető 55 pontból 50 pontot ért el. Értékelés: megfelelő"
        << QStringList{"Gratulálunk!=" + zold, "55=" + zold, "50=" + zold, "megfelelő=" + zold};
    QTest::newRow("failed 55/31")
        << false << QVariant(31) << QVariant(55)
        << "Ön a gyakorlás során az elérhető 55 pontból 31 pontot ért el. Értékelés: nem megfelelő"
        << QStringList{"55=" + piros, "31=" + piros, "nem megfelelő=" + piros};
    // An invalid QVariant stands for points never recorded. The sentence keeps a double space
    // where the number would be, and the coloured runs lose that number.
    QTest::newRow("failed, no points recorded")
        << false << QVariant() << QVariant(100)
        << "Ön a gyakorlás során az elérhető 100 pontból  pontot ért el. Értékelés: nem megfelelő"
        << QStringList{"100=" + piros, "nem megfelelő=" + piros};
    // Zero points still print as "0" and are coloured like any other number; zero is not treated
    // as missing.
    QTest::newRow("passed 0/0")
        << true << QVariant(0) << QVariant(0)
        << "Gratulálunk! Ön a gyakorlás során az elérhető 0 pontból 0 pontot ért el. Értékelés: megfelelő"
        << QStringList{"Gratulálunk!=" + zold, "0=" + zold, "0=" + zold, "megfelelő=" + zold};
}

void TestErtekeles::resultSentence()
{
    QFETCH(bool, megfelelt);
    QFETCH(QVariant, osszpont);
    QFETCH(QVariant, maxpont);
    QFETCH(QString, mondat);
    QFETCH(QStringList, szines);
    // A fresh database per row: a question bank, a header with one right and one wrong item, and
    // the recorded verdict and points.
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("hx"));
    QVERIFY(e.result(megfelelt, osszpont, maxpont));

    TfrmErtekeles f;
    // The header key and 480 s of review time.
    f.Betolt(e.vfej, 480);
    // Called directly, without exec, so the checks run with no modal loop.
    f.FormShow();
    QCOMPARE(f.redErtekeloSzoveg->toPlainText(), mondat);
    QCOMPARE(colouredRuns(f.redErtekeloSzoveg), szines);
    // The sentence panel shows here; a group run hides it, as groupRun checks.
    QVERIFY(!f.Panel1->isHidden());
    QVERIFY(f.redErtekeloSzoveg->textCursor().selectedText().isEmpty());
}

// One row per kind of item: its mark, whether it can be reviewed.
void TestErtekeles::marks_data()
{
    QTest::addColumn<QString>("minta");
    QTest::addColumn<int>("jeloles");
    QTest::addColumn<bool>("nezheto");
    // The letters in the header pattern choose the item's kind: h right, x wrong, n unanswered, u
    // unanswered with full points.
    QTest::newRow("right: no mark, not reviewable") << "h" << int(tjNone) << false;
    QTest::newRow("wrong: X, reviewable") << "x" << int(tjFalse) << true;
    QTest::newRow("unanswered: crossed box, reviewable") << "n" << int(tjWasTrue) << true;
    QTest::newRow("unanswered with full points: crossed box, not reviewable") << "u" << int(tjWasTrue) << false;
}

void TestErtekeles::marks()
{
    QFETCH(QString, minta);
    QFETCH(int, jeloles);
    QFETCH(bool, nezheto);
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    // The item under test between a right and a wrong one, so that neighbours cannot mask it.
    QVERIFY(e.header("h" + minta + "x"));
    TfrmErtekeles f;
    f.Betolt(e.vfej, 480);
    f.FormShow();
    // One button per letter of "h?x".
    QCOMPARE(f.Eredmenyek.size(), 3);
    TValaszPanel *b = f.Eredmenyek.at(1);
    QCOMPARE(int(b->Jeloles()), jeloles);
    QCOMPARE(b->Enabled(), nezheto);
    QVERIFY(!b->Checked());
    // NemNezettDb counts the reviewable buttons. The trailing "x" always adds 1 and the middle
    // item adds 1 when reviewable, so "hnx" gives 2 and "hux" gives 1.
    QCOMPARE(f.NemNezettDb, 1 + (nezheto ? 1 : 0));
    // The button's tag is the key the fixture lists for that position.
    QCOMPARE(TfrmErtekeles::Tag(b), e.ktk.at(1));
}

void TestErtekeles::gridLayout_data()
{
    QTest::addColumn<int>("darab");
    QTest::addColumn<int>("soronkent");
    QTest::addColumn<int>("margo");
    // 25 or fewer questions fit rows of 10 shifted 40 px right; 26 switch to rows of 11 with no
    // margin.
    QTest::newRow("25 questions: rows of 10 with a margin") << 25 << 10 << 40;
    QTest::newRow("26 questions: rows of 11 without") << 26 << 11 << 0;
    QTest::newRow("1 question") << 1 << 10 << 40;
}

void TestErtekeles::gridLayout()
{
    QFETCH(int, darab);
    QFETCH(int, soronkent);
    QFETCH(int, margo);
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header(QString(darab, QLatin1Char('x'))));
    TfrmErtekeles f;
    f.Betolt(e.vfej, 480);
    f.FormShow();
    QCOMPARE(f.Eredmenyek.size(), darab);
    for (int i = 0; i < darab; ++i) {
        TValaszPanel *b = f.Eredmenyek.at(i);
        QCOMPARE(b->parentWidget(), f.pnlGombok);
        // Cells are 79 px apart both ways while buttons are 185 px wide, so neighbours overlap.
        // For example, with 10 per row, i = 12 lands at x = 2*79+40 = 198, y = 79.
        QCOMPARE(b->geometry(), QRect((i % soronkent) * 79 + margo, (i / soronkent) * 79, 185, 68));
        // Buttons are labelled with their 1-based position, not with any key.
        QCOMPARE(b->Valasz(), QString::number(i + 1));
        QVERIFY(b->VLabel()->toPlainText().isEmpty());
    }
    // Buttons further right lie above their left neighbours, so each picture takes its own clicks.
    if (darab > 1)
        QVERIFY(f.pnlGombok->children().indexOf(f.Eredmenyek.at(1)) > f.pnlGombok->children().indexOf(f.Eredmenyek.at(0)));
}

void TestErtekeles::onlyWrongAndUnansweredAreReviewed()
{
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    // Positions 1 to 5: h, x, n, u, h. Only the x at 2 and the n at 3 can be reviewed.
    QVERIFY(e.header("hxnuh"));
    Reviews reviews;
    bool timerOffDuringReview = true;
    TfrmErtekeles *sheet = nullptr;
    // Checks at every showing that the inactivity timer is stopped; &= keeps any single failure.
    // The pointer is needed because the sheet is declared after this lambda.
    reviews.during = [&](const Reviews::Showing &) { timerOffDuringReview &= !sheet->TimerInactive->isActive(); };

    TfrmErtekeles f;
    sheet = &f;
    f.Betolt(e.vfej, 480);
    // A click on every button, twice: only the wrong and the unanswered one show, each once.
    const bool closed = closeRequestedBy(f, [&] {
        // Before any click: the two reviewable buttons.
        QCOMPARE(f.NemNezettDb, 2);
        for (int round = 0; round < 2; ++round)
            for (TValaszPanel *b : std::as_const(f.Eredmenyek))
                click(b);
    });
    // The second round shows nothing, because a reviewed button is spent.
    QCOMPARE(reviews.positions(), QList<int>({2, 3}));
    QVERIFY(timerOffDuringReview);
    QCOMPARE(f.NemNezettDb, 0);
    QVERIFY(!f.TimerInactive->isActive());
    // Reviewing the last reviewable question closed the sheet.
    QVERIFY(closed);
}

void TestErtekeles::reviewRecord()
{
    TestWorld w;
    EvalFixture e(w);
    RunFixture &r = e.f;
    QVERIFY(r.kategoria(1, "B kategória"));
    // The 7 comes back below as KerdesekSzama.
    QVERIFY(r.targy(10, 1, "Közlekedési ismeretek", 480, 0, 7));
    QVERIFY(r.csoport(100, 10, "Elsőbbség"));
    QVERIFY(r.magyarazat(900, "Első magyarázat", "Második magyarázat"));
    // The form code 11 and the maximum of 3 points are checked in the record below.
    QVERIFY(r.kerdes(501, 100, 11, 30, 3, "Ki haladhat tovább?", 900));
    QVERIFY(r.valasz(31, 501, "Harmincegy", true));
    QVERIFY(r.valasz(32, 501, "Harminckettő", false));
    QVERIFY(r.valasz(33, 501, "Harminchárom", false));
    // Attachments stored out of key order: the review shows them in key order, as the run did.
    QVERIFY(r.csatolas(20, 501, QByteArray("masodik")));
    QVERIFY(r.csatolas(10, 501, QByteArray("elso")));
    const int ktl = r.tesztlap(10);
    // Mode "M" is explanation mode; it comes back as MagyarazoMod.
    const int vfej = r.fej(1, ktl, 0, "M", "I");
    // Position 4 on the sheet with answers stored as 33, 31, 32. The review lists them in this
    // stored order, not by key, and shows 31 as the marked one.
    const int vnt = r.tetel(vfej, r.lapSor(ktl, 501, 4, {33, 31, 32}), 12, "NINNN");
    // Zero points make the item wrong and so reviewable.
    QVERIFY(vnt && r.sql("UPDATE VIZSGANAPLOTETELEK SET VNT_KAPOTT_PONT = 0 WHERE VNT_PK = ?", {vnt}));

    Reviews reviews;
    TfrmErtekeles f;
    f.Betolt(vfej, 480);
    f.FormShow();
    QCOMPARE(f.Eredmenyek.size(), 1);
    QCOMPARE(f.Eredmenyek.first()->Valasz(), QStringLiteral("1"));
    // The only reviewable question: reviewing it closes the sheet, which releases its buttons once
    // control returns to the event loop, so the button is held here.
    const QPointer<TValaszPanel> b = f.Eredmenyek.first();
    f.KerdesGombClick(b);

    QCOMPARE(reviews.shown.size(), 1);
    // The form code the question was created with.
    QCOMPARE(reviews.shown[0].kod, 11);
    const TKerdesParameterek &rec = reviews.shown[0].rec;
    QCOMPARE(rec.KerdesSzoveg, QStringLiteral("Ki haladhat tovább?"));
    QStringList szovegek, jelzok;
    for (const TValaszok &v : rec.Valaszok) {
        szovegek << v.Szoveg;
        jelzok << QStringLiteral("%1%2").arg(v.Helyes ? 'H' : '-').arg(v.Jelolt ? 'J' : '-');
    }
    QCOMPARE(szovegek, QStringList({"Harminchárom", "Harmincegy", "Harminckettő"}));
    // H marks the correct answer and J the answer the run marked.
    QCOMPARE(jelzok, QStringList({"--", "HJ", "--"}));
    QCOMPARE(rec.Csatolasok, QList<QByteArray>({"elso", "masodik"}));
    QCOMPARE(rec.Sorszam, 4);
    QCOMPARE(rec.KerdesekSzama, 7);
    QCOMPARE(rec.HatralevoKerdesekSzama, 0);
    QCOMPARE(rec.MaxPont, 3);
    QCOMPARE(rec.Szelesseg, quint16(0));
    // 480 s of review time left, so a review gets the full minute.
    QCOMPARE(seconds(rec.Idokorlat), 60);
    QVERIFY(rec.Visszanezes);
    QVERIFY(!rec.HangHallhato);
    QVERIFY(rec.MagyarazoMod);
    QVERIFY(rec.VanMagyarazat);
    QCOMPARE(rec.MagyarazatSzoveg1, QStringLiteral("Első magyarázat"));
    QCOMPARE(rec.MagyarazatSzoveg2, QStringLiteral("Második magyarázat"));
    QCOMPARE(rec.KategoriaNev, QStringLiteral("B kategória"));
    QCOMPARE(rec.VizsgatargyNev, QStringLiteral("Közlekedési ismeretek"));
    // The group name stays empty even though the question belongs to a named group.
    QVERIFY(rec.KerdescsoportNev.isEmpty());

    // The reviewed button: pressed, disabled, its tag spent; the question query now selects by key.
    QVERIFY(b);
    QVERIFY(b->Checked());
    QVERIFY(!b->Enabled());
    QCOMPARE(TfrmErtekeles::Tag(b), 0);
    // After a review, the sixth line of the question query filters by the question key instead.
    QCOMPARE(f.KvazitesztlapKerdeseiSQL().at(5), QStringLiteral("AND KTK_PK=:KTKPK"));
}

// The limit of a review showing follows what is left of the review time when it opens.
void TestErtekeles::reviewTimeLimit_data()
{
    QTest::addColumn<int>("masodperc");
    QTest::addColumn<int>("tickek");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<int>("limit");
    // The limit is the review time left minus one second, capped at 60. For example, 65 s with 5
    // ticks leaves 60 and gives 59, while 480 gives 60.
    QTest::newRow("480 left: 60") << 480 << 0 << "V" << 60;
    QTest::newRow("62 left: 60") << 65 << 3 << "V" << 60;
    QTest::newRow("61 left: 60") << 65 << 4 << "V" << 60;
    QTest::newRow("60 left: 59") << 65 << 5 << "V" << 59;
    QTest::newRow("2 left: 1") << 2 << 0 << "V" << 1;
    QTest::newRow("explanation mode, 30 left: 29") << 30 << 0 << "M" << 29;
}

void TestErtekeles::reviewTimeLimit()
{
    QFETCH(int, masodperc);
    QFETCH(int, tickek);
    QFETCH(QString, mod);
    QFETCH(int, limit);
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    // The wrong item comes first, so the first button is reviewable.
    QVERIFY(e.header("xh", 0, mod));
    Reviews reviews;
    TfrmErtekeles f;
    f.Betolt(e.vfej, masodperc);
    f.FormShow();
    // Each call is one tick of a second, as timeDisplay shows with 480 becoming 07:59.
    for (int i = 0; i < tickek; ++i)
        f.stopperTimer();
    click(f.Eredmenyek.first());
    QCOMPARE(reviews.shown.size(), 1);
    QCOMPARE(seconds(reviews.shown[0].rec.Idokorlat), limit);
    QCOMPARE(reviews.shown[0].rec.MagyarazoMod, mod == "M");
    // Stops the countdown that FormShow started.
    f.stopper->stop();
}

// Through the real loader and question screen: started, marked, timed and left, a review changes
// no row, even with a real item as the one "being shown".
void TestErtekeles::reviewRecordsNothing()
{
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("hxn"));
    RecordingServices svc;
    // The middle item, a real wrong one, is reported as the one being shown.
    svc.vnt = e.vnt.at(1);
    QuestionScreenServices::install(&svc);
    int screens = 0;
    // Drives each question screen through its whole life synchronously: shown, ticked, answered
    // with A, skipped and closed.
    setKepernyoMegjelenito([&](TfrmAlapVizsga &s) {
        ++screens;
        // The screen knows it is a review.
        QVERIFY(s.Visszanezes);
        s.FormShow();
        s.stopperTimer();
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        s.FormKeyDown(&a);
        s.btKihagyClick(&s);
        s.Bezar();
        s.FormCloseQuery();
        s.FormClose();
    });
    // Snapshot of what the run recorded, compared after both reviews.
    const QString elotte = e.recorded();

    TfrmErtekeles f;
    f.Betolt(e.vfej, 480);
    f.FormShow();
    // Reviews the wrong item and then the unanswered one.
    f.KerdesGombClick(f.Eredmenyek.at(1));
    f.KerdesGombClick(f.Eredmenyek.at(2));

    // Uninstalled before any check, so a failing QCOMPARE cannot leave the hooks pointing at
    // locals of this test.
    setKepernyoMegjelenito({});
    QuestionScreenServices::install(nullptr);
    QCOMPARE(screens, 2);
    // Not even an attempt to record reached the services.
    QCOMPARE(svc.log, QStringList());
    QCOMPARE(e.recorded(), elotte);
}

// A question whose form code has no screen: its button is spent and nothing is shown or reported.
void TestErtekeles::questionWithoutScreen()
{
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    // Form code 99 has no screen.
    QVERIFY(e.header("x", 0, "V", 500, 99));
    Reviews reviews;
    TfrmErtekeles f;
    f.Betolt(e.vfej, 480);
    TValaszPanel *b = nullptr;
    const bool closed = closeRequestedBy(f, [&] {
        b = f.Eredmenyek.first();
        click(b);
        QVERIFY(b->Checked() && !b->Enabled());
        QCOMPARE(TfrmErtekeles::Tag(b), 0);
    });
    QVERIFY(reviews.shown.isEmpty());
    // No message box reports the missing screen.
    QVERIFY(w.dialogs.shown.isEmpty());
    // It was the only reviewable question, so spending it closes the sheet.
    QVERIFY(closed);
}

void TestErtekeles::groupRun_data()
{
    QTest::addColumn<QString>("minta");
    QTest::addColumn<int>("limit");
    // The tag allows 60 s per question, and a review gets the tag minus one second, capped at 60.
    // For example, "hxn" gives 180 and so 60, while "x" gives 60 and so 59.
    QTest::newRow("three questions: 60 s per review") << "hxn" << 60;
    QTest::newRow("one question: 59 s") << "x" << 59;
}

void TestErtekeles::groupRun()
{
    QFETCH(QString, minta);
    QFETCH(int, limit);
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    // The second argument of 100 gives the group-run behaviour checked below.
    QVERIFY(e.header(minta, 100));
    QVERIFY(e.result(true, 3, 3));
    Reviews reviews;
    TfrmErtekeles f;
    f.Betolt(e.vfej, 480);
    // The tag is unset until FormShow.
    QCOMPARE(f.stopperTag, -1);
    f.FormShow();
    // No sentence, no time, no countdown; the tag only bounds the reviews.
    QVERIFY(f.Panel1->isHidden());
    QVERIFY(f.Label2->isHidden());
    QVERIFY(f.lblHatralevoIdo->isHidden());
    QVERIFY(!f.stopper->isActive());
    // 60 s per question on the sheet.
    QCOMPARE(f.stopperTag, int(minta.size()) * 60);
    QVERIFY(f.TimerInactive->isActive());
    // The wrong item is the one that can be reviewed.
    click(f.Eredmenyek.at(minta.indexOf(QLatin1Char('x'))));
    QCOMPARE(reviews.shown.size(), 1);
    QCOMPARE(seconds(reviews.shown[0].rec.Idokorlat), limit);
}

void TestErtekeles::timeDisplay_data()
{
    QTest::addColumn<int>("masodperc");
    QTest::addColumn<int>("tickek");
    QTest::addColumn<QString>("kiiras");
    QTest::newRow("480") << 480 << 0 << "08:00";
    QTest::newRow("480 after a second") << 480 << 1 << "07:59";
    QTest::newRow("61 after a second") << 61 << 1 << "01:00";
    // An hour or more shows all its minutes, not the minutes of the hour.
    QTest::newRow("3600") << 3600 << 0 << "60:00";
    QTest::newRow("5999") << 5999 << 0 << "99:59";
    QTest::newRow("0") << 0 << 0 << "00:00";
    // A tick at zero stays at 00:00.
    QTest::newRow("0 after a second: no negative time") << 0 << 1 << "00:00";
}

void TestErtekeles::timeDisplay()
{
    QFETCH(int, masodperc);
    QFETCH(int, tickek);
    QFETCH(QString, kiiras);
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("x"));
    TfrmErtekeles f;
    f.Betolt(e.vfej, masodperc);
    // Betolt alone sets the label; there is no FormShow here.
    for (int i = 0; i < tickek; ++i)
        f.stopperTimer();
    QCOMPARE(f.lblHatralevoIdo->text(), kiiras);
    QVERIFY(!f.lblHatralevoIdo->isHidden());
}

// Every way the sheet closes, and the ways it stays open, each inside the sheet's own modal loop.
void TestErtekeles::closingPaths_data()
{
    QTest::addColumn<QString>("minta");
    QTest::addColumn<int>("masodperc");
    QTest::addColumn<QString>("ut");
    QTest::addColumn<QList<int>>("valaszok");
    QTest::addColumn<bool>("bezar");
    QTest::addColumn<bool>("kerdez");
    QTest::addColumn<QList<int>>("szunetek");
    // 3 s of review time: after two ticks 1 s is left and nothing closes, and the third tick
    // closes the sheet.
    QTest::newRow("countdown reaches 0") << "hx" << 3 << "countdown" << QList<int>{} << true << false << QList<int>{};
    QTest::newRow("review time 0: first tick") << "hx" << 0 << "tick" << QList<int>{} << true << false << QList<int>{};
    QTest::newRow("60 s without a click") << "hx" << 480 << "inactivity" << QList<int>{} << true << false << QList<int>{};
    QTest::newRow("Esc with questions left: no question") << "hx" << 480 << "esc" << QList<int>{} << true << false << QList<int>{};
    // Going forward with questions left asks message 124. Answer 2 ("Nem") closes after a 300 ms
    // pause, and answer 1 ("Igen") keeps the sheet open.
    QTest::newRow("forward, Nem") << "hx" << 480 << "forward" << QList<int>{2} << true << true << QList<int>{300};
    QTest::newRow("forward, Igen: stays") << "hx" << 480 << "forward" << QList<int>{1} << false << true << QList<int>{};
    // The right item and the full-points unanswered one cannot be reviewed, so forward closes
    // without asking but still pauses 300 ms.
    QTest::newRow("forward, nothing to review") << "hu" << 480 << "forward" << QList<int>{} << true << false << QList<int>{300};
    QTest::newRow("last review") << "hx" << 480 << "review" << QList<int>{} << true << false << QList<int>{};
    // One of two reviewable questions reviewed: the sheet stays open.
    QTest::newRow("review with one left: stays") << "xx" << 480 << "review" << QList<int>{} << false << false << QList<int>{};
}

void TestErtekeles::closingPaths()
{
    QFETCH(QString, minta);
    QFETCH(int, masodperc);
    QFETCH(QString, ut);
    QFETCH(QList<int>, valaszok);
    QFETCH(bool, bezar);
    QFETCH(bool, kerdez);
    QFETCH(QList<int>, szunetek);
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header(minta));
    // Queued answers for the message boxes the path opens, in order.
    w.dialogs.answers = valaszok;
    Reviews reviews;
    TfrmErtekeles f;
    f.Betolt(e.vfej, masodperc);

    const bool closed = closeRequestedBy(f, [&] {
        if (ut == "countdown") {
            f.stopperTimer();
            f.stopperTimer();
            // One second is still left, so no close yet.
            QVERIFY(!f.BezarasKert());
            f.stopperTimer();
        } else if (ut == "tick") {
            f.stopperTimer();
        } else if (ut == "inactivity") {
            f.TimerInactiveTimer();
        } else if (ut == "esc") {
            QTest::keyClick(&f, Qt::Key_Escape);
        } else if (ut == "forward") {
            QTest::mouseClick(f.btKihagyKep, Qt::LeftButton);
        } else if (ut == "review") {
            click(f.Eredmenyek.at(minta.indexOf(QLatin1Char('x'))));
        }
    });
    // For rows that stay open, closeRequestedBy closes the sheet itself, so the checks after this
    // one hold in every row.
    QCOMPARE(closed, bezar);
    // Whether the "anything left to review" question was asked.
    QCOMPARE(w.dialogs.texts().contains(Konstansok->Szoveg(124)), kerdez);
    QCOMPARE(pauses, szunetek);
    // The closing steps ran: the buttons are gone.
    QVERIFY(f.Eredmenyek.isEmpty());
    QVERIFY(!f.TimerInactive->isActive());
}

// The review time runs out while a review is open: the sheet closes once the review has closed.
void TestErtekeles::countdownDuringReviewClosesAfterIt()
{
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("xx"));
    Reviews reviews;
    TfrmErtekeles f;
    bool reviewEnded = false;
    bool openDuringReview = false;
    // Runs the 5 s countdown out while the review is open and records whether the sheet is still
    // visible with a close already requested.
    reviews.during = [&](const Reviews::Showing &) {
        for (int i = 0; i < 5; ++i)
            f.stopperTimer();
        openDuringReview = f.isVisible() && f.BezarasKert();
        reviewEnded = true;
    };
    f.Betolt(e.vfej, 5);
    // The close request is still reported once the review returns.
    QVERIFY(closeRequestedBy(f, [&] { click(f.Eredmenyek.first()); }));
    QVERIFY(reviewEnded);
    QVERIFY(openDuringReview);
    QCOMPARE(reviews.shown.size(), 1);
}

void TestErtekeles::missingHeader()
{
    TestWorld w;
    TfrmErtekeles f;
    // A header key that has no row on the fresh database.
    f.Betolt(987654, 480);
    bool closed = closeRequestedBy(f, [&] {
        // Both numbers are empty and only the verdict is coloured.
        QCOMPARE(f.redErtekeloSzoveg->toPlainText(),
                 QStringLiteral("Ön a gyakorlás során az elérhető  pontból  pontot ért el. Értékelés: nem megfelelő"));
        QCOMPARE(colouredRuns(f.redErtekeloSzoveg), QStringList{"nem megfelelő=#ff0000"});
        QVERIFY(f.Eredmenyek.isEmpty());
        // With no buttons, forward closes without asking, and no dialog appears.
        QTest::mouseClick(f.btKihagyKep, Qt::LeftButton);
    });
    QVERIFY(closed);
    QVERIFY(w.dialogs.shown.isEmpty());
}

// Creates the application and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TestErtekeles)
#include "tst_ertekeles.moc"
