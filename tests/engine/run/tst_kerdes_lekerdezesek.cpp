// The question record's queries held for a practice run: run again for every question instead of
// prepared (each in a transaction of its own) per question, and prepared again once the error hook
// has closed and a later use has reopened the connection.
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "data/DbError.h"
#include "engine/run/KerdesRekord.h"
#include "platform/Application.h"

#include <QtTest>

namespace {

// Question krd of the fixture's simple bank, its three answers in key order from val0.
TKerdesParameterek betolt(int krd, int val0)
{
    TKerdesParameterek rec;
    const int kulcsok[5] = {val0, val0 + 1, val0 + 2, 0, 0};
    const QString jelolesek[5];
    KerdesRekord::Betoltes(krd, kulcsok, jelolesek, rec);
    return rec;
}

qint64 kovetkezoTranzakcio(TestWorld &w)
{
    return w.scalar(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong();
}

// The fixture's bank of n simple questions and a run's query set, already used for question 501.
struct Futas {
    TestWorld w;
    RunFixture f{w};
    KerdesRekord::FutasLekerdezesei lekerdezesek;
    bool elokeszit(int n) { return f.bankKerdesekkel(n) && betolt(501, 31).KerdesSzoveg == QStringLiteral("Kérdés 501"); }
};

}   // namespace

class TestKerdesLekerdezesek : public QObject {
    Q_OBJECT
private slots:
    void heldForTheRun();
    void preparedAgainAfterReconnect();
};

void TestKerdesLekerdezesek::heldForTheRun()
{
    Futas futas;
    QVERIFY(futas.elokeszit(3));

    const qint64 elotte = kovetkezoTranzakcio(futas.w);
    for (int i = 0; i < 12; ++i) {
        const int k = i % 3;
        const TKerdesParameterek rec = betolt(501 + k, 31 + 10 * k);
        QCOMPARE(rec.KerdesSzoveg, QStringLiteral("Kérdés %1").arg(501 + k));
        QCOMPARE(rec.Valaszok.size(), 3);
        QCOMPARE(rec.Valaszok[0].Szoveg, QStringLiteral("Válasz %1").arg(31 + 10 * k));
    }
    // Prepared per question, the loads would have started four transactions each.
    const qint64 inditott = kovetkezoTranzakcio(futas.w) - elotte;
    QVERIFY2(inditott < 12, qPrintable(QStringLiteral("%1 transactions for 12 questions").arg(inditott)));
}

void TestKerdesLekerdezesek::preparedAgainAfterReconnect()
{
    Futas futas;
    QVERIFY(futas.elokeszit(2));

    // The hook closes the connection and asks; "Igen" goes on with the connection closed.
    TApplication::handleException(nullptr, DbError(QStringLiteral("lost")));
    QCOMPARE(futas.w.dialogs.shown.size(), 1);
    QVERIFY(!futas.w.dm->ZorvaDatabase().isOpen());

    const TKerdesParameterek rec = betolt(502, 41);
    QCOMPARE(rec.KerdesSzoveg, QStringLiteral("Kérdés 502"));
    QCOMPARE(rec.Valaszok.size(), 3);
    QCOMPARE(rec.KategoriaNev, QStringLiteral("B kategória"));
}

QTEST_MAIN(TestKerdesLekerdezesek)
#include "tst_kerdes_lekerdezesek.moc"
