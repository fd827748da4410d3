// Generating a 50-question test sheet from a 5,000-question bank: the time of one
// KvazitesztlapGeneralas (all of its queries and its 50 row writes in one transaction) on a private
// database copy holding the bank.
//
// Run: ./bench_kvazitesztlap [sheets]
#include "support/TestSupport.h"

#include "engine/run/Kvazitesztlap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {
// Ten groups of five positions cover all 50: group c+1 holds positions c*5+1..c*5+5, so group 3
// covers 11..15.
constexpr int Pozicio = 50;
constexpr int Csoport = 10;        // each group covers five positions
constexpr int Kerdes = 5000;
constexpr int ValaszPerKerdes = 4;

// Runs the already prepared statement with its bound values; on failure it prints the driver's
// error and returns false.
bool futtat(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// The whole bank goes in through one transaction, and Commit is reached only when every insert has
// succeeded.
bool bankFeltoltese()
{
    TDM::Tranzakcio tr(*DM);
    QSqlQuery q = DM->UjQuery();
    if (!q.exec(QStringLiteral("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_NEV, VIZ_KERDESEKSZAMA, VIZ_SZUKSPONTSZAM) "
                               "VALUES (1, 'Mérés', %1, 1)").arg(Pozicio)))
        return false;
    q.prepare(QStringLiteral("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE) "
                             "VALUES (?, 1, ?, ?, ?)"));
    for (int c = 0; c < Csoport; ++c) {
        q.addBindValue(c + 1);
        q.addBindValue(QStringLiteral("Csoport %1").arg(c + 1));
        q.addBindValue(c * 5 + 1);
        q.addBindValue(c * 5 + 5);
        if (!futtat(q))
            return false;
    }
    QSqlQuery k = DM->UjQuery({QStringLiteral(
        "INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, KRD_SZOVEG, KRD_PERMUTALHATO_E, "
        "KRD_MAXPONT, KRD_IDOKORLAT, KRD_GYAKORISAG) VALUES (?, ?, 1, 1, ?, 'I', 1, 30, ?)")});
    QSqlQuery v = DM->UjQuery({QStringLiteral(
        "INSERT INTO VALASZOK (VAL_PK, VAL_KRD_PK_FK, VAL_SZOVEG, VAL_HELYESE, VAL_PONTOT_ER) VALUES (?, ?, ?, ?, 0)")});
    // Question i belongs to group (i-1)%10+1, which gives 500 questions per group. Its last bound
    // value, 1+i%3, cycles 2, 3, 1. Answers are keyed i*10+a, and only the first one is marked
    // correct.
    for (int i = 1; i <= Kerdes; ++i) {
        k.addBindValue(i);
        k.addBindValue((i - 1) % Csoport + 1);
        k.addBindValue(QStringLiteral("Mérési kérdés %1").arg(i));
        k.addBindValue(1 + i % 3);
        if (!futtat(k))
            return false;
        for (int a = 1; a <= ValaszPerKerdes; ++a) {
            v.addBindValue(i * 10 + a);
            v.addBindValue(i);
            v.addBindValue(QStringLiteral("Válasz %1").arg(a));
            v.addBindValue(a == 1 ? QStringLiteral("I") : QStringLiteral("N"));
            if (!futtat(v))
                return false;
        }
    }
    tr.Commit();
    return true;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lapok = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    TestWorld w;
    if (!bankFeltoltese())
        return 1;

    QList<double> ms;
    // Each sheet gets a new KVAZITESZTLAPOK row keyed 1000+i. Only the generation is timed; the
    // check that exactly 50 rows were written comes after the timer has been read.
    for (int i = 0; i < lapok; ++i) {
        const int ktl = 1000 + i;
        if (!w.exec(QStringLiteral("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK, KTL_NYOMTATHATO) VALUES (%1, 1, 'N')")
                        .arg(ktl)))
            return 1;
        QElapsedTimer t;
        t.start();
        if (!KvazitesztlapGeneralas(ktl, 1)) {
            std::fprintf(stderr, "sheet %d failed\n", ktl);
            return 1;
        }
        ms << t.nsecsElapsed() / 1e6;
        if (w.scalar(QStringLiteral("SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK WHERE KTK_KTL_PK_FK=%1").arg(ktl)).toInt()
            != Pozicio)
            return 1;
    }
    // After sorting, index size/2 is the upper median for an even count: with 20 sheets it is the
    // 11th smallest.
    std::sort(ms.begin(), ms.end());
    std::printf("%d-question sheet from a %d-question bank (%d answers), %d sheets: min %.1f ms, median %.1f ms, "
                "max %.1f ms (aim: under 100 ms)\n",
                Pozicio, Kerdes, Kerdes * ValaszPerKerdes, lapok, ms.first(), ms.at(ms.size() / 2), ms.last());
    return 0;
}
