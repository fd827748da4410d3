// The two trial questions of the lead-in: an answer by letter key (either case) or by mouse marks
// the button, which shows before the one-second pause, and then the screen closes; Esc closes at
// once; the countdown closes after 60 seconds; nothing reaches the database. Each case runs inside
// the screen's own modal loop; the pause is scripted.
#include "engine/fixtures/tst_ertekeles_fixture.h"

#include "data/KonstansUnit.h"
#include "engine/leadin/ProbaKerdes.h"
#include "engine/leadin/ProbaKerdesKepes.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/screens/ValaszPanel.h"

#include <QtTest>
#include <memory>

namespace {
// Returns the picture screen through its base type, so every case drives both screens through the
// same members; the unique_ptr deletes the screen when the case ends.
std::unique_ptr<TfrmProbaKerdes> screen(bool kepes)
{
    if (kepes)
        return std::make_unique<TfrmProbaKerdesKepes>();
    return std::make_unique<TfrmProbaKerdes>();
}

TValaszPanel *valaszC(TfrmProbaKerdes &f)
{
    // The cast fails on the text screen, so null here means "this screen has no C button". The
    // picture screen also gives null once its closing steps have freed ValaszC, as mouseAnswer
    // checks.
    auto *k = qobject_cast<TfrmProbaKerdesKepes *>(&f);
    return k ? k->ValaszC : nullptr;
}

// The two screens as the rows of a table.
void bothScreens()
{
    // Adds the single column to the data table of whichever _data slot calls it; escClosesAtOnce
    // and countdown share it.
    QTest::addColumn<bool>("kepes");
    QTest::newRow("text") << false;
    QTest::newRow("picture") << true;
}

// The letters of the checked answer buttons.
QString checked(TfrmProbaKerdes &f)
{
    QString s;
    // Reads A, B and C in that order and skips a null C. One mark gives one letter, e.g. "B". A
    // second mark would give two letters, e.g. "AB", which is how the tests see that a later key
    // or click was ignored.
    for (TValaszPanel *b : {f.ValaszA, f.ValaszB, valaszC(f)})
        if (b && b->Checked())
            s += b->Valasz();
    return s;
}
}

class TestProbaKerdes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void answerKeys_data();
    void answerKeys();
    void mouseAnswer_data();
    void mouseAnswer();
    void escClosesAtOnce_data();
    void escClosesAtOnce();
    void countdown_data();
    void countdown();
    void screens();
    void nothingRecorded();

private:
    // Kept behind a pointer so init can build a new SchemeScope for each test function and cleanup
    // can destroy it before the next one.
    std::unique_ptr<SchemeScope> scheme;
    // One recorded pause: the milliseconds asked for and the letters marked at that moment. A
    // non-empty checkedThen shows that the mark was set before the wait began.
    struct Pause {
        int ms;
        QString checkedThen;
    };
    QList<Pause> pauses;
    // The screen the pause hook reads its marks from. Each case sets it after creating its screen;
    // while it is null, checkedThen stays empty.
    TfrmProbaKerdes *current = nullptr;
};

void TestProbaKerdes::initTestCase() {}

void TestProbaKerdes::cleanupTestCase()
{
    // Frees the constants that init created on first use, once all cases have run.
    delete Konstansok;
    Konstansok = nullptr;
}

void TestProbaKerdes::init()
{
    // Created only for the first case and then reused by every later one.
    if (!Konstansok)
        Konstansok = new TKonstansok(false);
    scheme = std::make_unique<SchemeScope>();
    pauses.clear();
    current = nullptr;
    // Every pause of the lead-in screens goes through this lambda, which only records it. That is
    // why the one-second wait costs nothing here.
    TfrmAlapFelvezeto::setSzunet([this](QWidget *, int ms) { pauses << Pause{ms, current ? checked(*current) : QString()}; });
}

void TestProbaKerdes::cleanup()
{
    // Removes the hook, which captures this and current, so no later test records into this
    // object.
    TfrmAlapFelvezeto::setSzunet({});
    scheme.reset();
}

void TestProbaKerdes::answerKeys_data()
{
    QTest::addColumn<bool>("kepes");
    QTest::addColumn<char>("billentyu");
    QTest::addColumn<QString>("valasz");   // empty: the key does nothing
    QTest::newRow("text: a") << false << 'a' << "A";
    QTest::newRow("text: A") << false << 'A' << "A";
    QTest::newRow("text: b") << false << 'b' << "B";
    QTest::newRow("text: B") << false << 'B' << "B";
    QTest::newRow("text: c does nothing") << false << 'c' << "";
    QTest::newRow("text: x does nothing") << false << 'x' << "";
    QTest::newRow("picture: a") << true << 'a' << "A";
    QTest::newRow("picture: B") << true << 'B' << "B";
    QTest::newRow("picture: c") << true << 'c' << "C";
    QTest::newRow("picture: C") << true << 'C' << "C";
    QTest::newRow("picture: d does nothing") << true << 'd' << "";
}

void TestProbaKerdes::answerKeys()
{
    QFETCH(bool, kepes);
    QFETCH(char, billentyu);
    QFETCH(QString, valasz);
    auto f = screen(kepes);
    current = f.get();
    // A second letter after the first answer changes nothing: the screen is already closing.
    QString jelolt;
    // The lambda runs inside closeRequestedBy, which reports whether the screen asked to close
    // while the lambda ran.
    const bool closed = closeRequestedBy(*f, [&] {
        QTest::keyClick(f.get(), billentyu);
        if (!valasz.isEmpty())
            QTest::keyClick(f.get(), valasz == "A" ? 'b' : 'a');
        // Read inside the lambda, before the closing steps free the buttons.
        jelolt = checked(*f);
    });
    // Only a letter the screen has closes it. The text screen ignores 'c', the picture screen
    // ignores 'd', and neither of these pauses.
    QCOMPARE(closed, !valasz.isEmpty());
    QCOMPARE(jelolt, valasz);
    if (valasz.isEmpty()) {
        QVERIFY(pauses.isEmpty());
    } else {
        // One pause of entry 1 of the message table, with the mark already drawn.
        QCOMPARE(pauses.size(), 1);
        QCOMPARE(pauses[0].ms, 1000);
        QCOMPARE(pauses[0].checkedThen, valasz);
    }
}

void TestProbaKerdes::mouseAnswer_data()
{
    QTest::addColumn<bool>("kepes");
    QTest::addColumn<QString>("valasz");
    QTest::newRow("text: B") << false << "B";
    QTest::newRow("picture: C") << true << "C";
}

void TestProbaKerdes::mouseAnswer()
{
    QFETCH(bool, kepes);
    QFETCH(QString, valasz);
    auto f = screen(kepes);
    current = f.get();
    // Rows pair B with the text screen and C with the picture screen, so valaszC is never null
    // here.
    TValaszPanel *gomb = valasz == "B" ? f->ValaszB : valaszC(*f);
    QString jelolt;
    const bool closed = closeRequestedBy(*f, [&] {
        // (20, 20) lies inside the 80 x 80 picture. The click on A that follows must not change
        // the mark.
        QTest::mouseClick(gomb->Kep(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(f->ValaszA->Kep(), Qt::LeftButton, {}, QPoint(20, 20));
        jelolt = checked(*f);
    });
    QVERIFY(closed);
    QCOMPARE(jelolt, valasz);
    QCOMPARE(pauses.size(), 1);
    QCOMPARE(pauses[0].ms, 1000);
    QCOMPARE(pauses[0].checkedThen, valasz);
    // The closing steps freed the question text and the buttons.
    QVERIFY(!f->Kerdes && !f->ValaszA && !f->ValaszB && !valaszC(*f));
}

void TestProbaKerdes::escClosesAtOnce_data() { bothScreens(); }

void TestProbaKerdes::escClosesAtOnce()
{
    QFETCH(bool, kepes);
    auto f = screen(kepes);
    current = f.get();
    QVERIFY(f->btKihagyKep->isHidden());
    // Esc closes without the pause, so pauses stays empty.
    QVERIFY(closeRequestedBy(*f, [&] { QTest::keyClick(f.get(), Qt::Key_Escape); }));
    QVERIFY(pauses.isEmpty());
}

void TestProbaKerdes::countdown_data() { bothScreens(); }

void TestProbaKerdes::countdown()
{
    QFETCH(bool, kepes);
    auto f = screen(kepes);
    // The first entry is the text before any tick. Ticks 1 to 59 give 00:59 down to 00:01, and
    // tick 60 gives 00:00 and closes, so the list holds 1 + 59 + 1 = 61 entries.
    QStringList kiirasok{f->lblHatralevoIdo->text()};
    const bool closed = closeRequestedBy(*f, [&] {
        QVERIFY(f->stopper->isActive());
        for (int i = 0; i < 59; ++i) {
            f->stopperTimer();
            kiirasok << f->lblHatralevoIdo->text();
        }
        // After 59 of the 60 seconds the screen has not yet asked to close.
        QVERIFY(!f->BezarasKert());
        f->stopperTimer();
        kiirasok << f->lblHatralevoIdo->text();
    });
    QVERIFY(closed);
    QCOMPARE(kiirasok.size(), 61);
    QVERIFY(pauses.isEmpty());
    QCOMPARE(kiirasok.first(), QStringLiteral("01:00"));
    QCOMPARE(kiirasok.at(1), QStringLiteral("00:59"));
    QCOMPARE(kiirasok.at(59), QStringLiteral("00:01"));
    QCOMPARE(kiirasok.last(), QStringLiteral("00:00"));
}

// What tells the two screens apart, and that each answer button lies over its picture.
void TestProbaKerdes::screens()
{
    TfrmProbaKerdes szoveges;
    TfrmProbaKerdesKepes kepes;
    QCOMPARE(szoveges.Kerdes->toPlainText(),
             QStringLiteral("Ön személygépkocsit vezet. Köteles-e gondoskodni arról, hogy fel-nőtt utasa becsatolt "
                            "biztonsági övvel legyen rögzítve?"));
    QCOMPARE(kepes.Kerdes->toPlainText(),
             QStringLiteral("Hogyan kell megközelítenie a táblával jelzett helyet, ha ott gyalogos közlekedik?"));
    QCOMPARE(szoveges.Kerdes->Alignment(), Qt::Alignment(Qt::AlignJustify));
    QCOMPARE(szoveges.Kerdes->font().pointSize(), 13);
    QVERIFY(szoveges.Kerdes->font().bold());
    QCOMPARE(szoveges.lblSorszam->text(), QStringLiteral("1"));
    QCOMPARE(kepes.lblSorszam->text(), QStringLiteral("2"));
    QCOMPARE(szoveges.lblMegvalaszolatlanSzama->text(), QStringLiteral("2 db"));
    QCOMPARE(kepes.lblMegvalaszolatlanSzama->text(), QStringLiteral("1 db"));
    // The 60 here matches the 60 ticks the countdown case needs before the screen closes.
    QCOMPARE(szoveges.stopperTag, 60);
    QCOMPARE(kepes.stopperTag, 60);
    QCOMPARE(szoveges.findChildren<TValaszPanel *>().size(), 2);
    QCOMPARE(kepes.findChildren<TValaszPanel *>().size(), 3);
    QCOMPARE(szoveges.ValaszA->geometry(), QRect(482, 336, 80, 80));
    QCOMPARE(szoveges.ValaszB->geometry(), QRect(482, 536, 80, 80));
    // Each answer button takes exactly its picture's rectangle, so a click on the picture reaches
    // the button.
    QCOMPARE(kepes.ValaszA->geometry(), kepes.imgA->geometry());
    QCOMPARE(kepes.ValaszB->geometry(), kepes.imgB->geometry());
    QCOMPARE(kepes.ValaszC->geometry(), kepes.imgC->geometry());
    QCOMPARE(kepes.imgC->geometry(), QRect(488, 575, 80, 80));
    QCOMPARE(kepes.ValaszC->Valasz(), QStringLiteral("C"));
    QCOMPARE(szoveges.lblValaszA->text(), QStringLiteral("Igen."));
    QCOMPARE(szoveges.lblValaszB->text(), QStringLiteral("Nem."));
    // The skip-button mock-up takes no click: it is a picture with a label.
    for (TfrmProbaKerdes *f : {static_cast<TfrmProbaKerdes *>(&szoveges), static_cast<TfrmProbaKerdes *>(&kepes)}) {
        QVERIFY(!qobject_cast<ClickableImage *>(f->imgTovabb));
        QVERIFY(f->btKihagyKep->isHidden() && f->btKihagyKep->isEnabled());
        QVERIFY(f->lblTovabb->isHidden());
        QVERIFY(f->lblA->isHidden() && f->lblB->isHidden());
    }
}

// A trial answered and a trial left by Esc change no row of the database.
void TestProbaKerdes::nothingRecorded()
{
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("hxn"));
    // A text snapshot of the recorded rows. The comparison at the end checks that neither trial
    // changed it.
    const QString elotte = e.recorded();
    {
        TfrmProbaKerdes f;
        current = &f;
        QVERIFY(closeRequestedBy(f, [&] { QTest::keyClick(&f, 'a'); }));
    }
    {
        TfrmProbaKerdesKepes f;
        current = &f;
        QVERIFY(closeRequestedBy(f, [&] { QTest::keyClick(&f, Qt::Key_Escape); }));
    }
    // Cleared because the screen it pointed to was destroyed when its block ended.
    current = nullptr;
    QCOMPARE(e.recorded(), elotte);
    // No dialog was shown by either trial.
    QVERIFY(w.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestProbaKerdes)
#include "tst_probakerdes.moc"
