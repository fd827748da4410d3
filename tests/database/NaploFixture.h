#pragma once
// A small question bank stored through the bank procedures, and a log header over it built the way
// a practice start builds one: header with its empty sheet, the sheet's rows, the items.
//
// Subject 10 requires VIZ_SZUKSPONTSZAM points (5 here) of the 6 its sheet can give:
//   position 1: question 1001, 3 points, answers in slots 1-3 with keys 30, 20, 10; slot 2 correct
//   position 2: question 1002, 2 points, answers 40, 41, 42, 43; slots 1 and 3 correct
//   position 3: question 1003, 1 point,  answers 50, 51, 52;     slot 1 correct
// Questions 1001 and 1002 belong to group 100, question 1003 to group 101.
// Also the expected text of a dialog made of message-table entries.
#include "support/TestSupport.h"

#include "data/KonstansUnit.h"

#include <QSqlQuery>
#include <QtTest>

namespace fixture {

inline double eljaras(const QString &nev, const QVariantList &be, const char *kimenet = "SIKER")
{
    QSqlQuery q = DM->EljarasFuttat(nev, be);
    const double v = q.value(kimenet).toDouble();
    q.finish();
    return v;
}

// Stores the bank; false when a procedure refuses a record.
inline bool bank()
{
    const QVariant n;
    bool ok = eljaras("P_UJ_SZUKITETT_KERDESBANKOK", {7, 1, "Próba bank", "", "", "", 5, 30, "1", "$00C8F0F0", ""}) == 1
              && eljaras("P_UJ_KEPESITESEK", {2, "Járművezetés"}) == 1
              && eljaras("P_UJ_KATEGORIAK", {3, 2, "B kategória"}) == 1
              && eljaras("P_UJ_VIZSGATARGYAK", {10, 7, 3, "Közlekedési ismeretek", "KRE", 3, 30, 6, 5, "", "", "",
                                                480, 1, 1}) == 1
              && eljaras("P_UJ_KERDESCSOPORTOK", {100, 10, "Elsőbbség", 1, 2, 5}) == 1
              && eljaras("P_UJ_KERDESCSOPORTOK", {101, 10, "Táblák", 3, 3, 1}) == 1;
    struct K { int krd, krc, pont; QList<int> valaszok; QList<int> helyesek; };
    const QList<K> kerdesek = {{1001, 100, 3, {30, 20, 10}, {20}},
                               {1002, 100, 2, {40, 41, 42, 43}, {40, 42}},
                               {1003, 101, 1, {50, 51, 52}, {50}}};
    for (const K &k : kerdesek) {
        ok = ok && eljaras("P_UJ_KERDESEK", {k.krd, k.krc, n, 1, k.valaszok.size(), QString("Kérdés %1").arg(k.krd),
                                             "N", 0, k.pont, 0, 30, "", 1}) == 1;
        for (int v : k.valaszok)
            ok = ok && eljaras("P_UJ_VALASZOK", {v, k.krd, QString("Válasz %1").arg(v),
                                                 k.helyesek.contains(v) ? "I" : "N", k.helyesek.contains(v) ? 1 : 0}) == 1;
    }
    return ok;
}

struct Naplo {
    int vfej = 0;
    int ktl = 0;
    QList<int> tetelek;   // item keys in sheet order
};

// The rows of the sheet: question key and its answer keys by slot (0: empty slot).
inline QList<QList<int>> lapSorok(int krc)
{
    const QList<QList<int>> osszes = {{1001, 30, 20, 10}, {1002, 40, 41, 42, 43}, {1003, 50, 51, 52}};
    if (krc == 100)
        return osszes.mid(0, 2);
    if (krc == 101)
        return osszes.mid(2, 1);
    return osszes;
}

inline int legnagyobb(TestWorld &w, const QString &sql, const QVariantList &b = {})
{
    return w.scalar(sql, b).toInt();
}

// A header for a candidate (subject run when krc is 0) with its sheet filled and its items created.
inline Naplo naplo(TestWorld &w, int krc = 0, const QString &mod = "V", int vzs = 1)
{
    Naplo n;
    if (!DM->UjVizsganaplofej(1, vzs, 10, krc, 0, mod, "N", false))
        return n;
    n.vfej = legnagyobb(w, "SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK");
    n.ktl = legnagyobb(w, "SELECT VFEJ_KTL_PK_FK FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej});
    int hely = 1;
    for (const QList<int> &sor : lapSorok(krc)) {
        QVariantList v;
        for (int i = 1; i <= 5; ++i)
            v << (i < sor.size() ? QVariant(sor[i]) : QVariant());
        if (!DM->UjKvazitesztlapKerdes(n.ktl, sor[0], hely++, v[0], v[1], v[2], v[3], v[4]))
            return Naplo{};
    }
    if (!DM->UjVizsganaplotetelek(n.vfej))
        return Naplo{};
    QSqlQuery q(DM->ZorvaDatabase());
    q.prepare("SELECT VNT_PK FROM VIZSGANAPLOTETELEK JOIN KVAZITESZTLAP_KERDESEK ON KTK_PK = VNT_KTK_PK_FK "
              "WHERE VNT_VFEJ_PK_FK = ? ORDER BY KTK_KERDES_SORSZAMA");
    q.addBindValue(n.vfej);
    if (q.exec())
        while (q.next())
            n.tetelek << q.value(0).toInt();
    return n;
}

// Answers an item as a question screen does: start, each mark with the seconds used so far, the end.
inline bool valaszol(int vnt, const QList<int> &jelolesek, bool vegleges = true)
{
    bool ok = DM->KerdesKezd(vnt);
    int mp = 0;
    for (int j : jelolesek)
        ok = ok && DM->ModositVizsganaplotetel(vnt, mp += 2, j);
    if (vegleges)
        ok = ok && DM->KerdesBefejez(vnt);
    return ok && DM->ModositVizsganaplotetel(vnt, mp, 0);
}

inline QString szoveg(TestWorld &w, const QString &sql, const QVariantList &b = {})
{
    return w.scalar(sql, b).toString().trimmed();
}

// The dialog text that message-table entries make, written as "5+7": each number stands for its
// entry's text, any other part (such as " - ") for itself; "" is no text.
inline QString uzenet(const QString &bejegyzesek)
{
    QString s;
    for (const QString &resz : bejegyzesek.split('+', Qt::SkipEmptyParts)) {
        bool szam = false;
        const int n = resz.toInt(&szam);
        s += szam ? Konstansok->Szoveg(n) : resz;
    }
    return s;
}

} // namespace fixture
