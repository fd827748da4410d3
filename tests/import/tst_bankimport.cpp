// The question-bank import against a real database: every section with its records and attachment
// files stored in one transaction; every refused bank leaving the database exactly as it was; a
// later delivery of a bank replacing the earlier one by key; damaged bank files and the check that
// no active row is left pointing at a missing or inactive row; the permission check's messages; the
// progress window and the blocking of user input while it runs; the bankimport tool stopped by an
// end signal or losing its database half way.
#include "BankFixture.h"
#include "support/TestSupport.h"

#include "data/KonstansUnit.h"
#include "engine/run/KerdesRekord.h"
#include "engine/run/Kvazitesztlap.h"
#include "import/BankText.h"
#include "import/Huffmann.h"
#include "import/Import.h"
#include "import/Progress.h"
#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtEndian>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QStringList kBankTables = {"SZUKITETT_KERDESBANKOK", "KEPESITESEK", "KATEGORIAK", "VIZSGATARGYAK",
                                 "KERDESCSOPORTOK", "MAGYARAZATOK", "KERDESEK", "VALASZOK", "CSATOLASOK",
                                 "KAT_OSSZERENDELES"};

QString n(int v) { return QString::number(v); }

QStringList bankRecord(int key, const QString &name)
{
    return {n(key), name, "Próba nyitószöveg", "Vizsga nyitószöveg", "Gyakorlás nyitószöveg", "10", "30", "1",
            "$00C8F0F0", "bank@example.hu"};
}
QStringList subject(int key, int category, const QString &name)
{
    return {n(key), n(category), name, "KRESZ", "10", "25", "30", "25", "I", "N", "I", "480", "1", "1"};
}
QStringList question(const QString &key, int group, const QString &explanation, const QString &text)
{
    return {key, n(group), explanation, "1", "1", text, "I", "0", "3", "0", "60", "V-" + key, "5"};
}
QStringList answer(int key, int question, const QString &text, bool correct)
{
    return {n(key), n(question), text, correct ? "I" : "N", correct ? "3" : "0"};
}

// A file outside the bank's attachment folder, which the import must never read.
bool writeSecret(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("secret") == 6;
}

const QByteArray kPicture = QByteArray("BM") + randomBytes(100, 1);
const QByteArray kLarge = randomBytes(300 * 1024, 2);

// A bank with every section: the name tells two deliveries of the same bank apart.
BankFixture fullBank(const QString &name = QStringLiteral("Demó kérdésbank"))
{
    BankFixture b;
    b.header("[SZUKITETT_KERDESBANKOK]").record(bankRecord(1, name));
    b.header("[KEPESITESEK]").record({"1", "Közúti járművezető"}).record({"2", "Hajóvezető"});
    b.header("[KATEGORIAK]").record({"1", "1", "A"}).record({"2", "1", "B"}).record({"3", "2", "C"});
    b.header("[VIZSGATARGYAK]").record(subject(10, 2, "Közlekedési ismeretek"));
    b.header("[KERDESCSOPORTOK]").record({"20", "10", "Elsőbbség", "1", "10", "3"});
    b.header("[MAGYARAZATOK]").record({"30", "Első sor\nmásodik sor", ""});
    b.header("[KERDESEK]");
    for (int q = 40; q < 45; ++q)
        b.record(question(n(q), 20, q == 41 ? QString() : "30", QStringLiteral("Melyik jármű haladhat tovább elsőként? (%1)").arg(q)));
    b.header("[VALASZOK]");
    for (int q = 40; q < 45; ++q)
        for (int a = 0; a < 3; ++a)
            b.record(answer(100 + (q - 40) * 3 + a, q, QStringLiteral("Válasz ő ű %1").arg(a), a == 0));
    b.header("[CSATOLASOK]").record({"007", "40"}).record({"8", "41"}).record({"9", "42"});
    b.attachment("007_40.blb", kPicture).attachment("8_41.blb", QByteArray()).attachment("9_42.blb", kLarge);
    b.header("[KAT_OSSZERENDELES]").record({"A", "1", "A kategória"}).record({"B", "2", "B kategória"});
    return b;
}

// A delivery of bank 1 large enough that storing it takes the tool a second or more: its questions,
// then an attachment file for each, then four answers to each. Once the first attachment file is
// read, three quarters of the records are still to come.
constexpr int kLargeBankQuestions = 2000;

BankFixture largeBank()
{
    BankFixture b;
    b.header("[SZUKITETT_KERDESBANKOK]").record(bankRecord(1, "Nagy szállítás"));
    b.header("[KEPESITESEK]").record({"1", "Közúti járművezető"}).record({"2", "Hajóvezető"});
    b.header("[KATEGORIAK]").record({"1", "1", "A"}).record({"2", "1", "B"}).record({"3", "2", "C"});
    b.header("[VIZSGATARGYAK]").record(subject(10, 2, "Közlekedési ismeretek"));
    b.header("[KERDESCSOPORTOK]").record({"20", "10", "Elsőbbség", "1", "10", "3"});
    b.header("[MAGYARAZATOK]").record({"30", "Magyarázat", ""});
    b.header("[KERDESEK]");
    for (int q = 1000; q < 1000 + kLargeBankQuestions; ++q)
        b.record(question(n(q), 20, "30", "Nagy kérdés " + n(q)));
    b.header("[CSATOLASOK]");
    for (int q = 1000; q < 1000 + kLargeBankQuestions; ++q)
        b.record({n(q), n(q)}).attachment(n(q) + "_" + n(q) + ".blb", kPicture);
    b.header("[VALASZOK]");
    for (int q = 1000; q < 1000 + kLargeBankQuestions; ++q)
        for (int a = 0; a < 4; ++a)
            b.record(answer(q * 10 + a, q, "Nagy válasz " + n(a), a == 0));
    b.header("[KAT_OSSZERENDELES]").record({"B", "2", "B kategória"});
    return b;
}

const QString kBankImportTool = QStringLiteral(BUILD_DIR "/bankimport");

// Tells when a file in a folder is first opened: the import reads an attachment file only while it
// stores the records of the attachment section.
class FirstOpen {
public:
    explicit FirstOpen(const QString &folder) : m_fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FirstOpen()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FirstOpen(const FirstOpen &) = delete;
    FirstOpen &operator=(const FirstOpen &) = delete;
    bool valid() const { return m_fd >= 0; }
    // True once a file there has been opened; false when the process ended first or the time ran out.
    bool wait(QProcess &process, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 0) == 1)
                return true;
            if (process.waitForFinished(10))
                return false;
        }
        return false;
    }
private:
    int m_fd;
};

// Bank 1 in two deliveries. The second drops question 44 (with its answers and attachment 11),
// answer 102 and attachment 9, adds attachment 10, rewrites answer 100, and lists its answers
// before their questions.
const QByteArray kOtherPicture = QByteArray("BM") + randomBytes(80, 3);

BankFixture bankOneDelivery(bool second)
{
    const QList<int> questions = second ? QList<int>{40, 41, 42, 43} : QList<int>{40, 41, 42, 43, 44};
    BankFixture b;
    b.header("[SZUKITETT_KERDESBANKOK]").record(bankRecord(1, second ? "Második szállítás" : "Első szállítás"));
    b.header("[KEPESITESEK]").record({"1", "Közúti járművezető"});
    b.header("[KATEGORIAK]").record({"2", "1", "B"});
    auto answers = [&] {
        b.header("[VALASZOK]");
        for (int q : questions)
            for (int a = 0; a < 3; ++a) {
                const int key = 100 + (q - 40) * 3 + a;
                if (!second || key != 102)
                    b.record(answer(key, q, second && key == 100 ? "Új szöveg" : "Válasz " + n(key), a == 0));
            }
    };
    if (second)
        answers();
    QStringList s = subject(10, 2, "Közlekedési ismeretek");
    s[4] = n(questions.size());   // a full sheet holds every question
    b.header("[VIZSGATARGYAK]").record(s);
    b.header("[KERDESCSOPORTOK]").record({"20", "10", "Elsőbbség", "1", "10", "3"});
    b.header("[KERDESEK]");
    for (int q : questions)
        b.record(question(n(q), 20, "", "Kérdés " + n(q)));
    if (!second)
        answers();
    b.header("[CSATOLASOK]").record({"7", "40"}).record({"8", "42"});
    b.attachment("7_40.blb", kPicture).attachment("8_42.blb", kLarge);
    if (second)
        b.record({"10", "40"}).attachment("10_40.blb", kOtherPicture);
    else
        b.record({"9", "42"}).attachment("9_42.blb", kPicture).record({"11", "44"}).attachment("11_44.blb", kPicture);
    return b;
}

// Another bank, which a delivery of bank 1 must leave alone.
BankFixture bankTwo()
{
    BankFixture b;
    b.header("[SZUKITETT_KERDESBANKOK]").record(bankRecord(2, "Másik bank"));
    b.header("[VIZSGATARGYAK]").record(subject(11, 2, "Másik tárgy"));
    b.header("[KERDESCSOPORTOK]").record({"21", "11", "Táblák", "1", "10", "3"});
    b.header("[KERDESEK]").record(question("50", 21, "", "Másik kérdés"));
    b.header("[VALASZOK]").record(answer(200, 50, "Igen", true)).record(answer(201, 50, "Nem", false));
    b.header("[CSATOLASOK]").record({"12", "50"}).attachment("12_50.blb", kPicture);
    return b;
}

// A small bank whose packed file the damaged-bank cases change byte by byte: their positions are
// positions in this bank's file as the fixture packer writes it, so a change here moves them. The
// groups' position ranges repeat the group keys, so that the code copies those digits and a damaged
// copy can give a group another key.
BankFixture damageBank()
{
    BankFixture b;
    b.header("[SZUKITETT_KERDESBANKOK]")
        .record({"1", "Sérülékeny bank", "Próba", "Vizsga", "Gyakorlás", "10", "30", "1", "$00C8F0F0", "bank@example.hu"});
    b.header("[KEPESITESEK]").record({"1", "Közúti járművezető"});
    b.header("[KATEGORIAK]").record({"1", "1", "B"});
    b.header("[VIZSGATARGYAK]")
        .record({"10", "1", "Közlekedési ismeretek", "KRESZ", "6", "25", "18", "12", "I", "N", "I", "480", "1", "1"});
    b.header("[KERDESCSOPORTOK]")
        .record({"20", "10", "Elsőbbség", "1", "21", "3"})
        .record({"21", "10", "Táblák", "1", "22", "3"})
        .record({"22", "10", "Sebesség", "1", "20", "3"});
    b.header("[MAGYARAZATOK]").record({"30", "Magyarázat", ""});
    b.header("[KERDESEK]");
    for (int q = 40; q < 46; ++q)
        b.record({n(q), n(20 + (q - 40) / 2), q == 41 ? QString() : "30", "1", "1", "Kérdés " + n(q), "I", "0", "3", "0",
                  "60", "V-" + n(q), "5"});
    b.header("[VALASZOK]");
    for (int q = 40; q < 46; ++q)
        for (int a = 0; a < 3; ++a)
            b.record(answer(100 + (q - 40) * 3 + a, q, "Válasz " + n(a), a == 0));
    b.header("[CSATOLASOK]").record({"7", "40"}).record({"8", "43"});
    b.attachment("7_40.blb", "BM1234").attachment("8_43.blb", "BM5678");
    b.header("[KAT_OSSZERENDELES]").record({"B", "1", "B kategória"});
    return b;
}

// The references between the bank tables, child to parent. An active row (a row without a flag
// counts as active) must point at a row that exists, and is active where the parent has a flag;
// only a question's explanation may be empty.
struct Reference {
    const char *table, *key, *flag, *column, *parent, *parentKey, *parentFlag;
    bool optional;
};
const Reference kReferences[] = {
    {"KATEGORIAK", "KAT_PK", "KAT_AKTIV", "KAT_KEP_PK_FK", "KEPESITESEK", "KEP_PK", "KEP_AKTIV", false},
    {"VIZSGATARGYAK", "VIZ_PK", "VIZ_AKTIV", "VIZ_SZKB_PK_FK", "SZUKITETT_KERDESBANKOK", "SZKB_PK", "SZKB_AKTIV", false},
    {"VIZSGATARGYAK", "VIZ_PK", "VIZ_AKTIV", "VIZ_KAT_PK_FK", "KATEGORIAK", "KAT_PK", "KAT_AKTIV", false},
    {"KERDESCSOPORTOK", "KRC_PK", "KRC_AKTIV", "KRC_VIZ_PK_FK", "VIZSGATARGYAK", "VIZ_PK", "VIZ_AKTIV", false},
    {"KERDESEK", "KRD_PK", "KRD_AKTIV", "KRD_KRC_PK_FK", "KERDESCSOPORTOK", "KRC_PK", "KRC_AKTIV", false},
    {"KERDESEK", "KRD_PK", "KRD_AKTIV", "KRD_MGY_PK_FK", "MAGYARAZATOK", "MGY_PK", nullptr, true},
    {"KERDESEK", "KRD_PK", "KRD_AKTIV", "KRD_KRT_PK_FK", "KERDESTIPUSOK", "KRT_PK", nullptr, false},
    {"KERDESEK", "KRD_PK", "KRD_AKTIV", "KRD_FRM_PK_FK", "FORMOK", "FRM_PK", nullptr, false},
    {"VALASZOK", "VAL_PK", "VAL_AKTIV", "VAL_KRD_PK_FK", "KERDESEK", "KRD_PK", "KRD_AKTIV", false},
    {"CSATOLASOK", "CSA_PK", "CSA_AKTIV", "CSA_KRD_PK_FK", "KERDESEK", "KRD_PK", "KRD_AKTIV", false},
    {"KAT_OSSZERENDELES", "KTO_ZELK_NEV", nullptr, "KTO_KAT_PK_FK", "KATEGORIAK", "KAT_PK", "KAT_AKTIV", false},
};

// Moves a fixed step at every reading, and can act at a given reading.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(qint64 stepMs) : m_step(stepMs) {}
    qint64 elapsedMs() const override
    {
        if (onRead)
            onRead(++m_reads);
        return m_ms += m_step;
    }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::function<void(int reading)> onRead;
private:
    qint64 m_step;
    mutable qint64 m_ms = 0;
    mutable int m_reads = 0;
};

} // namespace

class TestBankImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void importsEverySection();
    void refusedBankLeavesDatabaseAsItWas_data();
    void refusedBankLeavesDatabaseAsItWas();
    void textsWithoutRecordsCommit_data();
    void textsWithoutRecordsCommit();
    void failureToBeginIsTheCallers();
    void bankFileThatIsAPipeIsRefused();
    void laterDeliveryReplacesByKey();
    void progressWindowFollowsTheLines_data();
    void progressWindowFollowsTheLines();
    void userInputIsDroppedWhileImporting_data();
    void userInputIsDroppedWhileImporting();
    void permissionCheckMessages_data();
    void permissionCheckMessages();
    void damagedBankIsRefusedOrSound_data();
    void damagedBankIsRefusedOrSound();
    void brokenReferencesAreRefused_data();
    void brokenReferencesAreRefused();
    void toolStopsWhenInterrupted_data();
    void toolStopsWhenInterrupted();
    void toolSurvivesALostDatabase();

private:
    QStringList snapshot();
    QStringList dump();
    QStringList orphans();
    QString inactive(const QString &table, const QString &prefix);
    QList<int> sheetRow(int sheet, int question);
    QString dir() const { return world->db.dir(); }
    std::unique_ptr<TestWorld> world;
};

void TestBankImport::init()
{
    world = std::make_unique<TestWorld>();
    QVERIFY(world->db.ok());
    world->dm->SetAktFelhasznalo(1);
}

void TestBankImport::cleanup()
{
    Clock::install(nullptr);
    world.reset();
}

// Row counts of every bank table, the category codes, the bank rows with their import time and the
// total attachment size: enough to see any write that was not rolled back.
QStringList TestBankImport::snapshot()
{
    QStringList s;
    for (const QString &t : kBankTables)
        s << t + "=" + world->scalar("SELECT COUNT(*) FROM " + t).toString();
    QSqlQuery q(world->dm->ZorvaDatabase());
    q.exec("SELECT KTO_ZELK_NEV || '>' || KTO_KAT_PK_FK FROM KAT_OSSZERENDELES ORDER BY 1");
    while (q.next())
        s << q.value(0).toString();
    q.exec("SELECT SZKB_PK, SZKB_NEV, SZKB_IMPORT_IDOPONT FROM SZUKITETT_KERDESBANKOK ORDER BY 1");
    while (q.next())
        s << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toDateTime().toString(Qt::ISODateWithMs);
    s << "blobs=" + world->scalar("SELECT SUM(OCTET_LENGTH(CSA_ADAT)) FROM CSATOLASOK").toString();
    const QList<QPair<QString, QString>> flagged = {
        {"VIZSGATARGYAK", "VIZ"}, {"KERDESCSOPORTOK", "KRC"}, {"KERDESEK", "KRD"}, {"VALASZOK", "VAL"}, {"CSATOLASOK", "CSA"}};
    for (const auto &[table, prefix] : flagged)
        s << table + " inactive=" + inactive(table, prefix);
    q.exec("SELECT KRD_PK, KRD_SZOVEG FROM KERDESEK ORDER BY 1");
    while (q.next())
        s << q.value(0).toString() + "|" + q.value(1).toString();
    return s;
}

// The keys of a table's inactive rows, in order.
QString TestBankImport::inactive(const QString &table, const QString &prefix)
{
    return world->scalar(QStringLiteral("SELECT LIST(k, ',') FROM (SELECT %2_PK AS k FROM %1 WHERE %2_AKTIV = 'N' ORDER BY 1)")
                             .arg(table, prefix))
        .toString();
}

// Every row of every bank table, each column's value (a blob as its hash) and the row's record
// version: equal dumps mean that nothing was written, not even the same values again.
QStringList TestBankImport::dump()
{
    QStringList s;
    QSqlQuery q(world->dm->ZorvaDatabase());
    for (const QString &t : kBankTables) {
        if (!q.exec("SELECT t.RDB$RECORD_VERSION, t.* FROM " + t + " t ORDER BY 2")) {
            s << t + ": " + q.lastError().text();
            continue;
        }
        while (q.next()) {
            QStringList row{t};
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                row << (v.typeId() == QMetaType::QByteArray
                            ? QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha1).toHex()
                            : v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            s << row.join(u'|');
        }
    }
    return s;
}

// Every active row of the whole database that points at a missing or inactive row, as
// "table.column=value (key)".
QStringList TestBankImport::orphans()
{
    QStringList found;
    QSqlQuery q(world->dm->ZorvaDatabase());
    for (const Reference &r : kReferences) {
        QString sql = QStringLiteral("SELECT c.%1, c.%2 FROM %3 c WHERE NOT EXISTS (SELECT 1 FROM %4 p WHERE p.%5 = c.%2")
                          .arg(r.key, r.column, r.table, r.parent, r.parentKey);
        if (r.parentFlag)
            sql += QStringLiteral(" AND p.%1 = 'I'").arg(r.parentFlag);
        sql += u')';
        if (r.flag)
            sql += QStringLiteral(" AND c.%1 = 'I'").arg(r.flag);
        if (r.optional)
            sql += QStringLiteral(" AND c.%1 IS NOT NULL").arg(r.column);
        if (!q.exec(sql)) {
            found << q.lastError().text();
            continue;
        }
        while (q.next())
            found << QStringLiteral("%1.%2=%3 (%4)").arg(r.table, r.column, q.value(1).isNull() ? "NULL" : q.value(1).toString(),
                                                       q.value(0).toString());
    }
    return found;
}

// The answer keys in the five slots of a question's row on a sheet; 0 for an empty slot.
QList<int> TestBankImport::sheetRow(int sheet, int question)
{
    QSqlQuery q(world->dm->ZorvaDatabase());
    q.prepare("SELECT KTK_VALASZ1_PK_FK, KTK_VALASZ2_PK_FK, KTK_VALASZ3_PK_FK, KTK_VALASZ4_PK_FK, KTK_VALASZ5_PK_FK "
              "FROM KVAZITESZTLAP_KERDESEK WHERE KTK_KTL_PK_FK = ? AND KTK_KRD_PK_FK = ?");
    q.addBindValue(sheet);
    q.addBindValue(question);
    QList<int> keys;
    if (q.exec() && q.next())
        for (int i = 0; i < 5; ++i)
            keys << q.value(i).toInt();
    return keys;
}

void TestBankImport::importsEverySection()
{
    // A category code from an earlier bank, which the import replaces.
    QVERIFY(world->exec("INSERT INTO KAT_OSSZERENDELES (KTO_ZELK_NEV, KTO_KAT_PK_FK) VALUES ('X', 9)"));
    const BankFixture bank = fullBank();
    QVERIFY(SzukitettKerdesbankImport(bank.write(dir())));

    const QList<int> expected = {1, 2, 3, 1, 1, 1, 5, 15, 3, 2};
    for (int i = 0; i < kBankTables.size(); ++i)
        QCOMPARE(world->scalar("SELECT COUNT(*) FROM " + kBankTables[i]).toInt(), expected[i]);
    QCOMPARE(world->scalar("SELECT COUNT(*) FROM KAT_OSSZERENDELES WHERE KTO_ZELK_NEV = 'X'").toInt(), 0);

    // Attachment contents byte for byte, the "007" key stored as 7.
    const QList<QPair<int, QByteArray>> blobs = {{7, kPicture}, {8, QByteArray()}, {9, kLarge}};
    for (const auto &b : blobs)
        QCOMPARE(world->scalar("SELECT CSA_ADAT FROM CSATOLASOK WHERE CSA_PK = ?", {b.first}).toByteArray(), b.second);
    QCOMPARE(world->scalar("SELECT CSA_KRD_PK_FK FROM CSATOLASOK WHERE CSA_PK = 7").toInt(), 40);

    // Texts in the code page's letters, a two-line field joined with CR, an empty integer as NULL.
    QCOMPARE(world->scalar("SELECT MGY_SZOVEG1 FROM MAGYARAZATOK WHERE MGY_PK = 30").toString(), QString("Első sor\rmásodik sor"));
    QCOMPARE(world->scalar("SELECT VAL_SZOVEG FROM VALASZOK WHERE VAL_PK = 101").toString(), QString("Válasz ő ű 1"));
    QVERIFY(world->scalar("SELECT KRD_MGY_PK_FK FROM KERDESEK WHERE KRD_PK = 41").isNull());
    QCOMPARE(world->scalar("SELECT KRD_MGY_PK_FK FROM KERDESEK WHERE KRD_PK = 40").toInt(), 30);
    // A text field of no line but "###" is the empty text, not NULL.
    QCOMPARE(world->scalar("SELECT COUNT(*) FROM MAGYARAZATOK WHERE MGY_PK = 30 AND MGY_SZOVEG2 = ''").toInt(), 1);

    // The bank belongs to the logged-in user; its subject to the bank.
    QCOMPARE(world->scalar("SELECT SZKB_IMPORT_FLH_PK_FK FROM SZUKITETT_KERDESBANKOK WHERE SZKB_PK = 1").toInt(), 1);
    QCOMPARE(world->scalar("SELECT VIZ_SZKB_PK_FK FROM VIZSGATARGYAK WHERE VIZ_PK = 10").toInt(), 1);

    QVERIFY(world->dialogs.shown.isEmpty());
    QVERIFY(!frmProgress);
}

// Each bad bank is a later delivery of the bank already imported: it replaces rows, adds rows and
// empties the category codes before its fault is met, so anything not rolled back shows.
void TestBankImport::refusedBankLeavesDatabaseAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    for (const char *f : {"truncated file", "impossible length", "empty file", "missing file", "bytes after the code",
                          "unknown section", "record before any header", "non-integer", "empty required key",
                          "subject before bank", "empty line at the end", "byte outside the code page",
                          "missing attachment file", "attachment key leading outside", "attachment linked outside",
                          "third of five refused", "procedure raises half way"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void TestBankImport::refusedBankLeavesDatabaseAsItWas()
{
    QFETCH(QString, fault);
    QVERIFY(SzukitettKerdesbankImport(fullBank().write(dir(), "alap")));
    const QStringList before = snapshot();
    QVERIFY(before.contains("KAT_OSSZERENDELES=2"));

    BankFixture b = fullBank(QStringLiteral("Második szállítás"));
    b.header("[KERDESEK]").record(question("45", 20, "30", "Új kérdés"));
    QString path;
    if (fault == "truncated file") {
        path = b.writeFile(dir(), "rossz", BankFixture::pack(b.text()).chopped(5));
    } else if (fault == "impossible length") {
        QByteArray f = BankFixture::pack(b.text());
        qToLittleEndian(qint32(0x7FFFFFFF), f.data());
        path = b.writeFile(dir(), "rossz", f);
    } else if (fault == "empty file") {
        path = b.writeFile(dir(), "rossz", QByteArray());
    } else if (fault == "missing file") {
        path = dir() + "/nincs.dat";
    } else if (fault == "bytes after the code") {
        path = b.writeFile(dir(), "rossz", BankFixture::pack(b.text()) + QByteArray(2, '\0'));
    } else if (fault == "unknown section") {
        b.header("[ISMERETLEN]").record({"1", "2"});
    } else if (fault == "record before any header") {
        BankFixture c;
        c.record({"1", "x"});
        b = c;
    } else if (fault == "non-integer") {
        b.header("[VALASZOK]").record({"200", "45", "Új válasz", "I", "3 "});
    } else if (fault == "empty required key") {
        b.header("[KAT_OSSZERENDELES]").record({"C", "", "C kategória"});
    } else if (fault == "subject before bank") {
        BankFixture c;
        c.header("[VIZSGATARGYAK]").record(subject(11, 2, "Másik tárgy"));
        c.header("[SZUKITETT_KERDESBANKOK]").record(bankRecord(1, "Második szállítás"));
        b = c;
    } else if (fault == "empty line at the end") {
        b.line("");
    } else if (fault == "byte outside the code page") {
        b.header("[KEPESITESEK]").record({"3", "MARK"});
        path = b.writeFile(dir(), "rossz", BankFixture::pack(b.text().replace("MARK", "\x98")));
    } else if (fault == "missing attachment file") {
        b.header("[CSATOLASOK]").record({"50", "45"});
    } else if (fault == "attachment key leading outside") {
        // The file it would name exists, so only the key check stops it.
        QVERIFY(writeSecret(dir() + "/outside_45.blb"));
        b.header("[CSATOLASOK]").record({"../outside", "45"});
    } else if (fault == "attachment linked outside") {
        QVERIFY(writeSecret(dir() + "/secret.bin"));
        b.header("[CSATOLASOK]").record({"51", "45"});
        path = b.write(dir(), "rossz");
        QVERIFY(QFile::link(dir() + "/secret.bin", dir() + "/rossz/51_45.blb"));
    } else if (fault == "third of five refused") {
        // A question without a key: its procedure answers -1.
        b.header("[KERDESEK]").record(question("46", 20, "30", "a")).record(question("47", 20, "30", "b"));
        b.record(question("", 20, "30", "c")).record(question("48", 20, "30", "d")).record(question("49", 20, "30", "e"));
    } else if (fault == "procedure raises half way") {
        QVERIFY(world->exec("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"));
        QVERIFY(world->exec("CREATE TRIGGER T_TEST_REFUSE FOR VALASZOK BEFORE INSERT OR UPDATE AS "
                            "BEGIN IF (NEW.VAL_PK = 999) THEN EXCEPTION E_TEST_REFUSED; END"));
        b.header("[VALASZOK]").record(answer(998, 45, "jó", true)).record(answer(999, 45, "tiltott", false));
        b.header("[KAT_OSSZERENDELES]").record({"C", "3", "C kategória"});
    } else {
        QFAIL("unknown fault");
    }
    if (path.isEmpty())
        path = b.write(dir(), "rossz");

    QCOMPARE(SzukitettKerdesbankImport(path), false);
    QCOMPARE(snapshot(), before);
    QVERIFY2(world->dialogs.shown.isEmpty(), "the import showed a message or reached the error hook");
    QVERIFY(!frmProgress);

    // The same connection goes on working: the good delivery imports afterwards.
    QVERIFY(SzukitettKerdesbankImport(fullBank(QStringLiteral("Harmadik")).write(dir(), "jo")));
}

// A bank with no records still empties the category codes and commits.
void TestBankImport::textsWithoutRecordsCommit_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty text") << QByteArray(4, '\0');
    QTest::newRow("headers only") << BankFixture::pack("[KERDESEK]\r\n[]\r\n[VALASZOK]\r\n");
    QTest::newRow("text ended by a zero byte") << BankFixture::pack(QByteArray("[KERDESEK]\r\n\0[]\r\n1\r\n", 20));
}

void TestBankImport::textsWithoutRecordsCommit()
{
    QFETCH(QByteArray, file);
    QVERIFY(SzukitettKerdesbankImport(fullBank().write(dir(), "alap")));
    QVERIFY(SzukitettKerdesbankImport(BankFixture().writeFile(dir(), "ures", file)));
    QCOMPARE(world->scalar("SELECT COUNT(*) FROM KAT_OSSZERENDELES").toInt(), 0);
    QCOMPARE(world->scalar("SELECT COUNT(*) FROM KERDESEK").toInt(), 5);
}

void TestBankImport::failureToBeginIsTheCallers()
{
    const QString path = fullBank().write(dir());
    QSqlDatabase db = world->dm->ZorvaDatabase();
    QVERIFY(db.transaction());
    QVERIFY_THROWS_EXCEPTION(DbError, SzukitettKerdesbankImport(path));
    db.rollback();
    QVERIFY(SzukitettKerdesbankImport(path));
}

// Opening a named pipe that has no writer waits for good; the import refuses it without opening it.
// Should it open the pipe all the same, a guard opens the writing end after a while so that the test
// ends, and says so.
void TestBankImport::bankFileThatIsAPipeIsRefused()
{
    QVERIFY(SzukitettKerdesbankImport(fullBank().write(dir(), "alap")));
    const QStringList before = snapshot();
    const QString pipe = dir() + "/cso.dat";
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    std::promise<void> finished;
    std::atomic<bool> waited{false};
    std::thread guard([&, done = finished.get_future()] {
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            waited = true;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    const bool imported = SzukitettKerdesbankImport(pipe);
    finished.set_value();
    guard.join();

    QVERIFY2(!waited, "the import opened the pipe and waited for a writer");
    QCOMPARE(imported, false);
    QCOMPARE(snapshot(), before);
    QVERIFY(world->dialogs.shown.isEmpty());
}

// A later delivery of a bank carries exactly what it holds: what it no longer holds is kept but
// inactive, so no new sheet draws it and no question shows it, while a sheet drawn before still
// reads as it was drawn. Another bank stays as it is.
void TestBankImport::laterDeliveryReplacesByKey()
{
    QVERIFY(SzukitettKerdesbankImport(bankOneDelivery(false).write(dir(), "elso")));
    QVERIFY(SzukitettKerdesbankImport(bankTwo().write(dir(), "masik")));
    // A full sheet drawn from the first delivery, as a run made then holds it.
    QVERIFY(world->exec("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK, KTL_NYOMTATHATO) VALUES (900, 10, 'I')"));
    QVERIFY(KvazitesztlapGeneralas(900, 1));
    const QList<int> earlier40 = sheetRow(900, 40), earlier44 = sheetRow(900, 44);
    QVERIFY(earlier40.contains(102));
    QCOMPARE(earlier44.size(), 5);

    QVERIFY(SzukitettKerdesbankImport(bankOneDelivery(true).write(dir(), "masodik")));

    // Exactly what the second delivery dropped is inactive, a dropped question's answers and
    // attachment with it; bank 2's rows (11, 21, 50, 200, 201, 12) are all still active.
    QCOMPARE(inactive("KERDESEK", "KRD"), QString("44"));
    QCOMPARE(inactive("VALASZOK", "VAL"), QString("102,112,113,114"));
    QCOMPARE(inactive("CSATOLASOK", "CSA"), QString("9,11"));
    QCOMPARE(inactive("VIZSGATARGYAK", "VIZ"), QString());
    QCOMPARE(inactive("KERDESCSOPORTOK", "KRC"), QString());
    QCOMPARE(world->scalar("SELECT VAL_SZOVEG FROM VALASZOK WHERE VAL_PK = 100").toString(), QString("Új szöveg"));

    // A new sheet draws the four questions left, question 40 with its two answers left.
    QVERIFY(world->exec("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK, KTL_NYOMTATHATO) VALUES (901, 10, 'I')"));
    QVERIFY(KvazitesztlapGeneralas(901, 1));
    QCOMPARE(world->scalar("SELECT LIST(k, ',') FROM (SELECT KTK_KRD_PK_FK AS k FROM KVAZITESZTLAP_KERDESEK "
                           "WHERE KTK_KTL_PK_FK = 901 ORDER BY 1)").toString(), QString("40,41,42,43"));
    QList<int> now40 = sheetRow(901, 40);
    std::sort(now40.begin(), now40.end());
    QCOMPARE(now40, (QList<int>{0, 0, 0, 100, 101}));

    // The question as a screen shows it: the attachments of the second delivery only.
    const QString noMarks[5];
    const int slots40[5] = {100, 101, 0, 0, 0};
    TKerdesParameterek rec;
    KerdesRekord::Betoltes(40, slots40, noMarks, rec);
    QCOMPARE(rec.Csatolasok, (QList<QByteArray>{kPicture, kOtherPicture}));
    TKerdesParameterek rec42;
    KerdesRekord::Betoltes(42, slots40, noMarks, rec42);
    QCOMPARE(rec42.Csatolasok, QList<QByteArray>{kLarge});

    // The sheet drawn before still reviews with the answers and the question it held.
    auto review = [&](int question, const QList<int> &row) {
        int keys[5];
        std::copy(row.begin(), row.end(), keys);
        TKerdesParameterek r;
        KerdesRekord::Betoltes(question, keys, noMarks, r);
        QStringList texts{r.KerdesSzoveg};
        for (const TValaszok &v : r.Valaszok)
            texts << v.Szoveg;
        texts.sort();
        return texts;
    };
    QCOMPARE(review(40, earlier40), (QStringList{"Kérdés 40", "Válasz 101", "Válasz 102", "Új szöveg"}));
    QCOMPARE(review(44, earlier44), (QStringList{"Kérdés 44", "Válasz 112", "Válasz 113", "Válasz 114"}));
}

// The window is shown while the lines are read, without being modal, on top, taking no input; its
// gauge holds the index of the line the step begins at, out of the number of lines. It is redrawn
// (and the event loop run) at the first step and then only once 50 ms have passed since the last
// redraw: the clock here moves the given time at every step.
void TestBankImport::progressWindowFollowsTheLines_data()
{
    QTest::addColumn<int>("msPerStep");
    QTest::addColumn<QList<int>>("redrawnAt");
    QTest::newRow("50 ms a step") << 50 << QList<int>{0, 5, 9};
    QTest::newRow("30 ms a step") << 30 << QList<int>{0, 9};
    QTest::newRow("no time at all") << 0 << QList<int>{0};
}

void TestBankImport::progressWindowFollowsTheLines()
{
    QFETCH(int, msPerStep);
    QFETCH(QList<int>, redrawnAt);
    SteppingClock clock(msPerStep);
    Clock::install(&clock);
    BankFixture b;
    b.header("[KEPESITESEK]").record({"1", "x"}).record({"2", "y"});
    b.header("[KATEGORIAK]").record({"3", "1", "B"});
    const QString path = b.write(dir());

    QList<int> positions;
    int maximum = -1;
    QString caption, text;
    bool onTop = false, enabled = true, modal = true, visible = false;
    QTimer probe;
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, this, [&] {
        if (!frmProgress)
            return;
        positions << frmProgress->gProgress->value();
        maximum = frmProgress->gProgress->maximum();
        caption = frmProgress->windowTitle();
        text = frmProgress->lbSzoveg->text();
        onTop = frmProgress->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        enabled = frmProgress->isEnabled();
        modal = frmProgress->isModal();
        visible = frmProgress->isVisible();
    });
    probe.start();
    QVERIFY(SzukitettKerdesbankImport(path));
    probe.stop();

    QCOMPARE(positions, redrawnAt);
    QCOMPARE(maximum, b.lineCount());
    QCOMPARE(caption, QString("Szűkített kérdésbank importálása. Kérem várjon!"));
    QCOMPARE(text, QString("Szűkített kérdésbank importálása folyamatban ..."));
    QVERIFY(onTop);
    QVERIFY(!enabled);
    QVERIFY(!modal);
    QVERIFY(visible);
    QVERIFY(!frmProgress);
}

// Clicks and keys made while the import runs are dropped, not delivered afterwards: those waiting
// when it starts, and those made after its last redraw (the clock stands still here, so the event
// loop runs only at the first step and as the import ends).
void TestBankImport::userInputIsDroppedWhileImporting_data()
{
    QTest::addColumn<bool>("afterLastRedraw");
    QTest::newRow("before the import") << false;
    QTest::newRow("after the last redraw") << true;
}

void TestBankImport::userInputIsDroppedWhileImporting()
{
    QFETCH(bool, afterLastRedraw);
    const QString path = fullBank().write(dir());
    SteppingClock clock(0);
    Clock::install(&clock);
    QPushButton button("Indítás");
    button.resize(100, 30);
    button.show();
    int clicks = 0;
    connect(&button, &QPushButton::clicked, this, [&] { ++clicks; });
    auto postClickAndKey = [&] {
        const QPointF at(10, 10);
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    };

    if (afterLastRedraw)
        clock.onRead = [&](int reading) {
            if (reading == 3)
                postClickAndKey();
        };
    else
        postClickAndKey();
    QVERIFY(SzukitettKerdesbankImport(path));
    clock.onRead = nullptr;
    QCoreApplication::processEvents();
    QCOMPARE(clicks, 0);

    // The same input outside an import does click (the events themselves are sound).
    postClickAndKey();
    QCoreApplication::processEvents();
    QCOMPARE(clicks, 2);
}

// The permission check maps the procedure's answer to its refusal text. The procedure is replaced by
// one that answers its input, so every answer can be asked for.
void TestBankImport::permissionCheckMessages_data()
{
    QTest::addColumn<int>("siker");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("entries");
    QTest::newRow("allowed") << 1 << true << QList<int>{};
    QTest::newRow("another user") << -2 << false << QList<int>{61, 62};
    QTest::newRow("no manager right") << -1 << false << QList<int>{61, 22};
    QTest::newRow("system error") << 0 << false << QList<int>{18};
    QTest::newRow("anything else") << 5 << false << QList<int>{};
}

void TestBankImport::permissionCheckMessages()
{
    QFETCH(int, siker);
    QFETCH(bool, result);
    QFETCH(QList<int>, entries);
    // The real procedure first: the logged-in manager may import.
    QCOMPARE(ImportEllenorzes(1), true);
    QVERIFY(world->exec("ALTER PROCEDURE P_LEKERDEZ_FELHASZNALOK (FLH_ID INTEGER) RETURNS (SIKER INTEGER) "
                        "AS BEGIN SIKER = FLH_ID; END"));
    world->dialogs.clear();
    QCOMPARE(ImportEllenorzes(siker), result);
    if (entries.isEmpty()) {
        QVERIFY(world->dialogs.shown.isEmpty());
    } else {
        QString expected;
        for (int e : entries)
            expected += Konstansok->Szoveg(e);
        QCOMPARE(world->dialogs.shown.size(), 1);
        QCOMPARE(world->dialogs.shown[0].kind, QString("hiba"));
        QCOMPARE(world->dialogs.shown[0].text, expected);
    }
}

// A bank file has no checksum, so a byte changed in transit can still decode and parse. Each case
// changes one byte of a good bank's file and imports it over that bank: the import is either
// refused, with the database exactly as it was, or accepted with no active row pointing at a missing
// or inactive row. The cases refused by the check all decode and parse, and were once accepted
// with the rows named.
void TestBankImport::damagedBankIsRefusedOrSound_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("mask");   // the byte is XORed with it
    QTest::addColumn<QString>("outcome");
    const QString accepted = "accepted", unreadable = "unreadable", refused = "refused by the check";
    QTest::newRow("unchanged") << 0 << 0x00 << accepted;
    QTest::newRow("a letter of the bank's name") << 43 << 0x08 << accepted;
    QTest::newRow("every group renumbered alike") << 214 << 0x20 << accepted;
    QTest::newRow("the stored length") << 0 << 0x01 << unreadable;
    QTest::newRow("the code out of step") << 150 << 0x01 << unreadable;
    QTest::newRow("questions left on a group renumbered (44, 45 on 22)") << 276 << 0x10 << refused;
    QTest::newRow("a question renumbered, its old answer dropped with it") << 402 << 0x04 << accepted;
    QTest::newRow("an attachment left on a question renumbered (7 on 40)") << 320 << 0x01 << refused;
    QTest::newRow("a question on a group not there (40 on 1)") << 322 << 0x01 << refused;
    QTest::newRow("groups on a subject not there (on 120)") << 246 << 0x40 << refused;
    QTest::newRow("answers without a question (100 to 102)") << 427 << 0x04 << refused;
    QTest::newRow("an answer on a question not there (102 on 0)") << 452 << 0x01 << refused;
    QTest::newRow("questions with a screen form not there (0)") << 227 << 0x01 << refused;
}

void TestBankImport::damagedBankIsRefusedOrSound()
{
    QFETCH(int, position);
    QFETCH(int, mask);
    QFETCH(QString, outcome);
    const BankFixture bank = damageBank();
    QVERIFY(SzukitettKerdesbankImport(bank.write(dir(), "alap")));
    QCOMPARE(orphans(), QStringList());
    const QStringList before = dump();

    QByteArray file = BankFixture::pack(bank.text());
    QVERIFY(position < file.size());
    file[position] = char(file[position] ^ mask);
    const Huffmann::Result decoded = Huffmann::decode(file);
    bool parses = decoded.ok();
    try {
        BankText::Reader reader(BankText::splitLines(BankText::decodeCp1250(decoded.data)), 1);
        while (parses && !reader.atEnd())
            reader.step();
    } catch (const BankText::FormatError &) {
        parses = false;
    }
    QCOMPARE(parses, outcome != "unreadable");
    if (outcome == "refused by the check")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("points at a missing or inactive row"));

    const bool imported = SzukitettKerdesbankImport(bank.writeFile(dir(), "rossz", file));
    QCOMPARE(imported, outcome == "accepted");
    if (imported)
        QCOMPARE(orphans(), QStringList());
    else
        QCOMPARE(dump(), before);
    QVERIFY(world->dialogs.shown.isEmpty());
}

// The check itself, over two banks already imported: a row made inside the import's transaction
// (by a trigger that runs as its last section is stored) that points at a missing or inactive row
// refuses the import, the database left exactly as it was. A fault that was there before, in rows
// that the import does not write, does not stop it; one in rows that it writes again is mended.
void TestBankImport::brokenReferencesAreRefused_data()
{
    QTest::addColumn<QString>("before");   // committed before the import
    QTest::addColumn<QString>("during");   // run inside the import's transaction
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("left");   // the orphans after an accepted import
    auto refused = [](const char *name, const char *during) {
        QTest::newRow(name) << QString() << QString::fromLatin1(during) << false << QStringList{};
    };
    QTest::newRow("nothing") << "" << "" << true << QStringList{};
    refused("category's qualification inactive", "UPDATE KEPESITESEK SET KEP_AKTIV = 'N' WHERE KEP_PK = 2;");
    refused("category's qualification missing", "UPDATE KATEGORIAK SET KAT_KEP_PK_FK = 99 WHERE KAT_PK = 1;");
    refused("subject's bank inactive", "UPDATE SZUKITETT_KERDESBANKOK SET SZKB_AKTIV = 'N' WHERE SZKB_PK = 1;");
    refused("subject's bank missing", "UPDATE VIZSGATARGYAK SET VIZ_SZKB_PK_FK = 99 WHERE VIZ_PK = 10;");
    refused("subject's category inactive", "UPDATE KATEGORIAK SET KAT_AKTIV = 'N' WHERE KAT_PK = 2;");
    refused("subject's category empty", "UPDATE VIZSGATARGYAK SET VIZ_KAT_PK_FK = NULL WHERE VIZ_PK = 10;");
    refused("group's subject inactive", "UPDATE VIZSGATARGYAK SET VIZ_AKTIV = 'N' WHERE VIZ_PK = 10;");
    refused("question's group inactive", "UPDATE KERDESCSOPORTOK SET KRC_AKTIV = 'N' WHERE KRC_PK = 20;");
    refused("question's group empty", "UPDATE KERDESEK SET KRD_KRC_PK_FK = NULL WHERE KRD_PK = 40;");
    refused("question's explanation missing", "UPDATE KERDESEK SET KRD_MGY_PK_FK = 99 WHERE KRD_PK = 40;");
    refused("question's type missing", "UPDATE KERDESEK SET KRD_KRT_PK_FK = 99 WHERE KRD_PK = 40;");
    refused("question's screen form empty", "UPDATE KERDESEK SET KRD_FRM_PK_FK = NULL WHERE KRD_PK = 40;");
    refused("answer's question inactive", "UPDATE KERDESEK SET KRD_AKTIV = 'N' WHERE KRD_PK = 43;");
    refused("answer's question missing", "UPDATE VALASZOK SET VAL_KRD_PK_FK = 99 WHERE VAL_PK = 100;");
    refused("attachment's question inactive", "UPDATE KERDESEK SET KRD_AKTIV = 'N' WHERE KRD_PK = 42; "
                                              "UPDATE VALASZOK SET VAL_AKTIV = 'N' WHERE VAL_KRD_PK_FK = 42;");
    refused("attachment's question missing", "UPDATE CSATOLASOK SET CSA_KRD_PK_FK = 99 WHERE CSA_PK = 8;");
    refused("category code's category missing", "UPDATE KAT_OSSZERENDELES SET KTO_KAT_PK_FK = 99 WHERE KTO_ZELK_NEV = 'A';");
    // Question 50 of the other bank is not written, but its group is.
    refused("another bank's group made inactive", "UPDATE KERDESCSOPORTOK SET KRC_AKTIV = 'N' WHERE KRC_PK = 21;");
    QTest::newRow("an old fault in another bank") << "UPDATE KERDESCSOPORTOK SET KRC_AKTIV = 'N' WHERE KRC_PK = 21" << ""
                                                  << true << QStringList{"KERDESEK.KRD_KRC_PK_FK=21 (50)"};
    QTest::newRow("an old fault written again") << "UPDATE VALASZOK SET VAL_KRD_PK_FK = 99 WHERE VAL_PK = 100" << ""
                                                << true << QStringList{};
}

void TestBankImport::brokenReferencesAreRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, during);
    QFETCH(bool, accepted);
    QFETCH(QStringList, left);
    QVERIFY(SzukitettKerdesbankImport(fullBank().write(dir(), "alap")));
    QVERIFY(SzukitettKerdesbankImport(bankTwo().write(dir(), "masik")));
    QCOMPARE(orphans(), QStringList());
    if (!before.isEmpty())
        QVERIFY_EXEC(*world, before);
    const QStringList dumped = dump();
    if (!during.isEmpty())
        QVERIFY_EXEC(*world, "CREATE TRIGGER T_TEST_ORPHAN FOR KAT_OSSZERENDELES AFTER INSERT AS BEGIN " + during + " END");
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("points at a missing or inactive row"));

    const bool imported = SzukitettKerdesbankImport(fullBank(QStringLiteral("Második szállítás")).write(dir(), "uj"));
    QCOMPARE(imported, accepted);
    if (imported)
        QCOMPARE(orphans(), left);
    else
        QCOMPARE(dump(), dumped);
    QVERIFY(world->dialogs.shown.isEmpty());
}

// The bankimport tool with a large delivery of the bank already imported, sent an end signal once it
// is storing the records (its first attachment file read): it says "interrupted", exits as a shell
// reports a process that the signal ended, blames nothing on the bank, logs out, and leaves every
// bank table exactly as it was. Without a signal, or with one that was ignored when the tool started
// (nohup, a shell's background job), the same delivery is imported whole.
void TestBankImport::toolStopsWhenInterrupted_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("ignored");   // ignored when the tool starts
    QTest::newRow("SIGINT") << SIGINT << false;
    QTest::newRow("SIGTERM") << SIGTERM << false;
    QTest::newRow("SIGHUP") << SIGHUP << false;
    QTest::newRow("no signal") << 0 << false;
    QTest::newRow("SIGHUP ignored from the start") << SIGHUP << true;
    QTest::newRow("SIGINT ignored from the start") << SIGINT << true;
}

void TestBankImport::toolStopsWhenInterrupted()
{
    QFETCH(int, signal);
    QFETCH(bool, ignored);
    const bool stops = signal != 0 && !ignored;
    QVERIFY(SzukitettKerdesbankImport(fullBank().write(dir(), "alap")));
    const QString bank = largeBank().write(dir(), "nagy");
    const QStringList before = dump();
    const QString loggedIn = QStringLiteral("SELECT COUNT(*) FROM FELHASZNALOK WHERE FLH_BELEPVE = 'I'");
    QCOMPARE(world->scalar(loggedIn).toInt(), 0);
    world->dm->Close();   // the tool opens the database itself

    FirstOpen storing(dir() + "/nagy");
    QVERIFY(storing.valid());
    QProcess tool;
    if (ignored)
        tool.setChildProcessModifier([signal] { std::signal(signal, SIG_IGN); });
    tool.start(kBankImportTool, {world->db.path(), bank});
    QVERIFY2(storing.wait(tool, 60000), tool.readAllStandardError().constData());
    if (signal != 0)
        QCOMPARE(::kill(pid_t(tool.processId()), signal), 0);
    QVERIFY(tool.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == (stops ? 128 + signal : 0), qPrintable(err));
    QVERIFY2(err.contains("bankimport: interrupted\n") == stops, qPrintable(err));
    for (const char *blame : {"terminate called", "not accepted", "refused", "failed"})
        QVERIFY2(!err.contains(QLatin1String(blame)), qPrintable(err));

    const QVariant stillLoggedIn = world->scalar(loggedIn);   // reopens the connection
    QVERIFY(stillLoggedIn.isValid());
    QCOMPARE(stillLoggedIn.toInt(), 0);
    if (stops)
        QCOMPARE(dump(), before);
    else
        QCOMPARE(world->scalar("SELECT COUNT(*) FROM KERDESEK WHERE KRD_AKTIV = 'I'").toInt(), kLargeBankQuestions);
}

// The database file taken away while the tool stores the records: the import and the logout after
// it fail with the reason, the tool ends with exit code 1 instead of an abort, and the import's
// transaction went with the connection.
void TestBankImport::toolSurvivesALostDatabase()
{
    QVERIFY(SzukitettKerdesbankImport(fullBank().write(dir(), "alap")));
    const QString bank = largeBank().write(dir(), "nagy");
    const QStringList before = dump();
    world->dm->Close();

    FirstOpen storing(dir() + "/nagy");
    QVERIFY(storing.valid());
    QProcess tool;
    tool.start(kBankImportTool, {world->db.path(), bank});
    QVERIFY2(storing.wait(tool, 60000), tool.readAllStandardError().constData());
    const QString moved = world->db.path() + ".moved";
    QVERIFY(QFile::rename(world->db.path(), moved));
    const bool finished = tool.waitForFinished(120000);
    QVERIFY(QFile::rename(moved, world->db.path()));
    QVERIFY(finished);
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 1, qPrintable(err));
    QVERIFY2(!err.contains("terminate called"), qPrintable(err));
    QVERIFY2(err.contains("bankimport: logout failed: " + world->db.path() + " The database file is missing\n"),
             qPrintable(err));

    QVERIFY(world->scalar("SELECT 1 FROM RDB$DATABASE").isValid());   // reopens the connection
    QCOMPARE(dump(), before);
}

QTEST_MAIN(TestBankImport)
#include "tst_bankimport.moc"
