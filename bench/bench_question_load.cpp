// Reading one question for a showing (the question record's four queries) on a copy of the database
// with the demo question bank: queries prepared anew for every question against the run's query set,
// prepared once. The two run in turns over the same questions, and each round's ratio is taken.
//
// Run: ./bench_question_load [rounds] (scripts/bench question_load)
#include "BenchTable.h"
#include "engine/run/KerdesRekord.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdio>

namespace {

struct Kerdes {
    int krd = 0;
    int valaszok[5] = {0, 0, 0, 0, 0};
};

QList<Kerdes> kerdesek(TDM &dm)
{
    QList<Kerdes> l;
    QSqlQuery q(dm.ZorvaDatabase());
    q.exec(QStringLiteral("SELECT VAL_KRD_PK_FK, VAL_PK FROM VALASZOK ORDER BY VAL_KRD_PK_FK, VAL_PK"));
    while (q.next()) {
        const int krd = q.value(0).toInt();
        if (l.isEmpty() || l.last().krd != krd)
            l.append(Kerdes{krd, {}});
        int *v = l.last().valaszok;
        for (int i = 0; i < 5; ++i)
            if (v[i] == 0) {
                v[i] = q.value(1).toInt();
                break;
            }
    }
    return l;
}

// Milliseconds per question over all questions.
template <class F>
double kor(const QList<Kerdes> &l, F &&betolt)
{
    QElapsedTimer t;
    t.start();
    for (const Kerdes &k : l) {
        TKerdesParameterek rec;
        betolt(k, rec);
    }
    return double(t.nsecsElapsed()) / 1e6 / l.size();
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int korok = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const QString demo = QStringLiteral(BUILD_DIR "/demo/egyeni.gdb");
    if (!QFileInfo::exists(demo)) {
        std::fprintf(stderr, "%s is not built\n", qPrintable(demo));
        return 1;
    }
    TestDatabase masolat(demo);
    FakeDialogs dialogs;
    setDialogService(&dialogs);
    TDM dm(nullptr, masolat.path());
    DM = &dm;
    dm.DataModuleCreate();

    const QList<Kerdes> l = kerdesek(dm);
    if (l.isEmpty()) {
        std::fprintf(stderr, "the demo bank has no questions\n");
        return 1;
    }
    static const QString jelolesek[5];
    auto egyenkent = [](const Kerdes &k, TKerdesParameterek &rec) {
        KerdesRekord::Lekerdezesek sajat;
        sajat.Betoltes(k.krd, k.valaszok, jelolesek, rec);
    };
    KerdesRekord::Lekerdezesek futas;
    auto futasban = [&futas](const Kerdes &k, TKerdesParameterek &rec) { futas.Betoltes(k.krd, k.valaszok, jelolesek, rec); };

    // One unmeasured round of each warms the engine's caches.
    kor(l, egyenkent);
    kor(l, futasban);
    std::printf("Question load, %lld questions of the demo bank, %d rounds\n", static_cast<long long>(l.size()), korok);
    BenchTable tabla({QStringLiteral("prepared per question"), QStringLiteral("prepared once"), QStringLiteral("ratio")});
    for (int i = 0; i < korok; ++i) {
        const double a = kor(l, egyenkent);
        const double b = kor(l, futasban);
        tabla.add({a, b, a / b});
    }
    tabla.print("ms/quest");
    DM = nullptr;
    setDialogService(nullptr);
    return 0;
}
