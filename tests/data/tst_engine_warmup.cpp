// The engine's first attachment made ahead on a worker thread: the data module's open takes it over
// and lets it go, so that no second attachment stays behind (it would count as another user of the
// database, and a login would see it as a live earlier one).
#include "support/TestSupport.h"

#include "data/EngineWarmUp.h"

#include <QtTest>

class TestEngineWarmUp : public QObject {
    Q_OBJECT
private slots:
    void letGoOnceTheConnectionIsOpen();
};

void TestEngineWarmUp::letGoOnceTheConnectionIsOpen()
{
    TestDatabase db;
    QVERIFY(db.ok());
    FakeDialogs dialogs;
    setDialogService(&dialogs);
    EngineWarmUp::Start(db.path(), QLatin1String(TDM::KapcsolatFelhasznalo), AdatbazisJelszo());
    {
        TDM dm(nullptr, db.path());
        DM = &dm;
        dm.DataModuleCreate();
        QVERIFY(dm.ZorvaDatabase().isOpen());

        QSqlQuery q(dm.ZorvaDatabase());
        QVERIFY_SQL(q, exec("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                            "WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        q.finish();
        QCOMPARE(dm.Authentikacio(QStringLiteral("SYSDBA"), AdatbazisJelszo()), 1);
        QVERIFY(dialogs.shown.isEmpty());
        DM = nullptr;
    }
    setDialogService(nullptr);
}

QTEST_MAIN(TestEngineWarmUp)
#include "tst_engine_warmup.moc"
