// The screen loaders: the table of form codes (screen, width, caption), the record handed by value,
// the loader's result, the global form variable, and the codes without a screen.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "support/TestSupport.h"
#include "engine/run/KepernyoToltoUnit.h"

#include <stdexcept>

// Screens are never run here: each case installs a display hook that reads the shown screen into
// seen, or drives the screen itself.
class TstKepernyoTolto : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void table_data();
    void table();
    void namedLoadersMatchTable();
    void resultIsMegvalaszolt();
    void failureReleasesScreen();
    void unknownCodeReportedOnce();

private:
    // Values copied from the screen while it exists, since frmAlapVizsga is cleared once the
    // screen is released. An empty cls and width -1 mean that no screen was shown.
    struct Seen {
        QString cls;
        int szelesseg = -1;
        QString caption;
        bool global = false;
        int answers = 0;
    };
    SchemeScope scheme{true};
    Seen seen;
    LoggingServices svc;
    FakeDialogs dialogs;
};

void TstKepernyoTolto::initTestCase()
{
    // Installed once for all cases and removed again in cleanupTestCase.
    QuestionScreenServices::install(&svc);
    setDialogService(&dialogs);
}

void TstKepernyoTolto::init()
{
    seen = {};
    dialogs.shown.clear();
    // Forgets the codes already reported, so unknownCodeReportedOnce starts from none.
    resetJelentettKodok();
    setKepernyoMegjelenito([this](TfrmAlapVizsga &f) {
        seen.cls = QString::fromLatin1(f.metaObject()->className());
        seen.szelesseg = f.Szelesseg;
        seen.caption = f.windowTitle();
        // True only if the global points to this very screen while it is shown.
        seen.global = (frmAlapVizsga == &f);
        seen.answers = f.ValaszPanelek.size();
    });
}

void TstKepernyoTolto::cleanup() { setKepernyoMegjelenito({}); }

void TstKepernyoTolto::cleanupTestCase()
{
    QuestionScreenServices::install(nullptr);
    setDialogService(nullptr);
}

void TstKepernyoTolto::table_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<bool>("review");
    QTest::addColumn<int>("szelesseg");
    QTest::addColumn<QString>("suffix");
    const QString run = QStringLiteral(" --- Gyakorlási folyamat");
    const QString rev = QStringLiteral(" --- Hibás és megválaszolatlan kérdések visszanézése");
    // Text codes 1 to 5 all force width 480.
    for (int kod : {1, 2, 3, 4, 5})
        QTest::addRow("text %d", kod) << kod << false << 480 << run;
    QTest::newRow("text, review") << 1 << true << 480 << rev;
    QTest::newRow("one picture, 150") << 11 << false << 150 << run;
    QTest::newRow("one picture, 450, review") << 12 << true << 450 << rev;
    // These codes keep the record's width (the run builds its records with 0; 77 stands for any).
    for (int kod : {21, 22, 31, 41})
        QTest::addRow("code %d keeps the width", kod) << kod << false << 77 << run;
}

void TstKepernyoTolto::table()
{
    QFETCH(int, kod);
    QFETCH(bool, review);
    QFETCH(int, szelesseg);
    QFETCH(QString, suffix);
    // Width 77 shows which codes override the record: 1 to 5 give 480, 11 gives 150, 12 gives 450,
    // and 21, 22, 31 and 41 keep 77.
    TKerdesParameterek rec = kerdes(3);
    rec.Szelesseg = 77;
    rec.Visszanezes = review;
    const std::optional<bool> r = KepernyoToltes(kod, rec);
    QVERIFY(r.has_value());
    QCOMPARE(seen.szelesseg, szelesseg);
    QCOMPARE(seen.caption, QStringLiteral("Egyéni pelvanos") + suffix);
    QVERIFY(seen.global);
    QCOMPARE(seen.answers, 3);
    QVERIFY(!frmAlapVizsga);              // cleared once the screen is released
    QCOMPARE(rec.Szelesseg, quint16(77));   // the caller's record is not changed
    QCOMPARE(dialogs.shown.size(), 0);
}

void TstKepernyoTolto::namedLoadersMatchTable()
{
    using Loader = bool (*)(TKerdesParameterek);
    const QList<QPair<int, Loader>> loaders = {
        {1, KepernyoTolto1}, {2, KepernyoTolto2}, {3, KepernyoTolto3}, {4, KepernyoTolto4},
        {5, KepernyoTolto5}, {11, KepernyoTolto11}, {12, KepernyoTolto12}, {21, KepernyoTolto21},
        {22, KepernyoTolto22}, {31, KepernyoTolto31}, {41, KepernyoTolto41}};
    for (const auto &[kod, loader] : loaders) {
        seen = {};
        TKerdesParameterek rec = kerdes(2);
        rec.Szelesseg = 0;
        // Each loader takes the record by value. With width 0, code 21 gives 0, while code 12
        // gives 450.
        loader(rec);
        const int expected = kod <= 5 ? 480 : kod == 11 ? 150 : kod == 12 ? 450 : 0;
        QCOMPARE(seen.szelesseg, expected);
        QVERIFY(VanKepernyo(kod));
    }
}

void TstKepernyoTolto::resultIsMegvalaszolt()
{
    setKepernyoMegjelenito([](TfrmAlapVizsga &f) {
        // The candidate marks the only correct answer.
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // FormShow runs before the key, as the hook drives the screen in place of the real
        // display.
        f.FormShow();
        f.FormKeyDown(&a);
    });
    QCOMPARE(KepernyoToltes(1, kerdes(2, {1})), std::optional<bool>(true));
    setKepernyoMegjelenito([](TfrmAlapVizsga &f) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        f.FormShow();
        f.FormKeyDown(&esc);
    });
    // The named loader returns a plain bool, so Esc shows up as false rather than an empty result.
    QCOMPARE(KepernyoTolto3(kerdes(2, {1})), false);
}

void TstKepernyoTolto::failureReleasesScreen()
{
    // The QPointer turns null when the screen is deleted, so the null check after the throw shows
    // that the screen was freed even though showing it failed.
    QPointer<TfrmAlapVizsga> shown;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &f) {
        shown = &f;
        throw std::runtime_error("showing failed");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, KepernyoToltes(2, kerdes(2)));
    QVERIFY(shown.isNull());
    QVERIFY(!frmAlapVizsga);
}

void TstKepernyoTolto::unknownCodeReportedOnce()
{
    // Six calls over four distinct codes: the repeats of 0 and 6 show no second dialog, which
    // leaves 4. Index 2 is the third new code, 13.
    for (int kod : {0, 6, 13, 99, 0, 6})
        QVERIFY(!KepernyoToltes(kod, kerdes(2)).has_value());
    QCOMPARE(dialogs.shown.size(), 4);
    for (const auto &s : dialogs.shown)
        QCOMPARE(s.kind, QStringLiteral("hiba"));
    QVERIFY(dialogs.shown[2].text.contains("13"));
    QVERIFY(seen.cls.isEmpty());   // no screen was created
    // Codes 10 and 42 have no screen either, like the codes tried above.
    QVERIFY(!VanKepernyo(0) && !VanKepernyo(10) && !VanKepernyo(42));
}

QTEST_MAIN(TstKepernyoTolto)
#include "tst_kepernyotolto.moc"
