// The data module's connection and its database-error hook: creation and destruction, the question
// and its wording, one question at a time, reconnecting after "Igen", ending after "Nem", a missing
// database file.
#include "support/TestSupport.h"
#include "data/procedure_stubs.h"

#include "data/KonstansUnit.h"
#include "platform/Application.h"

#include <QFile>
#include <QtTest>

namespace {

const QString kKerdesBelepve = "Adatbázis kapcsolat hiba!\rPróbálkozik újra csatlakozni?";
const QString kKerdesSenki = "Adatbázis kapcsolat hiba! Szóljon a Gyakorlatvezetőnek!\rPróbálkozik újra csatlakozni?";

DbError someDbError() { return DbError(QSqlError("lost", "connection lost", QSqlError::ConnectionError)); }

} // namespace

class TestKapcsolat : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TApplication::resetTerminating(); }

    void createsTheEmbeddedConnection();
    void destroyFreesTheTableAndCloses();
    void questionWording_data();
    void questionWording();
    void oneQuestionAtATime();
    void otherExceptionsAreDropped();
    void igenReconnectsAtTheNextWrite();
    void closingEndsAnOpenTransaction();
    void closingDetachesDespiteHeldQueries();
    void nemEndsTheProgramAndLogsOut();
    void missingFileAtStart_data();
    void missingFileAtStart();
    void fileVanishedWhileOpen();
};

void TestKapcsolat::createsTheEmbeddedConnection()
{
    TestWorld w;
    const QSqlDatabase db = w.dm->ZorvaDatabase();
    QCOMPARE(db.connectionName(), QString("zorvaprogram"));
    QCOMPARE(db.driverName(), QString("QIBASE"));
    QVERIFY(db.hostName().isEmpty());
    QCOMPARE(db.databaseName(), w.db.path());
    QCOMPARE(db.userName(), QString("SYSDBA"));
    QVERIFY(db.isOpen());
    QVERIFY(Konstansok);
    const QStringList expected = {
        "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1", "MAX ROWS=-1", "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "ENABLE BCD=FALSE",
        "BLOBS TO CACHE=64", "BLOB SIZE=32", "WAIT ON LOCKS=FALSE", "COMMIT RETAIN=FALSE", "ROLE NAME=",
        "SCHEMA CACHE DIR=", "LANGDRIVER=anhundc", "USER NAME=SYSDBA", "PASSWORD=plumtweed",
        "SERVER NAME=" + w.db.path()};
    QCOMPARE(w.dm->KapcsolatParameterek(), expected);
    QVERIFY(w.dialogs.shown.isEmpty());

    // Without a path the database is the one beside the executable.
    TDM beside;
    QCOMPARE(beside.DatabasePath(), QCoreApplication::applicationDirPath() + "/egyeni.gdb");
}

void TestKapcsolat::destroyFreesTheTableAndCloses()
{
    TestWorld w;
    w.dm->DataModuleDestroy();
    QCOMPARE(Konstansok, nullptr);
    QVERIFY(!w.dm->ZorvaDatabase().isOpen());
    w.dm->DataModuleDestroy();   // a second call (the world's own) is harmless
}

void TestKapcsolat::questionWording_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("question");
    QTest::newRow("nobody logged in") << 0 << kKerdesSenki;
    QTest::newRow("user logged in") << 4 << kKerdesBelepve;
}

// A database error closes the connection and asks; the wording depends on the login.
void TestKapcsolat::questionWording()
{
    QFETCH(int, user);
    QFETCH(QString, question);
    TestWorld w;
    w.dm->SetAktFelhasznalo(user);
    bool flagWhileAsking = false, openWhileAsking = true;
    w.dialogs.onShow = [&](const FakeDialogs::Shown &) {
        flagWhileAsking = w.dm->GetHibaKezelesben();
        openWhileAsking = w.dm->ZorvaDatabase().isOpen();
    };

    TApplication::handleException(nullptr, someDbError());

    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].kind, QString("megerosites"));
    QCOMPARE(w.dialogs.shown[0].text, question);
    QVERIFY(flagWhileAsking);
    QVERIFY(!openWhileAsking);
    QVERIFY(!w.dm->GetHibaKezelesben());
    QVERIFY(!TApplication::terminating());
}

// Errors raised while the question is open (other windows' timers) are dropped; once answered, the
// next error asks again.
void TestKapcsolat::oneQuestionAtATime()
{
    TestWorld w;
    int nested = 0;
    w.dialogs.onShow = [&](const FakeDialogs::Shown &) {
        if (nested++ < 3) {
            TApplication::handleException(nullptr, someDbError());
            TApplication::handleException(nullptr, someDbError());
        }
    };
    TApplication::handleException(nullptr, someDbError());
    QCOMPARE(w.dialogs.shown.size(), 1);

    w.dialogs.onShow = nullptr;
    TApplication::handleException(nullptr, someDbError());
    QCOMPARE(w.dialogs.shown.size(), 2);
}

void TestKapcsolat::otherExceptionsAreDropped()
{
    TestWorld w;
    TApplication::handleException(nullptr, std::runtime_error("conversion error"));
    QVERIFY(w.dialogs.shown.isEmpty());
    QVERIFY(w.dm->ZorvaDatabase().isOpen());
    QVERIFY(!w.dm->GetHibaKezelesben());
}

// After "Igen" the connection stays closed until the next use, which opens it again, also when that
// use is a write that begins a transaction: a run's answer is not lost.
void TestKapcsolat::igenReconnectsAtTheNextWrite()
{
    TestWorld w;
    ProcedureStubs stubs(w);
    QVERIFY(stubs.stub("P_MODOSIT_VIZSGANAPLOTETELEK", 1));
    QVERIFY(stubs.stub("P_VIZSGAZOK_SETALLAPOT", 1));

    TApplication::handleException(nullptr, someDbError());
    QVERIFY(!w.dm->ZorvaDatabase().isOpen());
    QVERIFY(w.dm->ModositVizsganaplotetel(31, 12, 2));
    QVERIFY(w.dm->ZorvaDatabase().isOpen());

    TApplication::handleException(nullptr, someDbError());
    QVERIFY(w.dm->SetAllapotFut(1, 0));

    TApplication::handleException(nullptr, someDbError());
    QSqlQuery q = w.dm->UjQuery({"SELECT 1 FROM RDB$DATABASE"});
    TDM::Futtat(q);
    QVERIFY(q.next());

    QCOMPARE(stubs.calls(), (QStringList{"P_MODOSIT_VIZSGANAPLOTETELEK:31|12|2", "P_VIZSGAZOK_SETALLAPOT:1|7|0"}));
    QCOMPARE(w.dialogs.shown.size(), 3);
}

// The hook can close the connection under a transaction that a long operation holds open (the
// import lets events through). That transaction is over: its commit fails, and later writes work.
void TestKapcsolat::closingEndsAnOpenTransaction()
{
    TestWorld w;
    ProcedureStubs stubs(w);
    QVERIFY(stubs.stub("P_KERDESTKEZD", 1));
    QVERIFY(stubs.stub("P_URES_KVAZITESZTLAP", 1));
    {
        TDM::Tranzakcio t(*w.dm);
        QVERIFY(w.dm->UresKvazitesztlap(40));   // part of the open transaction, lost with it
        TApplication::handleException(nullptr, someDbError());
        QVERIFY(w.dm->KerdesKezd(31));
        QVERIFY_THROWS_EXCEPTION(DbError, t.Commit());
    }
    QVERIFY(w.dm->KerdesKezd(32));
    QCOMPARE(stubs.calls(), (QStringList{"P_KERDESTKEZD:31", "P_KERDESTKEZD:32"}));
}

namespace {
// Attachments to the file other than the engine's own, counted from a connection of its own.
int userAttachments(const QString &path)
{
    int n = -1;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QIBASE", "counter");
        other.setDatabaseName(path);
        other.setUserName("SYSDBA");
        if (other.open()) {
            QSqlQuery q(other);
            if (q.exec("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0") && q.next())
                n = q.value(0).toInt() - 1;
        }
    }
    QSqlDatabase::removeDatabase("counter");
    return n;
}
} // namespace

// A query that a window still holds keeps a transaction open; closing must detach all the same, or
// the stale attachment stays and counts as another user of the database.
void TestKapcsolat::closingDetachesDespiteHeldQueries()
{
    TestWorld w;
    QCOMPARE(userAttachments(w.db.path()), 1);
    QSqlQuery held = w.dm->UjQuery({"SELECT COUNT(*) FROM RDB$RELATIONS"});
    TDM::Futtat(held);
    QVERIFY(held.next());

    TApplication::handleException(nullptr, someDbError());
    QCOMPARE(userAttachments(w.db.path()), 0);

    w.dm->EnsureOpen();
    QCOMPARE(userAttachments(w.db.path()), 1);
    held = QSqlQuery();   // releasing the stale query later is harmless
    QSqlQuery q = w.dm->UjQuery({"SELECT 1 FROM RDB$DATABASE"});
    TDM::Futtat(q);
    QVERIFY(q.next());
}

// "Nem" ends the program: the task bar comes back, the user is logged out so that the next start
// is not refused, and later errors ask nothing.
void TestKapcsolat::nemEndsTheProgramAndLogsOut()
{
    TestWorld w;
    ProcedureStubs stubs(w);
    QVERIFY(stubs.stub("P_FELHASZNALO_KILEP", 1));
    w.dm->SetAktFelhasznalo(4);
    w.dialogs.answers = {2};

    TApplication::handleException(nullptr, someDbError());

    QVERIFY(TApplication::terminating());
    QVERIFY(w.dm->GetHibaKezelesben());
    QCOMPARE(w.dm->GetAktFelhasznalo(), 0);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(stubs.calls(), QStringList{"P_FELHASZNALO_KILEP:4"});

    TApplication::handleException(nullptr, someDbError());
    QCOMPARE(w.dialogs.shown.size(), 1);
}

void TestKapcsolat::missingFileAtStart_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Igen") << 1;
    QTest::newRow("Nem") << 2;
}

// A database that is not there: the creation asks (no user yet, so the long wording) and does not
// crash; after "Igen" every later use fails with a database error again.
void TestKapcsolat::missingFileAtStart()
{
    QFETCH(int, answer);
    QTemporaryDir dir;
    FakeDialogs dialogs;
    dialogs.answers = {answer};
    setDialogService(&dialogs);
    {
        TDM dm(nullptr, dir.filePath("egyeni.gdb"));
        DM = &dm;
        dm.DataModuleCreate();
        QCOMPARE(dialogs.texts(), QStringList{kKerdesSenki});
        QCOMPARE(TApplication::terminating(), answer == 2);
        QCOMPARE(dm.GetHibaKezelesben(), answer == 2);
        QVERIFY(!dm.ZorvaDatabase().isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, dm.GetSzinek());
        QVERIFY_THROWS_EXCEPTION(DbError, dm.KerdesKezd(1));
        dm.DataModuleDestroy();
    }
    QCOMPARE(DM, nullptr);
    QVERIFY(!QFile::exists(dir.filePath("egyeni.gdb")));
    setDialogService(nullptr);
}

// The embedded engine keeps writing into a deleted or renamed file and loses it all; the module
// reports the missing file as a database error instead, and works again once the file is back.
void TestKapcsolat::fileVanishedWhileOpen()
{
    TestWorld w;
    ProcedureStubs stubs(w);
    QVERIFY(stubs.stub("P_KERDESTKEZD", 1));
    const QString moved = w.db.path() + ".away";
    QVERIFY(QFile::rename(w.db.path(), moved));

    QVERIFY_THROWS_EXCEPTION(DbError, w.dm->KerdesKezd(31));
    QVERIFY(!w.dm->ZorvaDatabase().isOpen());

    QVERIFY(QFile::rename(moved, w.db.path()));
    QVERIFY(w.dm->KerdesKezd(32));
    QCOMPARE(stubs.calls(), QStringList{"P_KERDESTKEZD:32"});
}

QTEST_MAIN(TestKapcsolat)
#include "tst_adatmodul_kapcsolat.moc"
