// The result-sheet list over 10,000 finished runs of 25 items each: opening the window, choosing
// another order, searching one keystroke at a time and filtering one keystroke at a time, each
// next to the bare query that reads the same rows through the driver. Keystrokes are timed with
// the window shown, until the events they caused (model reset, repaint) have been processed.
//
// Run: ./bench_eredmenylista [runs] [repeats]
#include "BenchTable.h"
#include "support/TestSupport.h"

#include "admin/EredmenylapTallozo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Tetel = 25;
constexpr int Vizsgazo = 1000;

bool feltolt(int futasok)
{
    // Built inside the database in one block: subjects, questions, candidates, then per run its
    // sheet, sheet rows, header and items.
    const QString blokk = QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE i INTEGER; DECLARE p INTEGER; DECLARE v INTEGER;
BEGIN
  INSERT INTO KATEGORIAK (KAT_PK, KAT_NEV) VALUES (1, 'B');
  INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_MAXPONTSZAM, VIZ_SZUKSPONTSZAM)
    VALUES (1, 1, 'Közlekedési ismeretek', 75, 65);
  INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_MAXPONTSZAM, VIZ_SZUKSPONTSZAM)
    VALUES (2, 1, 'Járműismeret', 75, 65);
  INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV) VALUES (1, 1, 'Elsőbbség');
  p = 1;
  WHILE (p <= %2) DO BEGIN
    INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_MAXPONT) VALUES (:p, 1, 3);
    p = p + 1;
  END
  v = 2;
  WHILE (v <= %3) DO BEGIN
    INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_IKTATOSZAM)
      VALUES (:v, 1, 'Gyakorló ' || LPAD(:v, 4, '0'), 'IK-' || :v);
    v = v + 1;
  END
  i = 1;
  WHILE (i <= %1) DO BEGIN
    INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK) VALUES (:i, 1 + MOD(:i, 2));
    INSERT INTO VIZSGANAPLOFEJEK (VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KTL_PK_FK, VFEJ_KRC_PK_FK, VFEJ_VIZSGAELEJE,
        VFEJ_VIZSGAVEGE, VFEJ_V_OSSZPONTSZAM, VFEJ_MEGFELELTE)
      VALUES (:i, 1 + MOD(:i, %3), :i, IIF(MOD(:i, 5) = 0, 1, 0), DATEADD(:i MINUTE TO TIMESTAMP '2024-01-01 08:00'),
        DATEADD(:i * 60 + 25 SECOND TO TIMESTAMP '2024-01-01 08:00'), MOD(:i, 76), IIF(MOD(:i, 3) = 0, 'I', 'N'));
    p = 1;
    WHILE (p <= %2) DO BEGIN
      INSERT INTO KVAZITESZTLAP_KERDESEK (KTK_PK, KTK_KTL_PK_FK, KTK_KRD_PK_FK, KTK_KERDES_SORSZAMA)
        VALUES (:i * %2 + :p, :i, :p, :p);
      INSERT INTO VIZSGANAPLOTETELEK (VNT_PK, VNT_VFEJ_PK_FK, VNT_KTK_PK_FK, VNT_KAPOTT_PONT, VNT_VEGLEGES)
        VALUES (:i * %2 + :p, :i, :i * %2 + :p, MOD(:i + :p, 2) * 3, 'I');
      p = p + 1;
    END
    i = i + 1;
  END
END)");
    QSqlQuery q(DM->ZorvaDatabase());
    if (!q.exec(blokk.arg(futasok).arg(Tetel).arg(Vizsgazo))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    q.clear();
    return true;
}

// Reads every row and every column of the query, as the list does, and nothing more.
qint64 csupaszLekerdezes(const QStringList &sql, int &sorok)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = DM->UjQuery(sql);
    q.setForwardOnly(true);
    TDM::Futtat(q);
    const int n = q.record().count();
    sorok = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            q.value(i);
        ++sorok;
    }
    q.clear();
    return t.nsecsElapsed();
}

double ms(qint64 ns) { return ns / 1e6; }

double median(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return ms(v[v.size() / 2]);
}

// Each run's value beside the bare query of the same run, their ratio, then min, median and max.
void parok(const char *mi, const QList<qint64> &ertek, const QList<qint64> &alap)
{
    std::printf("%s:\n", mi);
    BenchTable tabla({QStringLiteral("list"), QStringLiteral("bare query"), QStringLiteral("ratio")});
    for (qsizetype i = 0; i < ertek.size(); ++i)
        tabla.add({ms(ertek[i]), ms(alap[i]), double(ertek[i]) / double(alap[i])});
    tabla.print("ms");
}

struct Billentyuk {
    QList<qint64> kezelo;   // the handler alone (search, filter, model reset)
    QList<qint64> osszes;   // until the events it caused (layout, repaint) have been processed
};

// Types the text into the box one character at a time.
Billentyuk gepel(QLineEdit *doboz, const QString &szoveg)
{
    Billentyuk b;
    doboz->clear();
    QCoreApplication::processEvents();
    for (int i = 1; i <= szoveg.size(); ++i) {
        QElapsedTimer t;
        t.start();
        doboz->setText(szoveg.left(i));
        b.kezelo << t.nsecsElapsed();
        QCoreApplication::processEvents();
        b.osszes << t.nsecsElapsed();
    }
    return b;
}

double legtobb(const QList<qint64> &v) { return ms(*std::max_element(v.begin(), v.end())); }

void billentyuk(const char *mi, const Billentyuk &b)
{
    std::printf("  %-40s handler median %6.2f max %6.2f ms;  with repaint median %6.2f max %6.2f ms  (%d keys)\n",
                mi, median(b.kezelo), legtobb(b.kezelo), median(b.osszes), legtobb(b.osszes), int(b.osszes.size()));
}

void valaszt(TfrmEredmenylapTallozo &frm, const QString &cim)
{
    frm.cbSorrend->setCurrentIndex(frm.cbSorrend->findText(cim));
    frm.cbSorrendChange();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int futasok = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int ismetles = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    TestWorld w;
    w.dm->SetAktFelhasznalo(1);
    QElapsedTimer t;
    t.start();
    if (!feltolt(futasok))
        return 1;
    std::printf("%d finished runs of %d items built in %.1f s\n", futasok, Tetel, t.elapsed() / 1000.0);

    // Opening: the whole window (query read into memory, model, order list) and the dataset alone.
    QList<qint64> ablak, adat, csupasz;
    int sorok = 0;
    for (int i = 0; i < ismetles; ++i) {
        csupasz << csupaszLekerdezes(TfrmEredmenylapTallozo::Query1SQL, sorok);
        t.start();
        {
            TfrmEredmenylapTallozo frm;
            ablak << t.nsecsElapsed();
            t.start();
            frm.Ujranyitas();
            adat << t.nsecsElapsed();
        }
    }
    std::printf("Opening %d rows, %d runs; each beside the bare query that reads the same rows in that run.\n",
                sorok, ismetles);
    parok("Window created and opened", ablak, csupasz);
    parok("Dataset reopened", adat, csupasz);

    TfrmEredmenylapTallozo frm;
    frm.show();
    QCoreApplication::processEvents();

    // Another order: the query runs again with the chosen column's order line.
    QList<qint64> rendez, rendezCsupasz;
    for (int i = 0; i < ismetles; ++i) {
        rendezCsupasz << csupaszLekerdezes(ReplaceOrderLine(TfrmEredmenylapTallozo::Query1SQL, "VZS_NEV"), sorok);
        t.start();
        valaszt(frm, i % 2 ? "Kategória" : "Név");
        QCoreApplication::processEvents();
        rendez << t.nsecsElapsed();
    }
    parok("Ordering by another column: order chosen, list shown again", rendez, rendezCsupasz);

    std::printf("Keystrokes (goal: under 16 ms each):\n");
    valaszt(frm, "Név");
    billentyuk("search by name, found", gepel(frm.edKeres, "Gyakorló 0999"));
    billentyuk("search by name, not found (whole list)", gepel(frm.edKeres, "Zsófia Zöld"));
    valaszt(frm, "Gyakorlás vége");
    billentyuk("search by date-time text, not found", gepel(frm.edKeres, "1999.12.31"));
    valaszt(frm, "Név");
    frm.cbSzurt->setChecked(true);
    QCoreApplication::processEvents();
    billentyuk("filter by name (rows narrowing)", gepel(frm.edtSzures, "Gyakorló 09"));
    billentyuk("filter by name, no row left", gepel(frm.edtSzures, "Zsófia"));
    valaszt(frm, "Megfelelt-e");
    frm.cbSzurt->setChecked(true);
    QCoreApplication::processEvents();
    billentyuk("filter by a one-letter column (I)", gepel(frm.edtSzures, "I"));
    return 0;
}
