// The base question screen: layout by answer count, loading, the review look, the recording of
// every way of leaving, the countdown, the supervisor states and the keys. Time comes from a manual
// clock and the timer handlers are called directly; the pauses only advance that clock.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "support/TestSupport.h"
#include "data/KonstansUnit.h"
#include "engine/screens/JustifyRichEdit.h"
#include "platform/Application.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace {
// Returns whichever of the three header panels comes last in the form's children list. Qt keeps
// siblings in stacking order, so the last one is the one drawn on top. Returns nullptr when none
// of the three is a child.
QWidget *elolFejlec(TfrmAlapVizsga &f)
{
    // The header in front is the one latest among its siblings.
    const QObjectList &c = f.children();
    QWidget *elol = nullptr;
    for (QObject *o : c)
        if (o == f.pnlFejlec || o == f.pnlTallozo || o == f.pnlMagyarazatFejlec)
            elol = static_cast<QWidget *>(o);
    return elol;
}

// Builds a synthetic key press and hands it straight to FormKeyDown, with no event loop involved.
// The result is whether the screen took the key: tests expect false for keys that are ignored,
// unknown or blocked.
bool billentyu(TfrmAlapVizsga &f, int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mod);
    return f.FormKeyDown(&e);
}
}

// Each test builds its own screens through betoltott. init and cleanup give every test a fresh
// clock time, a fresh service log and empty dialog scripts.
class TstAlapVizsga : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void answerLayout_data();
    void answerLayout();
    void headerAndCounts_data();
    void headerAndCounts();
    void timeFormat_data();
    void timeFormat();
    void reviewLook_data();
    void reviewLook();
    void explanationHeaderToggles();
    void explanationTextFitsItsBox_data();
    void explanationTextFitsItsBox();

    void recordingSequences_data();
    void recordingSequences();
    void markCannotBeTakenBack();
    void inputDuringDecidingPauseIgnored();
    void decidingPauseDisablesOnlyThePicture();
    void countdownAndTimeout();
    void reviewRecordsNothing_data();
    void reviewRecordsNothing();
    void nextPictureShowsPressedAndPauses();
    void notLoadedClosesAtOnce();

    void suspendResumeFromDatabase();
    void stopFromDatabase();
    void restartFromDatabase();
    void timeoutUnderStopMessage();
    void outsideRunOnlyCloses();
    void altXConfirmed();
    void altXDeclinedContinues();
    void keysIgnoredWhileSuspended();
    void explanationModeResumeRestartsSeconds();

    void modalLoopEndsOnEsc();

private:
    // Loads the record into a new screen. With mutat false, FormShow is skipped, so layout-only
    // tests see the loaded state before the timers start and before Kezd is logged.
    std::unique_ptr<TfrmAlapVizsga> betoltott(const TKerdesParameterek &rec, bool mutat = true);
    SchemeScope scheme;
    // The only time source the screens see once installed; tests move it by hand and then call the
    // timer handlers themselves.
    ManualClock clock;
    // Recreated in init, so a flag such as futas or a szunetAlatt hook set by one test does not
    // carry into the next.
    std::unique_ptr<LoggingServices> svc;
    // A member that outlives each test, which is why init clears its shown list, scripted answers
    // and onShow hook.
    FakeDialogs dialogs;
};

void TstAlapVizsga::init()
{
    // Created once and shared by all tests. Later inits reuse the same object.
    if (!Konstansok)
        Konstansok = new TKonstansok(false);
    // setNow followed by advanceMs fixes the instant every test starts from. All expected seconds
    // are differences from it, so the absolute time never appears in a result.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 50)));   // runs across midnight
    clock.advanceMs(5'000'000);
    Clock::install(&clock);
    svc = std::make_unique<LoggingServices>(&clock);
    // The state the services report while nothing overrides it. 7 is the running state seen as
    // Kezd(7) in the logs. Tests swap in 12 to suspend, 13 to stop and 14 to restart.
    svc->allapotok = {7};
    QuestionScreenServices::install(svc.get());
    dialogs.shown.clear();
    dialogs.answers.clear();
    dialogs.onShow = nullptr;
    setDialogService(&dialogs);
}

void TstAlapVizsga::cleanup()
{
    // Uninstalled so no global keeps a pointer to this fixture's services, clock or dialogs
    // between tests; init installs them again.
    QuestionScreenServices::install(nullptr);
    Clock::install(nullptr);
    setDialogService(nullptr);
}

std::unique_ptr<TfrmAlapVizsga> TstAlapVizsga::betoltott(const TKerdesParameterek &rec, bool mutat)
{
    auto f = std::make_unique<TfrmAlapVizsga>();
    f->Betolt(rec);
    if (mutat)
        f->FormShow();
    return f;
}

// ---- Layout and loading -------------------------------------------------------------------------

void TstAlapVizsga::answerLayout_data()
{
    // Each list holds the expected y of every answer panel (84 px high) inside the 489 px answer
    // area. The block is centred, with the odd pixel going to the bottom. For 4 answers the step
    // is 112 (28 px gaps), the last bottom is 370 + 84 = 454, and the margins are 34 above and 35
    // below. With 2 answers the margins are 120 and 121.
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("tops");
    QTest::newRow("2") << 2 << QList<int>{120, 284};
    QTest::newRow("3") << 3 << QList<int>{66, 202, 338};
    QTest::newRow("4") << 4 << QList<int>{34, 146, 258, 370};
    QTest::newRow("5") << 5 << QList<int>{6, 103, 200, 297, 394};
    // Counts the layout does not provide for: one answer centred, none laid out without a crash.
    QTest::newRow("1") << 1 << QList<int>{202};
    QTest::newRow("0") << 0 << QList<int>{};
}

void TstAlapVizsga::answerLayout()
{
    QFETCH(int, n);
    QFETCH(QList<int>, tops);
    auto f = betoltott(kerdes(n), false);
    // The answer area keeps one fixed rectangle whatever the answer count.
    QCOMPARE(f->pnlValasz->geometry(), QRect(484, 240, 480, 489));
    QCOMPARE(f->ValaszPanelek.size(), n);
    for (int i = 0; i < n; ++i) {
        TValaszPanel *p = f->ValaszPanelek[i];
        QCOMPARE(p->geometry(), QRect(0, tops[i], 480, 84));
        QCOMPARE(p->GetValasz(), QString(QChar('A' + i)));
        QCOMPARE(p->Kep()->geometry(), QRect(2, 2, 80, 80));
        // The picture ends at 2 + 80 = 82, so the text panel starts 20 px to its right.
        QCOMPARE(p->SzovegPanel()->x(), 102);
    }
}

void TstAlapVizsga::headerAndCounts_data()
{
    QTest::addColumn<QString>("csoport");
    QTest::addColumn<QString>("targySzoveg");
    QTest::addColumn<int>("targyTop");
    QTest::addColumn<int>("kategoriaTop");
    // With a group name the subject label gets a second line, so it moves up from 15 to 5 and the
    // category moves down from 45 to 53 to make room.
    QTest::newRow("subject run") << QString() << QStringLiteral("Közlekedési ismeretek") << 15 << 45;
    QTest::newRow("group run") << QStringLiteral("Elsőbbség") << QStringLiteral("Közlekedési ismeretek\nElsőbbség")
                               << 5 << 53;
}

void TstAlapVizsga::headerAndCounts()
{
    QFETCH(QString, csoport);
    QFETCH(QString, targySzoveg);
    QFETCH(int, targyTop);
    QFETCH(int, kategoriaTop);
    // Answers 2 and 3 are the correct ones. Their count, 2, is the only value checked here that
    // depends on this list; the other label texts come from the kerdes helper's own values.
    TKerdesParameterek rec = kerdes(4, {2, 3});
    rec.KerdescsoportNev = csoport;
    auto f = betoltott(rec, false);
    QCOMPARE(f->lblVizsgatargy->text(), targySzoveg);
    QCOMPARE(f->lblVizsgatargy->y(), targyTop);
    QCOMPARE(f->lblKategoria->y(), kategoriaTop);
    QCOMPARE(f->lblKategoria->text(), QStringLiteral("B kategória"));
    QCOMPARE(f->lblSorszam->text(), QStringLiteral("12"));
    QCOMPARE(f->lblPont->text(), QStringLiteral("3 pont"));
    QCOMPARE(f->lblKerdesekSzama->text(), QStringLiteral("55 db"));
    QCOMPARE(f->lblHatralevoKerdesekSzama->text(), QStringLiteral("41 db"));
    QCOMPARE(f->lblValaszokSzama->text(), QStringLiteral("2"));
    // isVisibleTo is used because the form was never shown. It asks whether the label would be
    // visible once the form is, which is false for the hidden correct-answer count.
    QVERIFY(!f->lblValaszokSzama->isVisibleTo(f.get()));
    QCOMPARE(f->redKerdes->Text(), rec.KerdesSzoveg);
    QVERIFY(f->redKerdes->font().bold());
    QVERIFY(f->Betoltve);
    QCOMPARE(elolFejlec(*f), f->pnlFejlec);
    QVERIFY(f->pnlTovabb->isVisibleTo(f.get()));
    QVERIFY(!f->pnlMagyarazat->isVisibleTo(f.get()));
}

void TstAlapVizsga::timeFormat_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("magyarazo");
    QTest::addColumn<QString>("shown");
    // Remaining time is shown as mm:ss, with limits of zero or below clamped to 00:00. Only
    // minutes and seconds are displayed, so 3907 s = 1 h 5 min 7 s appears as 05:07.
    QTest::newRow("90 s") << 90 << false << "01:30";
    QTest::newRow("zero limit") << 0 << false << "00:00";
    QTest::newRow("negative limit") << -12 << false << "00:00";
    QTest::newRow("over an hour") << 3907 << false << "05:07";
    // The text is not checked in this row, because in explanation mode both the timer and its
    // caption are hidden.
    QTest::newRow("explanation mode") << 90 << true << "";
}

void TstAlapVizsga::timeFormat()
{
    QFETCH(int, seconds);
    QFETCH(bool, magyarazo);
    QFETCH(QString, shown);
    TKerdesParameterek rec = kerdes(2, {1}, {}, seconds);
    rec.MagyarazoMod = magyarazo;
    auto f = betoltott(rec, false);
    QCOMPARE(f->lblHatralevoIdo->isVisibleTo(f.get()), !magyarazo);
    QCOMPARE(f->Label2->isVisibleTo(f.get()), !magyarazo);
    if (!magyarazo)
        QCOMPARE(f->lblHatralevoIdo->text(), shown);
}

void TstAlapVizsga::reviewLook_data()
{
    // front names the header expected on top: the normal header, the review header, or the
    // explanation header.
    QTest::addColumn<bool>("review");
    QTest::addColumn<bool>("magyarazo");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("front");
    QTest::addColumn<bool>("box1");
    QTest::addColumn<bool>("box2");
    // Outside explanation mode only the first explanation box can show, even with a second text.
    // With no explanation text at all, a review puts the review header in front.
    QTest::newRow("not a review") << false << false << "Első" << "Második" << "normal" << false << false;
    QTest::newRow("review, explanation") << true << false << "Első" << "Második" << "explanation" << true << false;
    QTest::newRow("review in explanation mode") << true << true << "Első" << "Második" << "explanation" << true << true;
    QTest::newRow("review, second text only") << true << true << "" << "Második" << "explanation" << false << true;
    QTest::newRow("review without explanation") << true << false << "" << "" << "review" << false << false;
}

void TstAlapVizsga::reviewLook()
{
    QFETCH(bool, review);
    QFETCH(bool, magyarazo);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, front);
    QFETCH(bool, box1);
    QFETCH(bool, box2);
    // Answers: A correct and marked, B wrong and marked, C correct unmarked, D wrong unmarked.
    TKerdesParameterek rec = kerdes(4, {1, 3}, {1, 2});
    rec.Visszanezes = review;
    rec.MagyarazoMod = magyarazo;
    rec.MagyarazatSzoveg1 = text1;
    rec.MagyarazatSzoveg2 = text2;
    auto f = betoltott(rec);

    // In a review every correct answer is marked true, marked or not. A wrong answer is marked
    // false only if it was marked, so D, wrong and unmarked, stays unmarked.
    const QList<TJeloles> marks = review ? QList<TJeloles>{tjTrue, tjFalse, tjTrue, tjNone}
                                         : QList<TJeloles>{tjNone, tjNone, tjNone, tjNone};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f->ValaszPanelek[i]->Jeloles(), marks[i]);
        QCOMPARE(f->ValaszPanelek[i]->Checked(), i < 2);   // earlier marks show pressed
        // The answers keep their normal look in a review.
        QCOMPARE(f->ValaszPanelek[i]->VLabel()->TextColor(), QColor(Qt::black));
    }
    // Both counts come from the record: two earlier marks, two correct answers.
    QCOMPARE(f->JeloltekSzama, 2);
    QCOMPARE(f->HelyesekSzama, 2);
    QCOMPARE(f->pnlMagyarazat->isVisibleTo(f.get()), review);
    QCOMPARE(f->pnlTovabb->isVisibleTo(f.get()), !review);
    QWidget *expected = front == "normal" ? f->pnlFejlec : front == "review" ? f->pnlTallozo : f->pnlMagyarazatFejlec;
    QCOMPARE(elolFejlec(*f), expected);
    if (front == "explanation") {
        QCOMPARE(f->pnlMgy1->isVisibleTo(f.get()), box1);
        QCOMPARE(f->pnlMgy2->isVisibleTo(f.get()), box2);
        QCOMPARE(f->redMagyarazat1->Text(), text1);
    }
    // In a review no click marks an answer, and nothing is recorded by trying.
    if (review) {
        // The answer area ignores the mouse, the D key is refused, and a click on D's letter does
        // not press it. The log stays empty because a review never even logs Kezd.
        QVERIFY(f->pnlValasz->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!billentyu(*f, Qt::Key_D));
        QTest::mouseClick(f->ValaszPanelek[3]->Betu(), Qt::LeftButton);
        QVERIFY(!f->ValaszPanelek[3]->Checked());
        QCOMPARE(svc->log, QStringList{});
    }
}

// An explanation is shown whole: every line of it stands inside its box, at the normal size while it
// fits and smaller when it would not (the longest texts the database holds are 255 characters).
void TstAlapVizsga::explanationTextFitsItsBox_data()
{
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<bool>("normalMeret");
    QTest::newRow("one line") << QStringLiteral("Rövid magyarázat.") << true;
    QTest::newRow("three lines") << QStringLiteral(
        "A fékfolyadék nedvszívó. A felvett víz csökkenti a forráspontját, erős fékezéskor "
        "gőzbuborékok keletkezhetnek, és a fék hatástalanná válhat.") << true;
    // left(255) caps the row at the longest length the database holds, whatever the literal's own
    // length.
    QTest::newRow("255 characters") << QString(QStringLiteral(
        "A személygépkocsi megengedett legnagyobb sebessége, ha jelzőtábla másként nem rendelkezik: "
        "lakott területen belül 50, lakott területen kívül 90, autóúton 110, autópályán 130 km/h. "
        "Ehhez igazodva kell megválasztani a követési távolságot is, mindig.")).left(255) << false;
}

void TstAlapVizsga::explanationTextFitsItsBox()
{
    QFETCH(QString, szoveg);
    QFETCH(bool, normalMeret);
    TKerdesParameterek rec = kerdes(3);
    rec.Visszanezes = true;
    rec.MagyarazoMod = true;
    rec.MagyarazatSzoveg1 = szoveg;
    rec.MagyarazatSzoveg2 = szoveg;
    auto f = betoltott(rec);
    // Both boxes get the same text, so each is checked under the same fitting rule.
    for (auto [doboz, r] : {std::pair{f->pnlMgy1, f->redMagyarazat1}, std::pair{f->pnlMgy2, f->redMagyarazat2}}) {
        QVERIFY(doboz->isVisibleTo(f.get()));
        QCOMPARE(r->Text(), szoveg);
        // The text control's geometry has to lie inside its box's rectangle, so no part of the
        // text is cut off by the box.
        QVERIFY(doboz->rect().contains(r->geometry()));
        // Wrapping at the control's own width gives the line count. Lines times line spacing must
        // fit the control's height; for example, 4 lines at 21 px need 84 px.
        const int sorok = r->LineCount(r->width());
        QVERIFY2(sorok * QFontMetrics(r->font()).lineSpacing() <= r->height(),
                 qPrintable(QStringLiteral("%1 lines at %2 px in %3 px").arg(sorok).arg(r->font().pixelSize()).arg(r->height())));
        // 17 px is the normal size. The long row must come out smaller, and every row stays at 10
        // px or more.
        QCOMPARE(r->font().pixelSize() == 17, normalMeret);
        QVERIFY(r->font().pixelSize() >= 10);
    }
}

void TstAlapVizsga::explanationHeaderToggles()
{
    // In explanation mode F1 switches between the explanation header and the normal one.
    TKerdesParameterek rec = kerdes(3);
    rec.MagyarazoMod = true;
    rec.MagyarazatSzoveg2 = QStringLiteral("Második magyarázat.");
    auto f = betoltott(rec);
    QCOMPARE(elolFejlec(*f), f->pnlFejlec);
    // The first F1 brings the explanation header to the front, and with a second text both boxes
    // show.
    QVERIFY(billentyu(*f, Qt::Key_F1));
    QCOMPARE(elolFejlec(*f), f->pnlMagyarazatFejlec);
    QVERIFY(f->pnlMgy1->isVisibleTo(f.get()) && f->pnlMgy2->isVisibleTo(f.get()));
    // The second F1 hides the explanation again. It only needs to leave the explanation header's
    // front place, so the test does not check which header is now in front.
    QVERIFY(billentyu(*f, Qt::Key_F1));
    QVERIFY(elolFejlec(*f) != f->pnlMagyarazatFejlec);
    QVERIFY(!f->MagyarazatLathato);

    // Outside explanation mode F1 does nothing.
    auto g = betoltott(kerdes(3));
    // Returning false means the key was not handled at all.
    QVERIFY(!billentyu(*g, Qt::Key_F1));
    QCOMPARE(elolFejlec(*g), g->pnlFejlec);
}

// ---- Recording ----------------------------------------------------------------------------------

void TstAlapVizsga::recordingSequences_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<QList<int>>("correct");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<bool>("magyarazo");
    QTest::addColumn<QString>("script");      // letters clicked, "." one second, "E" Esc key = Next
    // Entries are Kezd(state) on show, Modosit(state, seconds, answer) with a 1-based answer (0
    // when leaving), Befejez(state) on deciding, Szunet(ms) for a blocking pause, and Hatter once
    // the backdrop is shown on closing.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("megvalaszolt");
    QTest::addColumn<bool>("closed");

    // A question is decided once the number of marks reaches the number of correct answers. The
    // final 0 record reads 6 s because the 1000 ms pause counts: 5 + 1.
    QTest::newRow("deciding answer at 5 s")
        << 3 << QList<int>{2} << QList<int>{} << false << ".....b"
        << QStringList{"Kezd(7)", "Modosit(7,5,2)", "Befejez(7)", "Szunet(1000)", "Modosit(7,6,0)", "Hatter"}
        << true << true;
    QTest::newRow("two correct: first mark keeps it open")
        << 4 << QList<int>{1, 3} << QList<int>{} << false << "..a"
        << QStringList{"Kezd(7)", "Modosit(7,2,1)"} << false << false;
    QTest::newRow("two correct: second mark decides")
        << 4 << QList<int>{1, 3} << QList<int>{} << false << "..a...c"
        << QStringList{"Kezd(7)", "Modosit(7,2,1)", "Modosit(7,5,3)", "Befejez(7)", "Szunet(1000)", "Modosit(7,6,0)", "Hatter"}
        << true << true;
    // The one earlier mark already counts, so a single new mark reaches the two correct answers
    // after 1 s, and the final record reads 1 + 1 = 2.
    QTest::newRow("earlier mark counts")
        << 4 << QList<int>{1, 3} << QList<int>{1} << false << ".c"
        << QStringList{"Kezd(7)", "Modosit(7,1,3)", "Befejez(7)", "Szunet(1000)", "Modosit(7,2,0)", "Hatter"}
        << true << true;
    QTest::newRow("wrong mark counts toward the decision")
        << 3 << QList<int>{1} << QList<int>{} << false << "b"
        << QStringList{"Kezd(7)", "Modosit(7,0,2)", "Befejez(7)", "Szunet(1000)", "Modosit(7,1,0)", "Hatter"}
        << true << true;
    QTest::newRow("no correct answer is never decided")
        << 3 << QList<int>{} << QList<int>{} << false << "abc"
        << QStringList{"Kezd(7)", "Modosit(7,0,1)", "Modosit(7,0,2)", "Modosit(7,0,3)"} << false << false;
    // Explanation mode skips only the final 0 record; the deciding record, the pause and the
    // backdrop stay.
    QTest::newRow("explanation mode: deciding records no 0")
        << 2 << QList<int>{1} << QList<int>{} << true << "...a"
        << QStringList{"Kezd(7)", "Modosit(7,3,1)", "Befejez(7)", "Szunet(1000)", "Hatter"} << true << true;
    // Esc closes without answering, recording 0 with the 4 elapsed seconds, and no pause follows.
    QTest::newRow("Esc records 0 with the seconds")
        << 2 << QList<int>{1} << QList<int>{} << false << "....E"
        << QStringList{"Kezd(7)", "Modosit(7,4,0)", "Hatter"} << false << true;
    QTest::newRow("Esc in explanation mode records nothing")
        << 2 << QList<int>{1} << QList<int>{} << true << "....E"
        << QStringList{"Kezd(7)", "Hatter"} << false << true;
    QTest::newRow("mark then Esc")
        << 3 << QList<int>{1, 2} << QList<int>{} << false << ".a..E"
        << QStringList{"Kezd(7)", "Modosit(7,1,1)", "Modosit(7,3,0)", "Hatter"} << false << true;
    // With 2 answers, D and E have no panel, so the key is not taken and nothing beyond Kezd is
    // logged.
    QTest::newRow("letter without an answer does nothing")
        << 2 << QList<int>{1} << QList<int>{} << false << "de"
        << QStringList{"Kezd(7)"} << false << false;
}

void TstAlapVizsga::recordingSequences()
{
    QFETCH(int, answers);
    QFETCH(QList<int>, correct);
    QFETCH(QList<int>, marked);
    QFETCH(bool, magyarazo);
    QFETCH(QString, script);
    QFETCH(QStringList, log);
    QFETCH(bool, megvalaszolt);
    QFETCH(bool, closed);

    TKerdesParameterek rec = kerdes(answers, correct, marked, 30);
    rec.MagyarazoMod = magyarazo;
    auto f = betoltott(rec);
    for (QChar c : script) {
        if (c == '.') {
            clock.advanceMs(1000);
            // The clock is moved first and the handler called after it, because the displayed time
            // is read from the clock, not from the number of ticks.
            f->stopperTimer();
        } else if (c == 'E') {
            QVERIFY(billentyu(*f, Qt::Key_Escape));
        } else if (c >= 'a' && c <= 'e') {
            // Letters alternate between the key and a real click on the answer's letter.
            const int i = c.unicode() - 'a';
            // Odd letters that have a panel (b, d) are clicked with the mouse, and all other
            // letters go through the key handler, so both paths are covered by the same rows.
            if (i < f->ValaszPanelek.size() && (i % 2))
                QTest::mouseClick(f->ValaszPanelek[i]->Betu(), Qt::LeftButton);
            else
                billentyu(*f, Qt::Key_A + i);
        }
    }
    QCOMPARE(svc->log, log);
    QCOMPARE(f->Megvalaszolt, megvalaszolt);
    QCOMPARE(f->BezarasKert(), closed);
    // A closed screen must leave neither timer running; a stray tick could otherwise record again.
    if (closed)
        QVERIFY(!f->stopper->isActive() && !f->allapotTimer->isActive());
}

void TstAlapVizsga::markCannotBeTakenBack()
{
    auto f = betoltott(kerdes(3, {1, 2}));
    // With two correct answers one mark does not decide, so the screen stays open for the repeated
    // attempts below.
    billentyu(*f, Qt::Key_B);
    QVERIFY(f->ValaszPanelek[1]->Checked());
    // Again by key, by click on each part, and directly: nothing more is recorded.
    billentyu(*f, Qt::Key_B);
    QTest::mouseClick(f->ValaszPanelek[1]->Betu(), Qt::LeftButton);
    QTest::mouseClick(f->ValaszPanelek[1]->Kep(), Qt::LeftButton);
    f->valaszClick(f->ValaszPanelek[0]);   // an unmarked sender is not counted
    // Only the first mark of B is logged; repeats by key, letter click, picture click and a direct
    // call add nothing.
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,0,2)"}));
    QCOMPARE(f->JeloltekSzama, 1);
    QVERIFY(f->ValaszPanelek[1]->Checked());
}

void TstAlapVizsga::inputDuringDecidingPauseIgnored()
{
    // Keys and clicks that arrive while the deciding pause blocks are handled after it: by then the
    // question is decided and none of them may record or mark anything.
    auto f = betoltott(kerdes(4, {1}));
    TfrmAlapVizsga *scr = f.get();
    // The hook runs while the 1000 ms pause blocks, standing for input queued during it. By then A
    // has decided the single-correct question.
    svc->szunetAlatt = [scr](int) {
        billentyu(*scr, Qt::Key_C);
        billentyu(*scr, Qt::Key_Escape);
        QTest::mouseClick(scr->ValaszPanelek[3]->Betu(), Qt::LeftButton);
        QTest::mouseClick(scr->lblTovabb, Qt::LeftButton);
    };
    billentyu(*f, Qt::Key_A);
    // The log is exactly a normal decision: C, Esc, D and the Next click recorded nothing.
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,0,1)", "Befejez(7)", "Szunet(1000)", "Modosit(7,1,0)", "Hatter"}));
    QVERIFY(!f->ValaszPanelek[2]->Checked());
    QVERIFY(!f->KihagyEnabled());
}

void TstAlapVizsga::decidingPauseDisablesOnlyThePicture()
{
    // While the deciding answer's pause blocks, the Next picture takes no input, but its caption
    // "Tovább" keeps its look: it does not turn grey for that second.
    auto f = betoltott(kerdes(3, {2}));
    TfrmAlapVizsga *scr = f.get();
    // The two flags start at the opposite of what is expected, so the checks pass only if the hook
    // actually ran during the pause.
    bool kepAktiv = true, feliratAktiv = false;
    svc->szunetAlatt = [&](int) {
        kepAktiv = scr->KihagyEnabled();
        feliratAktiv = scr->lblTovabb->isEnabled();
    };
    billentyu(*f, Qt::Key_B);
    QVERIFY(svc->log.contains("Szunet(1000)"));
    QVERIFY(!kepAktiv);
    QVERIFY(feliratAktiv);
}

void TstAlapVizsga::countdownAndTimeout()
{
    // A 30 s limit with one correct answer, started at the fixture's fixed time.
    auto f = betoltott(kerdes(3, {1}, {}, 30));
    QVERIFY(f->stopper->isActive());
    QCOMPARE(f->lblHatralevoIdo->text(), QStringLiteral("00:30"));
    clock.advanceMs(1000);
    f->stopperTimer();
    QCOMPARE(f->lblHatralevoIdo->text(), QStringLiteral("00:29"));
    // A late tick still counts from the clock, not from the number of ticks.
    clock.advanceMs(20'500);
    f->stopperTimer();
    QCOMPARE(f->lblHatralevoIdo->text(), QStringLiteral("00:08"));
    QVERIFY(!f->BezarasKert());
    // The total reaches 30 s, which is the time-out. Here Befejez comes before the 0 record with
    // the full 30 s, unlike when an answer decides.
    clock.advanceMs(8'500);
    f->stopperTimer();
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Befejez(7)", "Modosit(7,30,0)", "Hatter"}));
    QVERIFY(!f->Megvalaszolt);
    QVERIFY(f->BezarasKert());
    // Further ticks (a queued timeout) change nothing.
    f->stopperTimer();
    QCOMPARE(svc->log.size(), 4);

    // No time left: finished at the first tick.
    svc->log.clear();
    // A limit of −3 s counts as already used up, so the first tick after 1 s ends the question and
    // records 1 s.
    auto g = betoltott(kerdes(3, {1}, {}, -3));
    clock.advanceMs(1000);
    g->stopperTimer();
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Befejez(7)", "Modosit(7,1,0)", "Hatter"}));
}

void TstAlapVizsga::reviewRecordsNothing_data()
{
    QTest::addColumn<bool>("magyarazo");
    QTest::addColumn<bool>("closesAtLimit");
    QTest::newRow("review") << false << true;
    QTest::newRow("explanation-mode review") << true << false;
}

void TstAlapVizsga::reviewRecordsNothing()
{
    QFETCH(bool, magyarazo);
    QFETCH(bool, closesAtLimit);
    // A 10 s limit, with answer 2 marked earlier. In a review, pressing A must neither mark nor
    // log anything.
    TKerdesParameterek rec = kerdes(3, {1}, {2}, 10);
    rec.Visszanezes = true;
    rec.MagyarazoMod = magyarazo;
    auto f = betoltott(rec);
    billentyu(*f, Qt::Key_A);
    clock.advanceMs(10'000);
    f->stopperTimer();
    // A plain review closes at its limit; an explanation-mode review has no countdown, so only Esc
    // closes it.
    QCOMPARE(f->BezarasKert(), closesAtLimit);
    if (!closesAtLimit) {
        QVERIFY(billentyu(*f, Qt::Key_Escape));
        QVERIFY(f->BezarasKert());
    }
    QCOMPARE(svc->log, QStringList{});   // no start, no marks, no backdrop
    QVERIFY(!f->ValaszPanelek[0]->Checked());
}

void TstAlapVizsga::nextPictureShowsPressedAndPauses()
{
    auto f = betoltott(kerdes(2));
    // The Next picture is saved before the click, so the pressed picture can be shown to differ
    // from it.
    const QImage fel = f->btKihagyKep->pixmap().toImage();
    QTest::mouseClick(f->lblTovabb, Qt::LeftButton);
    // Next records 0 at 0 s and pauses for 300 ms, a shorter pause than the 1000 ms after a
    // deciding answer.
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,0,0)", "Szunet(300)", "Hatter"}));
    QVERIFY(f->btKihagyKep->pixmap().toImage() != fel);
    QVERIFY(f->BezarasKert());

    // Back in a review: pressed back picture and the pause, nothing recorded, no backdrop.
    svc->log.clear();
    TKerdesParameterek rec = kerdes(2);
    rec.Visszanezes = true;
    auto g = betoltott(rec);
    QTest::mouseClick(g->imgHatra, Qt::LeftButton);
    QCOMPARE(svc->log, (QStringList{"Szunet(300)"}));
    QVERIFY(g->BezarasKert());
}

void TstAlapVizsga::notLoadedClosesAtOnce()
{
    // Never loaded: FormShow still logs Kezd, then asks to close at once without starting the
    // countdown.
    TfrmAlapVizsga f;
    f.FormShow();
    QVERIFY(f.BezarasKert());
    QCOMPARE(svc->log, QStringList{"Kezd(7)"});
    QVERIFY(!f.stopper->isActive());
}

// ---- Supervision --------------------------------------------------------------------------------

void TstAlapVizsga::suspendResumeFromDatabase()
{
    TestWorld w;
    // The screen reads the candidate's state from the VIZSGAZOK row for candidate 1, because the
    // scripted state list is emptied below.
    DM->SetAktVizsgazo(1);
    svc->allapotok.clear();   // the state comes from the database
    auto f = betoltott(kerdes(3, {1, 2}, {}, 60));
    clock.advanceMs(4000);
    f->stopperTimer();
    f->allapotTimerTimer();
    QVERIFY(!f->Felfuggesztve);

    // State 12 suspends: the countdown stops, Next and its caption are disabled, the answers turn
    // grey and ignore the mouse, and both keys are refused.
    QVERIFY(w.exec("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = 12 WHERE VZS_PK = 1"));
    clock.advanceMs(500);
    f->allapotTimerTimer();
    QVERIFY(f->Felfuggesztve);
    QVERIFY(!f->stopper->isActive());
    QVERIFY(!f->KihagyEnabled());
    QVERIFY(!f->lblTovabb->isEnabled());
    QVERIFY(f->pnlValasz->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(f->ValaszPanelek[0]->VLabel()->TextColor(), QColor(0x80, 0x80, 0x80));
    QVERIFY(!billentyu(*f, Qt::Key_A));
    QVERIFY(!billentyu(*f, Qt::Key_Escape));
    clock.advanceMs(60'000);   // a long suspension: neither counted down nor recorded
    f->allapotTimerTimer();
    QVERIFY(f->Felfuggesztve);

    QVERIFY(w.exec("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = 7 WHERE VZS_PK = 1"));
    f->allapotTimerTimer();
    QVERIFY(!f->Felfuggesztve);
    QVERIFY(f->stopper->isActive());
    QVERIFY(f->KihagyEnabled());
    QCOMPARE(f->ValaszPanelek[0]->VLabel()->TextColor(), QColor(Qt::black));
    clock.advanceMs(1000);
    f->stopperTimer();
    // 60 − 4 − 1 = 55: the 0.5 s and 60 s spent suspended are not counted. B then records 4 + 1 =
    // 5 s.
    QCOMPARE(f->lblHatralevoIdo->text(), QStringLiteral("00:55"));   // 4 s before, 1 s after
    billentyu(*f, Qt::Key_B);
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,5,2)"}));
}

void TstAlapVizsga::stopFromDatabase()
{
    TestWorld w;
    DM->SetAktVizsgazo(1);
    svc->allapotok.clear();
    auto f = betoltott(kerdes(3));
    // State 13 stops the practice. The screen shows the stop message, ends the header and logs the
    // event, closes unanswered, and stops polling.
    QVERIFY(w.exec("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = 13 WHERE VZS_PK = 1"));
    f->allapotTimerTimer();
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].kind, QStringLiteral("magyarazat"));
    QCOMPARE(w.dialogs.shown[0].text, QStringLiteral("A gyakorlását leállította a Gyakorlatvezető!!!"));
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "NaploBefejez(3)",
                                    "Esemeny(3,A vizsgát véglegesen felfüggesztette a vizsgabiztos.)"}));
    QVERIFY(f->BezarasKert());
    QVERIFY(!f->Megvalaszolt);
    QVERIFY(!f->allapotTimer->isActive());
}

void TstAlapVizsga::restartFromDatabase()
{
    TestWorld w;
    DM->SetAktVizsgazo(1);
    svc->allapotok.clear();
    auto f = betoltott(kerdes(3));
    // State 14 restarts: after the message, the header is ended, copied, and a new test sheet is
    // made before the screen closes.
    QVERIFY(w.exec("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = 14 WHERE VZS_PK = 1"));
    f->allapotTimerTimer();
    QCOMPARE(w.dialogs.texts(), QStringList{"A gyakorlását újraindította a Gyakorlatvezető!!!"});
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "NaploBefejez(3)", "Masol(3)", "Tesztlap(40,0)"}));
    QVERIFY(f->BezarasKert());
}

void TstAlapVizsga::timeoutUnderStopMessage()
{
    // The countdown keeps running under the stop message: a time-out there finishes the question
    // once, and the stop steps follow when the message closes.
    auto f = betoltott(kerdes(3, {1}, {}, 5));
    TfrmAlapVizsga *scr = f.get();
    // State 13 is served from the list, so the stop message opens on this poll; onShow runs while
    // that message is open.
    svc->allapotok = {13};
    dialogs.onShow = [&](const FakeDialogs::Shown &) {
        // 6 s against a 5 s limit, then two ticks: only one time-out finish appears, followed by
        // the stop entries once the message closes.
        clock.advanceMs(6000);
        scr->stopperTimer();
        scr->stopperTimer();
    };
    f->allapotTimerTimer();
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Befejez(7)", "Modosit(7,6,0)", "Hatter", "NaploBefejez(3)",
                                    "Esemeny(3,A vizsgát véglegesen felfüggesztette a vizsgabiztos.)"}));
    QVERIFY(f->BezarasKert());
}

void TstAlapVizsga::outsideRunOnlyCloses()
{
    // A review opened from the result browser belongs to no run: stop, restart and Alt+X close it
    // without any header or state call.
    for (int allapot : {13, 14}) {
        svc->log.clear();
        // Outside a run, stop and restart only close the screen. svc is recreated in init, so this
        // flag does not reach later tests.
        svc->futas = false;
        svc->allapotok = {allapot};
        TKerdesParameterek rec = kerdes(2);
        rec.Visszanezes = true;
        auto f = betoltott(rec);
        f->allapotTimerTimer();
        QVERIFY(f->BezarasKert());
        QCOMPARE(svc->log, QStringList{});
        QCOMPARE(dialogs.shown.size(), 0);
    }
    TKerdesParameterek rec = kerdes(2);
    rec.Visszanezes = true;
    auto g = betoltott(rec);
    // The scripted answer 1 confirms the Alt+X question. Even so, nothing is logged, because the
    // review belongs to no run.
    dialogs.answers = {1};
    QVERIFY(billentyu(*g, Qt::Key_X, Qt::AltModifier));
    QVERIFY(g->BezarasKert());
    QCOMPARE(svc->log, QStringList{});
}

void TstAlapVizsga::altXConfirmed()
{
    auto f = betoltott(kerdes(3));
    // The scripted answer 1 confirms the exit question. Confirming ends the header and logs
    // Befejezett instead of any answer record.
    dialogs.answers = {1};
    dialogs.onShow = [&](const FakeDialogs::Shown &) {
        // Both timers are off while the question is open.
        QVERIFY(!f->stopper->isActive());
        QVERIFY(!f->allapotTimer->isActive());
    };
    QVERIFY(billentyu(*f, Qt::Key_X, Qt::AltModifier));
    QCOMPARE(dialogs.texts(), QStringList{"Biztos, hogy kilép a gyakorlásból?"});
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "NaploBefejez(3)", "Befejezett(1,0)"}));
    QVERIFY(f->BezarasKert());
    QVERIFY(!f->Megvalaszolt);
    // Plain X is no command.
    auto g = betoltott(kerdes(3));
    // Without Alt, X is not taken as a key at all.
    QVERIFY(!billentyu(*g, Qt::Key_X));
}

void TstAlapVizsga::altXDeclinedContinues()
{
    auto f = betoltott(kerdes(3, {1}, {}, 30));
    clock.advanceMs(3000);
    f->stopperTimer();
    // The scripted answer 2 declines. The 40 s that pass while the question is open are not
    // counted, because both timers are off during it.
    dialogs.answers = {2};
    dialogs.onShow = [&](const FakeDialogs::Shown &) { clock.advanceMs(40'000); };
    QVERIFY(billentyu(*f, Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier));
    QVERIFY(!f->BezarasKert());
    QVERIFY(f->stopper->isActive());
    QVERIFY(f->allapotTimer->isActive());
    clock.advanceMs(2000);
    f->stopperTimer();
    // 30 − 3 − 2 = 25, so the declined question's 40 s do not count. A then decides at 3 + 2 = 5
    // s.
    QCOMPARE(f->lblHatralevoIdo->text(), QStringLiteral("00:25"));
    billentyu(*f, Qt::Key_A, Qt::ShiftModifier);   // letters work whatever modifier is held
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,5,1)", "Befejez(7)", "Szunet(1000)", "Modosit(7,6,0)", "Hatter"}));
}

void TstAlapVizsga::keysIgnoredWhileSuspended()
{
    auto f = betoltott(kerdes(3));
    // Suspended through the scripted state 12 on the next poll.
    svc->allapotok = {12};
    f->allapotTimerTimer();
    // An answer is ready, so a dialog would be confirmed if Alt+X reached one; the empty shown
    // list proves it never opened.
    dialogs.answers = {1};
    for (int k : {int(Qt::Key_Escape), int(Qt::Key_A), int(Qt::Key_F1)})
        QVERIFY(!billentyu(*f, k));
    QVERIFY(!billentyu(*f, Qt::Key_X, Qt::AltModifier));
    QTest::mouseClick(f->lblTovabb, Qt::LeftButton);
    QCOMPARE(dialogs.shown.size(), 0);
    QCOMPARE(svc->log, QStringList{"Kezd(7)"});
    QVERIFY(!f->BezarasKert());

    // In a review, Back still works while suspended.
    svc->log.clear();
    TKerdesParameterek rec = kerdes(2);
    rec.Visszanezes = true;
    auto g = betoltott(rec);
    // The state list still holds 12, so the review is suspended too, yet Back closes it.
    g->allapotTimerTimer();
    QVERIFY(g->Felfuggesztve);
    QTest::mouseClick(g->imgHatra, Qt::LeftButton);
    QVERIFY(g->BezarasKert());
}

void TstAlapVizsga::explanationModeResumeRestartsSeconds()
{
    // Without countdown ticks the elapsed time is never taken, so a resume counts from zero again.
    TKerdesParameterek rec = kerdes(3, {1, 2});
    rec.MagyarazoMod = true;
    auto f = betoltott(rec);
    // Explanation mode runs no countdown, so the 7 s before the suspension are never taken as
    // elapsed time.
    QVERIFY(!f->stopper->isActive());
    clock.advanceMs(7000);
    svc->allapotok = {12};
    f->allapotTimerTimer();
    svc->allapotok = {7};
    f->allapotTimerTimer();
    clock.advanceMs(2000);
    f->stopperTimer();   // does nothing in explanation mode
    billentyu(*f, Qt::Key_B);
    // Only the 2 s after the resume are recorded for B.
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,2,2)"}));
}

// ---- The real modal loop ------------------------------------------------------------------------

void TstAlapVizsga::modalLoopEndsOnEsc()
{
    auto f = betoltott(kerdes(3, {1}), false);
    // QPointer becomes null once the panel is deleted, which is how closing is shown to free it.
    QPointer<TValaszPanel> panel = f->ValaszPanelek[0];
    bool ranInLoop = false;
    // A zero-delay single shot runs only once ShowModal's loop is processing events. Seeing the
    // form visible there proves the loop was entered.
    QTimer::singleShot(0, f.get(), [&] {
        ranInLoop = f->isVisible();
        QTest::keyClick(f.get(), Qt::Key_Escape);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // After 10 s the watchdog closes the form itself, so a loop that never ends turns into a
    // failure instead of a hung test.
    connect(&watchdog, &QTimer::timeout, [&] { f->Bezar(); QFAIL("the modal loop did not end"); });
    watchdog.start(10'000);
    f->ShowModal();
    watchdog.stop();
    QVERIFY(ranInLoop);
    QVERIFY(!f->isVisible());
    // Esc at 0 s records 0 and shows the backdrop, the same as an Esc with the handlers called
    // directly.
    QCOMPARE(svc->log, (QStringList{"Kezd(7)", "Modosit(7,0,0)", "Hatter"}));
    // Closing freed the answers and the text controls.
    QVERIFY(panel.isNull());
    QVERIFY(f->ValaszPanelek.isEmpty());
    QVERIFY(!f->redKerdes);

    // A screen that closes while being shown never enters its loop.
    TfrmAlapVizsga empty;
    // Never loaded, the screen asks to close while being shown, so ShowModal returns without
    // blocking.
    empty.ShowModal();
    QVERIFY(!empty.isVisible());
}

// Creates the application object the widgets need and runs each private slot between init and
// cleanup.
QTEST_MAIN(TstAlapVizsga)
#include "tst_alapvizsga.moc"
