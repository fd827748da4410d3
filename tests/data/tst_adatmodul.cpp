// The data module's stored-procedure wrappers, driven through stub procedures that answer a chosen
// code: the message each code shows, the result, the transaction each frame uses, and the inputs in
// the procedures' declared order.
#include "support/TestSupport.h"
#include "data/procedure_stubs.h"

#include "data/KonstansUnit.h"

#include <QtTest>
#include <functional>

// Registers the callable type with Qt's meta-type system, which QTest::addColumn needs before
// textWithoutWin1250Form_data can store a whole wrapper call as one column of its rows.
Q_DECLARE_METATYPE(std::function<QVariant(TDM &)>)

namespace {

// One stored-procedure wrapper under test: the procedure that gets stubbed and whose recorded
// calls are read back, and a call with fixed arguments. The call wraps the result in a QVariant so
// key-returning and bool-returning wrappers fit one table.
struct Wrapper {
    QString proc;
    std::function<QVariant(TDM &)> call;
    QString inputs;   // what the stub records for the call below, in declared order
};

// A fixed timestamp, so the text the stub records for TevekenysegNaplozas and ToltHibatabla can be
// written out in full in their expected inputs.
const QDateTime kIdopont(QDate(2024, 3, 5), QTime(14, 30, 15));

// Every wrapper with fixed arguments; AktFelhasznalo is 5 when they run.
const QMap<QString, Wrapper> &wrappers()
{
    // Built once and shared by all three table-driven tests. The keys are row names, not procedure
    // names, so several keys share one procedure and differ only in what the wrapper adds.
    // SetAllapotFut(6, 0) records "6|7|0" and SetAllapotBefejezett(6, 0) records "6|13|0".
    // UjVizsganaplofej turns false into "N" and true into "I". UjVizsgazo and UjKvazitesztlap
    // record the 5 that init sets as AktFelhasznalo.
    static const QMap<QString, Wrapper> m = {
        {"Authentikacio", {"P_AUTHENTIKACIO", [](TDM &d) { return QVariant(d.Authentikacio("SYSDBA", "jelszó")); }, "SYSDBA|jelszó"}},
        {"FelhasznaloTiltott", {"P_FELHASZNALO_TILTOTT", [](TDM &d) { return QVariant(d.FelhasznaloTiltott(4)); }, "4"}},
        {"FelhasznaloKilep", {"P_FELHASZNALO_KILEP", [](TDM &d) { return QVariant(d.FelhasznaloKilep(4)); }, "4"}},
        {"UjFelhasznalo", {"P_UJ_FELHASZNALOK", [](TDM &d) { return QVariant(d.UjFelhasznalo(3, "kati", "titok", "Kovács Kató", 2)); }, "3|kati|titok|Kovács Kató|2"}},
        {"ModositFelhasznalo", {"P_MODOSIT_FELHASZNALOK_NOPASS", [](TDM &d) { return QVariant(d.ModositFelhasznalo(9, 3, "kati", "Kovács Kató", "új", 2)); }, "9|3|kati|Kovács Kató|új|2"}},
        {"TorolFelhasznalo", {"P_TOROL_FELHASZNALOK", [](TDM &d) { return QVariant(d.TorolFelhasznalo(9, 2)); }, "9|2"}},
        {"UjVizsgazo", {"P_UJ_VIZSGAZOK", [](TDM &d) { return QVariant(d.UjVizsgazo("Őri Árpád")); }, "1|<null>|<null>|<null>|Őri Árpád|<null>|<null>|5"}},
        {"ModositVizsgazo", {"P_MODOSIT_VIZSGAZOK", [](TDM &d) { return QVariant(d.ModositVizsgazo(6, "Új Név")); }, "6|Új Név|<null>|<null>|<null>|2|5"}},
        {"TorolGyakorlo", {"P_TOROL_GYAKORLOK", [](TDM &d) { return QVariant(d.TorolGyakorlo(6, 2)); }, "6|2"}},
        {"VizsgazoGepKapcsol", {"P_VZSGEP_KAPCSOL", [](TDM &d) { return QVariant(d.VizsgazoGepKapcsol(6, 3, 2)); }, "6|3|1|2|5"}},
        {"VizsgazoGepSzetkapcsol", {"P_VZSGEP_KAPCSOL", [](TDM &d) { return QVariant(d.VizsgazoGepSzetkapcsol(6, 3, 2)); }, "6|3|0|2|4"}},
        {"GepAktival", {"P_GEP_SETAKTIV", [](TDM &d) { return QVariant(d.GepAktival("GÉP-Ő1")); }, "GÉP-Ő1|I"}},
        {"GepDeaktival", {"P_GEP_SETAKTIV", [](TDM &d) { return QVariant(d.GepDeaktival("GÉP-Ő1")); }, "GÉP-Ő1|N"}},
        {"SetVizsgazoAllapot", {"P_VIZSGAZOK_SETALLAPOT", [](TDM &d) { return QVariant(d.SetVizsgazoAllapot(6, 5, 2)); }, "6|5|2"}},
        {"SetAllapotFut", {"P_VIZSGAZOK_SETALLAPOT", [](TDM &d) { return QVariant(d.SetAllapotFut(6, 0)); }, "6|7|0"}},
        {"SetAllapotFelfuggesztett", {"P_VIZSGAZOK_SETALLAPOT", [](TDM &d) { return QVariant(d.SetAllapotFelfuggesztett(6, 0)); }, "6|12|0"}},
        {"SetAllapotBefejezett", {"P_VIZSGAZOK_SETALLAPOT", [](TDM &d) { return QVariant(d.SetAllapotBefejezett(6, 0)); }, "6|13|0"}},
        {"SetAllapotUjrainditott", {"P_VIZSGAZOK_SETALLAPOT", [](TDM &d) { return QVariant(d.SetAllapotUjrainditott(6, 0)); }, "6|14|0"}},
        {"UjVizsganaplofej", {"P_UJ_VIZSGANAPLOFEJEK", [](TDM &d) { return QVariant(d.UjVizsganaplofej(2, 1, 8, 11, 20, "M", "I", false)); }, "1|8|<null>|2|N|M|11|20|I"}},
        {"UjVizsganaplofej nyomtathato", {"P_UJ_VIZSGANAPLOFEJEK", [](TDM &d) { return QVariant(d.UjVizsganaplofej(2, 1, 8, 0, 0, "V", "N", true)); }, "1|8|<null>|2|I|V|0|0|N"}},
        {"TorolVizsganaplofej", {"P_TOROL_VIZSGANAPLOFEJ", [](TDM &d) { return QVariant(d.TorolVizsganaplofej(12, 2)); }, "12|2"}},
        {"VizsganaplofejKezdete", {"P_MODOSIT_VIZSGANAPLOFEJEK", [](TDM &d) { return QVariant(d.VizsganaplofejKezdete(12)); }, "12|1"}},
        {"VizsganaplofejVege", {"P_MODOSIT_VIZSGANAPLOFEJEK", [](TDM &d) { return QVariant(d.VizsganaplofejVege(12)); }, "12|0"}},
        {"UjVizsganaplotetelek", {"P_VZSGNPLTETEL_LETREHOZ", [](TDM &d) { return QVariant(d.UjVizsganaplotetelek(12)); }, "12"}},
        {"KerdesKezd", {"P_KERDESTKEZD", [](TDM &d) { return QVariant(d.KerdesKezd(31)); }, "31"}},
        {"ModositVizsganaplotetel", {"P_MODOSIT_VIZSGANAPLOTETELEK", [](TDM &d) { return QVariant(d.ModositVizsganaplotetel(31, 17, 3)); }, "31|17|3"}},
        {"KerdesBefejez", {"P_KERDESTBEFEJEZ", [](TDM &d) { return QVariant(d.KerdesBefejez(31)); }, "31"}},
        {"VizsganaplotBefejez", {"P_VZSGNPL_BEFEJEZ", [](TDM &d) { return QVariant(d.VizsganaplotBefejez(12)); }, "12"}},
        {"VizsganaplotMasol", {"P_VIZSGANAPLOT_MASOL", [](TDM &d) { return QVariant(d.VizsganaplotMasol(12)); }, "12"}},
        {"VizsganaplofejEsemeny", {"P_VIZSGANAPLOFEJEK_R_ESEMENY", [](TDM &d) { return QVariant(d.VizsganaplofejEsemeny(12, "Felfüggesztve")); }, "12|Felfüggesztve"}},
        {"UjKvazitesztlap", {"P_UJ_KVAZITESZTLAPOK", [](TDM &d) { return QVariant(d.UjKvazitesztlap(8, "I")); }, "8|5|I"}},
        {"UjKvazitesztlapKerdes", {"P_UJ_KVAZITESZTLAP_KERDESEK", [](TDM &d) { return QVariant(d.UjKvazitesztlapKerdes(40, 41, 3, 105, QVariant(), 101, QVariant(), 103)); }, "40|41|3|105|<null>|101|<null>|103"}},
        {"UresKvazitesztlap", {"P_URES_KVAZITESZTLAP", [](TDM &d) { return QVariant(d.UresKvazitesztlap(40)); }, "40"}},
        {"TevekenysegNaplozas", {"P_TEVEKENYSEG_NAPLOZAS", [](TDM &d) { return QVariant(d.TevekenysegNaplozas(2, kIdopont, "Belépés")); }, "2|2024-03-05 14:30:15.0000|Belépés"}},
        {"ToltHibatabla", {"P_TOLT_HIBATABLA", [](TDM &d) { return QVariant(d.ToltHibatabla(2, kIdopont, "KVAZITESZTLAPOK", "Generálás", "hibás sor")); }, "2|2024-03-05 14:30:15.0000|KVAZITESZTLAPOK|Generálás|hibás sor"}},
        {"AutoTorolVizsgaAdatok", {"P_TOROL_ADATOK_AUTOMAT", [](TDM &d) { return QVariant(d.AutoTorolVizsgaAdatok(2)); }, "2"}},
        {"TorolVfejFizikailag", {"P_TOROL_VNF_FIZIKAILAG", [](TDM &d) { return QVariant(d.TorolVfejFizikailag(12)); }, "12"}},
    };
    // Callers look rows up with operator[] on this const map, so every wrapper name in the data
    // tables must be one of the keys above.
    return m;
}

// "hiba:54+29", "siker:57", "hiba:55+81+' / '+52": the dialog kind and its text built from entries
// of the message table and quoted literals; empty: no dialog.
QStringList expectedDialogs(const QString &wanted)
{
    // An empty spec gives an empty list, which matches shownDialogs only when no dialog was shown
    // at all.
    if (wanted.isEmpty())
        return {};
    // The kind is everything before the first colon; the text spec is everything after it.
    const QString kind = wanted.section(u':', 0, 0);
    QString text;
    // Parts are joined in order. "hiba:55+81+' / '+52" becomes Szoveg(55), then Szoveg(81), then "
    // / ", then Szoveg(52). A quoted literal therefore cannot itself contain '+'.
    for (const QString &part : wanted.section(u':', 1).split(u'+')) {
        if (part.startsWith(u'\''))
            text += part.mid(1, part.size() - 2);
        else
            text += Konstansok->Szoveg(part.toInt());
    }
    // Builds at most one entry, so a comparison with shownDialogs also checks that exactly one
    // dialog appeared.
    return {kind + u':' + text};
}

// Formats each recorded dialog as "kind:text", like expectedDialogs, so a failing QCOMPARE prints
// both sides in the same form.
QStringList shownDialogs(const FakeDialogs &d)
{
    QStringList l;
    for (const auto &s : d.shown)
        l << s.kind + u':' + s.text;
    return l;
}

} // namespace

class TestAdatModul : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row. Each row therefore starts
    // with a fresh world, no stubs and no recorded dialogs. AktFelhasznalo is set to the 5 that
    // the wrappers table expects in its recorded inputs.
    void init() { world = std::make_unique<TestWorld>(); world->dm->SetAktFelhasznalo(5); }
    // Destroys the world after each row, so state left by one row cannot reach the next.
    void cleanup() { world.reset(); }

    // Each _data slot fills the rows for the slot of the same name, which QtTest then runs once
    // per row.
    void codesGiveTheirMessageAndResult_data();
    void codesGiveTheirMessageAndResult();
    void failureRollsBack_data();
    void failureRollsBack();
    void inputsBoundInDeclaredOrder_data();
    void inputsBoundInDeclaredOrder();
    void joinedTextsReadAsWritten();
    void messageShownAfterTheCommit();
    void beginFailureIsNotCaught();
    void frameCJoinsTheCallersTransaction();
    void levalasztTorol_data();
    void levalasztTorol();
    void levalasztTorolFailureRollsBackBoth();
    void textWithoutWin1250Form_data();
    void textWithoutWin1250Form();
    void readersReadOneValue();
    void szinekOfTheLatestBank();
    void sharedQueriesRun();

private:
    std::unique_ptr<TestWorld> world;
};

void TestAdatModul::codesGiveTheirMessageAndResult_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QVariant>("result");

    // result holds an int for wrappers that return a key or a raw value, and a bool for the rest.
    struct Row { const char *wrapper; int code; const char *dialog; QVariant result; };
    // The same code can mean different things per wrapper. Code 0 shows entry 18 for the
    // administrative wrappers, while codes without a message stay silent: UjFelhasznalo -4 gives 0
    // with no dialog. VizsganaplotMasol and UjKvazitesztlap pass any value through unchanged.
    // UresKvazitesztlap takes 1 and 2 as success.
    const Row rows[] = {
        // Login: the answer is FLH_PK, a positive key is the result.
        {"Authentikacio", -4, "hiba:8", 0}, {"Authentikacio", -3, "hiba:18", 0},
        {"Authentikacio", -2, "hiba:5+' - '+6", 0}, {"Authentikacio", -1, "hiba:5+7", 0},
        {"Authentikacio", 0, "hiba:18", 0}, {"Authentikacio", 7, "", 7},
        {"FelhasznaloTiltott", 1, "", true}, {"FelhasznaloTiltott", 0, "", false}, {"FelhasznaloTiltott", -1, "", false},
        // Logout accepts exactly 1 and has no code messages.
        {"FelhasznaloKilep", 1, "", true}, {"FelhasznaloKilep", 2, "", false},
        {"FelhasznaloKilep", 0, "", false}, {"FelhasznaloKilep", -1, "", false},
        {"UjFelhasznalo", -3, "hiba:54+29", 0}, {"UjFelhasznalo", -2, "hiba:54+19", 0},
        {"UjFelhasznalo", -1, "hiba:54+22", 0}, {"UjFelhasznalo", 0, "hiba:18", 0},
        {"UjFelhasznalo", -4, "", 0}, {"UjFelhasznalo", 9, "", 9},
        {"ModositFelhasznalo", -2, "hiba:55+29", false}, {"ModositFelhasznalo", -1, "hiba:55+22", false},
        {"ModositFelhasznalo", 0, "hiba:18", false}, {"ModositFelhasznalo", -3, "", false},
        {"ModositFelhasznalo", 2, "", true},
        {"TorolFelhasznalo", -2, "hiba:56+58", false}, {"TorolFelhasznalo", -1, "hiba:56+22", false},
        {"TorolFelhasznalo", 0, "hiba:18", false}, {"TorolFelhasznalo", 1, "", true},
        {"UjVizsgazo", -3, "hiba:54+19", 0}, {"UjVizsgazo", -2, "hiba:54+82", 0},
        {"UjVizsgazo", -1, "hiba:54+21", 0}, {"UjVizsgazo", 0, "hiba:18", 0}, {"UjVizsgazo", 6, "", 6},
        {"ModositVizsgazo", -3, "hiba:55+51", false}, {"ModositVizsgazo", -2, "hiba:55+81+' / '+52", false},
        {"ModositVizsgazo", -1, "hiba:55+21", false}, {"ModositVizsgazo", 0, "hiba:18", false},
        {"ModositVizsgazo", 1, "", true},
        {"TorolGyakorlo", -3, "hiba:56+51", false}, {"TorolGyakorlo", -2, "hiba:56+81", false},
        {"TorolGyakorlo", -1, "hiba:56+22", false}, {"TorolGyakorlo", 0, "hiba:18", false},
        {"TorolGyakorlo", 1, "", true},
        {"VizsgazoGepKapcsol", -1, "hiba:65+66+68", false}, {"VizsgazoGepKapcsol", 0, "hiba:18", false},
        {"VizsgazoGepKapcsol", -2, "", false}, {"VizsgazoGepKapcsol", 1, "", true},
        {"VizsgazoGepSzetkapcsol", -1, "hiba:65+67+68", false}, {"VizsgazoGepSzetkapcsol", 0, "hiba:18", false},
        {"VizsgazoGepSzetkapcsol", 1, "", true},
        // The machine's key itself, not 1.
        {"GepAktival", -1, "hiba:14+19", 0}, {"GepAktival", 0, "hiba:18", 0}, {"GepAktival", 7, "", 7},
        {"GepDeaktival", -1, "hiba:15+19", 0}, {"GepDeaktival", 0, "hiba:18", 0}, {"GepDeaktival", 3, "", 3},
        {"SetVizsgazoAllapot", -1, "hiba:97+81", false}, {"SetVizsgazoAllapot", 0, "hiba:18", false},
        {"SetVizsgazoAllapot", 1, "", true}, {"SetAllapotBefejezett", -1, "hiba:97+81", false},
        {"UjVizsganaplofej", -3, "hiba:54+83", false}, {"UjVizsganaplofej", -2, "hiba:54+19", false},
        {"UjVizsganaplofej", -1, "hiba:54+21", false}, {"UjVizsganaplofej", 0, "hiba:18", false},
        {"UjVizsganaplofej", 1, "", true},
        {"TorolVizsganaplofej", -1, "hiba:56+21", false}, {"TorolVizsganaplofej", 0, "hiba:18", false},
        {"TorolVizsganaplofej", 1, "", true},
        {"AutoTorolVizsgaAdatok", -2, "hiba:56+89", false}, {"AutoTorolVizsgaAdatok", -1, "hiba:56+22", false},
        {"AutoTorolVizsgaAdatok", 0, "hiba:18", false}, {"AutoTorolVizsgaAdatok", 1, "siker:57", true},
        {"AutoTorolVizsgaAdatok", 2, "", true},
        {"TorolVfejFizikailag", -2, "hiba:56", false}, {"TorolVfejFizikailag", -1, "hiba:56", false},
        {"TorolVfejFizikailag", 0, "hiba:18", false},
        {"TorolVfejFizikailag", 1, "", true},
        // Run recording: silent, exactly 1.
        {"VizsganaplofejKezdete", 1, "", true}, {"VizsganaplofejKezdete", 2, "", false},
        {"VizsganaplofejVege", 1, "", true}, {"VizsganaplofejVege", 0, "", false},
        {"KerdesKezd", 1, "", true}, {"KerdesKezd", 2, "", false},
        {"ModositVizsganaplotetel", 1, "", true}, {"ModositVizsganaplotetel", 2, "", false},
        {"KerdesBefejez", 1, "", true}, {"KerdesBefejez", -1, "", false},
        {"VizsganaplofejEsemeny", 1, "", true}, {"VizsganaplofejEsemeny", 2, "", false},
        {"UjVizsganaplotetelek", 0, "", true}, {"VizsganaplotBefejez", 0, "", true},
        {"TevekenysegNaplozas", 0, "", true}, {"ToltHibatabla", 0, "", true},
        // Raw values, whatever they are.
        {"VizsganaplotMasol", 44, "", 44}, {"VizsganaplotMasol", -5, "", -5}, {"VizsganaplotMasol", 0, "", 0},
        {"UjKvazitesztlap", 23, "", 23}, {"UjKvazitesztlap", -5, "", -5},
        // Test-sheet rows, silent.
        {"UjKvazitesztlapKerdes", 1, "", true}, {"UjKvazitesztlapKerdes", 2, "", false},
        {"UresKvazitesztlap", 1, "", true}, {"UresKvazitesztlap", 2, "", true},
        {"UresKvazitesztlap", 0, "", false}, {"UresKvazitesztlap", -1, "", false},
    };
    // Row names read like "UjFelhasznalo -3", so a failure points at the wrapper and code
    // directly.
    for (const Row &r : rows)
        QTest::addRow("%s %d", r.wrapper, r.code) << QString(r.wrapper) << r.code << QString(r.dialog) << r.result;
}

// Every code shows its message and gives its result; refusals are committed like successes.
void TestAdatModul::codesGiveTheirMessageAndResult()
{
    QFETCH(QString, wrapper);
    QFETCH(int, code);
    QFETCH(QString, dialog);
    QFETCH(QVariant, result);
    // One map lookup gives the procedure to stub and the call to make.
    const Wrapper &w = wrappers()[wrapper];
    ProcedureStubs stubs(*world);
    // The stubs must be installed before any procedure is replaced; QVERIFY leaves the test at
    // once if they are not.
    QVERIFY(stubs.ready());
    // From here on the procedure does nothing but answer code.
    QVERIFY(stubs.stub(w.proc, code));

    const QVariant got = w.call(*world->dm);

    QCOMPARE(shownDialogs(world->dialogs), expectedDialogs(dialog));
    QCOMPARE(got, result);
    // The call is still recorded after a refusal. Only committed work stays recorded, as
    // failureRollsBack shows, so this proves refusals are committed.
    QCOMPARE(stubs.calls(w.proc).size(), 1);
}

void TestAdatModul::failureRollsBack_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QVariant>("result");
    // QMap iterates in key order, so the rows come out sorted by wrapper name, not in table order.
    for (auto it = wrappers().begin(); it != wrappers().end(); ++it) {
        const QString &name = it.key();
        if (name == "FelhasznaloTiltott")
            continue;   // catches nothing: see beginFailureIsNotCaught
        // Wrappers whose failure shows entry 18; every other wrapper fails silently.
        static const QStringList frameA = {
            "Authentikacio", "FelhasznaloKilep", "UjFelhasznalo", "ModositFelhasznalo", "TorolFelhasznalo",
            "UjVizsgazo", "ModositVizsgazo", "TorolGyakorlo", "VizsgazoGepKapcsol", "VizsgazoGepSzetkapcsol",
            "GepAktival", "GepDeaktival", "SetVizsgazoAllapot", "SetAllapotFut", "SetAllapotFelfuggesztett",
            "SetAllapotBefejezett", "SetAllapotUjrainditott", "UjVizsganaplofej", "UjVizsganaplofej nyomtathato",
            "TorolVizsganaplofej", "AutoTorolVizsgaAdatok", "TorolVfejFizikailag"};
        // Wrappers that return a number give 0 on failure, and all the others give false.
        static const QStringList numeric = {"Authentikacio", "UjFelhasznalo", "UjVizsgazo", "GepAktival",
                                            "GepDeaktival", "VizsganaplotMasol", "UjKvazitesztlap"};
        QTest::newRow(qPrintable(name)) << name << (frameA.contains(name) ? "hiba:18" : "")
                                        << (numeric.contains(name) ? QVariant(0) : QVariant(false));
    }
}

// A procedure that writes and then fails leaves nothing behind; only the administrative frame (and
// the login) tells the user, with entry 18.
void TestAdatModul::failureRollsBack()
{
    QFETCH(QString, wrapper);
    QFETCH(QString, dialog);
    QFETCH(QVariant, result);
    const Wrapper &w = wrappers()[wrapper];
    ProcedureStubs stubs(*world);
    // The third argument makes the stub write something and then fail, so the test can check that
    // the write is undone.
    QVERIFY(stubs.stub(w.proc, 1, true));

    const QVariant got = w.call(*world->dm);

    QCOMPARE(shownDialogs(world->dialogs), expectedDialogs(dialog));
    QCOMPARE(got, result);
    // An empty record means the write made before the failure was rolled back.
    QCOMPARE(stubs.calls(w.proc), QStringList());
    // The failure is handled inside the wrapper, and the module's error-handling flag is left
    // clear afterwards.
    QVERIFY(!world->dm->GetHibaKezelesben());
}

void TestAdatModul::inputsBoundInDeclaredOrder_data()
{
    QTest::addColumn<QString>("wrapper");
    for (auto it = wrappers().begin(); it != wrappers().end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestAdatModul::inputsBoundInDeclaredOrder()
{
    QFETCH(QString, wrapper);
    const Wrapper &w = wrappers()[wrapper];
    ProcedureStubs stubs(*world);
    // Code 1 is enough here, since only the bound inputs are checked.
    QVERIFY(stubs.stub(w.proc, 1));
    w.call(*world->dm);
    // A one-element list: the procedure ran exactly once, with its values joined by '|' and nulls
    // shown as "<null>".
    QCOMPARE(stubs.calls(w.proc), QStringList{w.inputs});
}

// Two joins whose exact look matters: the blank line of the login refusal and the doubled slash of
// the rename refusal.
void TestAdatModul::joinedTextsReadAsWritten()
{
    // Both stubs are set up first, so the two calls add their dialogs one after the other.
    ProcedureStubs stubs(*world);
    QVERIFY(stubs.stub("P_AUTHENTIKACIO", -1));
    QVERIFY(stubs.stub("P_MODOSIT_VIZSGAZOK", -2));
    world->dm->Authentikacio("x", "y");
    world->dm->ModositVizsgazo(6, "Új Név");
    // The first text is "hiba:5+7": the two entries join into a blank line between the sentences.
    // In the second, the literal " / " follows entry 81's own closing slash, giving the doubled "
    // /  / ".
    QCOMPARE(world->dialogs.texts(),
             (QStringList{"Sikertelen belépési kísérlet!\r\rA megadott Név/Jelszó Hibás! - Nincs ilyen "
                          "Felhasználó-Jelszó pár az adatbázisban!",
                          "Sikertelen adatmódosítási kísérlet! - Nincs ilyen aktív Gyakorló az adatbázisban! /  / "
                          "Nem módosultak az adatok!"}));
}

// The administrative frame has ended its transaction when its message is on screen: a run's silent
// write from another window's timer still succeeds while the dialog is open.
void TestAdatModul::messageShownAfterTheCommit()
{
    // Code -3 makes the insert refuse with a message, so a dialog opens while the test can still
    // act.
    ProcedureStubs stubs(*world);
    QVERIFY(stubs.stub("P_UJ_FELHASZNALOK", -3));
    QVERIFY(stubs.stub("P_KERDESTKEZD", 1));
    QVariant writtenDuringDialog;
    // The hook clears itself first, so it runs for the first dialog only.
    world->dialogs.onShow = [&](const FakeDialogs::Shown &) {
        world->dialogs.onShow = nullptr;
        // A transaction still open here would make this write fail, since beginning a transaction
        // while another is open fails (see beginFailureIsNotCaught).
        writtenDuringDialog = world->dm->KerdesKezd(31);
    };

    // The refused insert gives 0, as in the codes table.
    QCOMPARE(world->dm->UjFelhasznalo(3, "kati", "titok", "Kovács Kató", 2), 0);

    QCOMPARE(writtenDuringDialog, QVariant(true));
    // Both calls are recorded, in this order: the insert was committed before its message came up,
    // and the nested write committed on its own.
    QCOMPARE(stubs.calls(), (QStringList{"P_UJ_FELHASZNALOK:3|kati|titok|Kovács Kató|2", "P_KERDESTKEZD:31"}));
}

// Beginning a transaction while another is open fails; the frames let that failure through to the
// caller (and so to the hook) instead of reporting it as a refusal. The reader-like call catches
// nothing at all.
void TestAdatModul::beginFailureIsNotCaught()
{
    ProcedureStubs stubs(*world);
    QVERIFY(stubs.stub("P_FELHASZNALO_KILEP", 1));
    QVERIFY(stubs.stub("P_KERDESTKEZD", 1));
    // This wrapper is left to fail outright, outside any transaction.
    QVERIFY(stubs.stub("P_FELHASZNALO_TILTOTT", 1, true));
    {
        // The block keeps this transaction open for the next two calls and ends it before the
        // third.
        TDM::Tranzakcio open(*world->dm);
        // The frame's own begin fails and the DbError leaves the wrapper uncaught, both here and
        // on the next line.
        QVERIFY_THROWS_EXCEPTION(DbError, world->dm->FelhasznaloKilep(4));
        QVERIFY_THROWS_EXCEPTION(DbError, world->dm->KerdesKezd(31));
    }
    // Without an open transaction, the stub's failure itself reaches the caller.
    QVERIFY_THROWS_EXCEPTION(DbError, world->dm->FelhasznaloTiltott(4));
    // Nothing is shown, neither a refusal message nor entry 18.
    QVERIFY(world->dialogs.shown.isEmpty());
    // No procedure ran to completion, so nothing is recorded.
    QCOMPARE(stubs.calls(), QStringList());
}

// The test-sheet rows run inside the generator's transaction: its rollback takes them back too.
void TestAdatModul::frameCJoinsTheCallersTransaction()
{
    ProcedureStubs stubs(*world);
    QVERIFY(stubs.stub("P_UJ_KVAZITESZTLAP_KERDESEK", 1));
    QVERIFY(stubs.stub("P_URES_KVAZITESZTLAP", 1));
    {
        // Inside the caller's transaction both wrappers report success, yet neither commits on its
        // own.
        TDM::Tranzakcio t(*world->dm);
        QVERIFY(world->dm->UresKvazitesztlap(40));
        QVERIFY(world->dm->UjKvazitesztlapKerdes(40, 41, 1, 1, 2, 3, QVariant(), QVariant()));
        // Rolling back the caller's transaction also removes the two rows written inside it.
        t.Rollback();
    }
    // The record is empty, though both calls returned true.
    QCOMPARE(stubs.calls(), QStringList());
    {
        TDM::Tranzakcio t(*world->dm);
        QVERIFY(world->dm->UjKvazitesztlapKerdes(40, 41, 1, 1, 2, 3, QVariant(), QVariant()));
        // Committing the outer transaction is what keeps the row written inside it.
        t.Commit();
    }
    // The two QVariant() arguments reach the procedure as nulls.
    QCOMPARE(stubs.calls(), QStringList{"P_UJ_KVAZITESZTLAP_KERDESEK:40|41|1|1|2|3|<null>|<null>"});
}

namespace {
// Candidate 1 attached to machine 1, whether or not the database already has the two tables.
bool attachCandidateToMachine(TestWorld &w)
{
    // scalar gives an invalid QVariant when the catalogue has no row for the table. Thanks to &&,
    // the table is created only when it is missing, and a failed creation ends with false.
    if (!w.scalar("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GEPEK'").isValid()
        && !w.exec("CREATE TABLE GEPEK (GEP_PK INTEGER NOT NULL PRIMARY KEY, GEP_NEV VARCHAR(60), GEP_VZS_PK_FK INTEGER)"))
        return false;
    // Firebird's UPDATE OR INSERT ... MATCHING leaves exactly one row with key 1 pointing at
    // candidate 1, whether or not that row existed before.
    return w.exec("UPDATE OR INSERT INTO GEPEK (GEP_PK, GEP_NEV, GEP_VZS_PK_FK) VALUES (1, 'gep', 1) MATCHING (GEP_PK)");
}
} // namespace

void TestAdatModul::levalasztTorol_data()
{
    QTest::addColumn<int>("separated");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("calls");
    // The separation the release records for candidate 1 on machine 1, and the deletion that
    // follows it.
    const QString sep = "P_VZSGEP_KAPCSOL:1|1|2|0|8", del = "P_TOROL_VIZSGAZOK:1|0";
    QTest::newRow("both succeed") << 1 << 1 << true << QStringList{sep, del};
    // A deletion answering anything but 1 fails the release, yet both calls are still recorded as
    // committed.
    QTest::newRow("deletion answers 2") << 1 << 2 << false << QStringList{sep, del};
    // A separation answering anything but 1 stops the release before the deletion; code 0 in the
    // next row behaves the same.
    QTest::newRow("separation refused") << -1 << 1 << false << QStringList{sep};
    QTest::newRow("separation answers 0") << 0 << 1 << false << QStringList{sep};
}

// The release runs both steps in one transaction, the deletion only after a separation, and shows
// nothing unless it fails.
void TestAdatModul::levalasztTorol()
{
    QFETCH(int, separated);
    QFETCH(int, deleted);
    QFETCH(bool, result);
    QFETCH(QStringList, calls);
    ProcedureStubs stubs(*world);
    QVERIFY(attachCandidateToMachine(*world));
    QVERIFY(stubs.stub("P_VZSGEP_KAPCSOL", separated));
    QVERIFY(stubs.stub("P_TOROL_VIZSGAZOK", deleted));

    // The result is true only when both steps answer 1.
    QCOMPARE(world->dm->VizsgazoGepLevalasztTorol(1), result);
    QCOMPARE(stubs.calls(), calls);
    // The release shows nothing even for codes -1 and 0, where VizsgazoGepSzetkapcsol on its own
    // would show a message.
    QVERIFY(world->dialogs.shown.isEmpty());

    // A candidate on no machine: nothing runs at all.
    QCOMPARE(world->dm->VizsgazoGepLevalasztTorol(999), false);
    // The record is unchanged, so neither procedure ran for candidate 999.
    QCOMPARE(stubs.calls(), calls);
}

void TestAdatModul::levalasztTorolFailureRollsBackBoth()
{
    ProcedureStubs stubs(*world);
    QVERIFY(attachCandidateToMachine(*world));
    QVERIFY(stubs.stub("P_VZSGEP_KAPCSOL", 1));
    // The separation succeeds, and then the deletion writes and fails.
    QVERIFY(stubs.stub("P_TOROL_VIZSGAZOK", 1, true));

    QCOMPARE(world->dm->VizsgazoGepLevalasztTorol(1), false);
    QCOMPARE(shownDialogs(world->dialogs), expectedDialogs("hiba:18"));
    // The empty record shows the committed-looking separation was rolled back together with the
    // deletion.
    QCOMPARE(stubs.calls(), QStringList());
}

void TestAdatModul::textWithoutWin1250Form_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<std::function<QVariant(TDM &)>>("call");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QVariant>("result");
    // Neither script has a form in the database's Windows-1250 code page.
    const QString cyrillic = "Жанна", chinese = "学生";
    // The administrative insert and the login show entry 18 and give 0. The rename shows entry 18
    // and gives false. The run event and activity log fail silently with false.
    QTest::newRow("administrative insert") << "P_UJ_FELHASZNALOK"
        << std::function<QVariant(TDM &)>([=](TDM &d) { return QVariant(d.UjFelhasznalo(3, "zsanna", "titok", cyrillic, 2)); })
        << "hiba:18" << QVariant(0);
    QTest::newRow("candidate rename") << "P_MODOSIT_VIZSGAZOK"
        << std::function<QVariant(TDM &)>([=](TDM &d) { return QVariant(d.ModositVizsgazo(6, chinese)); })
        << "hiba:18" << QVariant(false);
    QTest::newRow("login") << "P_AUTHENTIKACIO"
        << std::function<QVariant(TDM &)>([=](TDM &d) { return QVariant(d.Authentikacio(cyrillic, "x")); })
        << "hiba:18" << QVariant(0);
    QTest::newRow("run event") << "P_VIZSGANAPLOFEJEK_R_ESEMENY"
        << std::function<QVariant(TDM &)>([=](TDM &d) { return QVariant(d.VizsganaplofejEsemeny(12, chinese)); })
        << "" << QVariant(false);
    QTest::newRow("activity log") << "P_TEVEKENYSEG_NAPLOZAS"
        << std::function<QVariant(TDM &)>([=](TDM &d) { return QVariant(d.TevekenysegNaplozas(2, kIdopont, cyrillic)); })
        << "" << QVariant(false);
}

// Text the database's code page cannot hold is refused whole: the failure path, no row, nothing
// stored mangled.
void TestAdatModul::textWithoutWin1250Form()
{
    QFETCH(QString, proc);
    QFETCH(std::function<QVariant(TDM &)>, call);
    QFETCH(QString, dialog);
    QFETCH(QVariant, result);
    ProcedureStubs stubs(*world);
    // The stub would answer success, so any failure here comes from the text alone.
    QVERIFY(stubs.stub(proc, 1));

    // The result is the failure value, not the 1 the stub answers.
    QCOMPARE(call(*world->dm), result);
    QCOMPARE(shownDialogs(world->dialogs), expectedDialogs(dialog));
    // Nothing is recorded: no row is kept, mangled or otherwise.
    QCOMPARE(stubs.calls(), QStringList());
    // The error-handling flag stays clear after the refusal.
    QVERIFY(!world->dm->GetHibaKezelesben());
}

// A candidate's state, a user's right and its name; a key that is not there reads as 0 or empty.
void TestAdatModul::readersReadOneValue()
{
    // Sets known values on existing key 1, so both readers have something to find.
    QVERIFY(world->exec("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = 12 WHERE VZS_PK = 1"));
    QVERIFY(world->exec("UPDATE FELHASZNALOK SET FLH_JOG_PK_FK = 4 WHERE FLH_PK = 1"));
    // The trailing spaces check that JogosultsagNev trims its result.
    QVERIFY(world->exec("UPDATE JOGOSULTSAGOK SET JOG_NEV = 'Őrző  ' WHERE JOG_PK = 4"));
    TDM &dm = *world->dm;
    QCOMPARE(dm.GetVizsgazoAllapot(1), 12);
    // A missing key reads as 0 rather than failing.
    QCOMPARE(dm.GetVizsgazoAllapot(999), 0);
    QCOMPARE(dm.FelhasznaloJogosultsag(1), 4);
    QCOMPARE(dm.FelhasznaloJogosultsag(999), 0);
    QCOMPARE(dm.JogosultsagNev(4), QString("Őrző"));
    // A missing right reads as an empty string.
    QCOMPARE(dm.JogosultsagNev(999), QString());
    // Readers show no dialog, whether or not they find a row.
    QVERIFY(world->dialogs.shown.isEmpty());
}

// No bank: the default colours. Otherwise the bank imported last (not the one inserted last), its
// fixed-width texts without their padding.
void TestAdatModul::szinekOfTheLatestBank()
{
    // The table has no bank yet, so these are the defaults.
    TSzinek sz = world->dm->GetSzinek();
    QCOMPARE(sz.Betu, QString("1"));
    QCOMPARE(sz.Hatter, QString("$00C8F0F0"));

    const QString insert = "INSERT INTO SZUKITETT_KERDESBANKOK (SZKB_PK, SZKB_IMPORT_IDOPONT, SZKB_NEV, "
                           "SZKB_SZIN_BETU, SZKB_SZIN_HATTER) VALUES (%1, '%2', 'bank', '%3', '%4')";
    // This bank has the later import time but is inserted first.
    QVERIFY(world->exec(insert.arg(2).arg("2024-05-02 10:00:00").arg("3").arg("$000000FF")));
    // This bank is inserted last, with the earlier import time.
    QVERIFY(world->exec(insert.arg(1).arg("2024-05-01 10:00:00").arg("2").arg("$00FF0000")));
    sz = world->dm->GetSzinek();
    // The colours come from the bank with the later import time.
    QCOMPARE(sz.Betu, QString("3"));
    QCOMPARE(sz.Hatter, QString("$000000FF"));
}

// The query texts that other modules run through the module work on the database as it is.
void TestAdatModul::sharedQueriesRun()
{
    QVERIFY(attachCandidateToMachine(*world));
    // UjQuery prepares one of the module's shared SQL texts on its connection; Futtat runs it.
    QSqlQuery pairs = world->dm->UjQuery(TDM::qryOsszerendelesekSQL);
    TDM::Futtat(pairs);
    QVERIFY(pairs.next());
    // Kimenet reads a column of the current row by name.
    QCOMPARE(TDM::Kimenet(pairs, "VZS_PK").toInt(), 1);
    QCOMPARE(TDM::Kimenet(pairs, "GEP_PK").toInt(), 1);
    // Exactly one pairing: the one attachCandidateToMachine made.
    QVERIFY(!pairs.next());

    QSqlQuery sheets = world->dm->UjQuery(TDM::qryVizsgazoVizsgatargyaiSQL);
    // The shared text takes a named :VZS_PK placeholder.
    sheets.bindValue(":VZS_PK", 1);
    TDM::Futtat(sheets);
    // Candidate 1 has no subjects, so the query returns no row.
    QVERIFY(!sheets.next());
    // Reading a column with no current row throws DbError, rather than giving an invalid value.
    QVERIFY_THROWS_EXCEPTION(DbError, TDM::Kimenet(sheets, "VFEJ_KTL_PK_FK"));
}

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestAdatModul)
#include "tst_adatmodul.moc"
