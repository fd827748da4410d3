#pragma once
// A log header with a finished result, written by SQL into a fresh database, for the evaluation
// sheet and legend tests: one item per letter of a pattern, in sheet order.
//   'h' right: answer 1 marked, full points      'x' wrong: answer 2 marked, no points
//   'n' unanswered: nothing marked, no points    'u' unanswered but full points (a 0-point question)
#include "EngineFixtures.h"
#include "tst_vizsgaform_fixture.h"

#include "engine/Ertekeles.h"

struct EvalFixture {
    explicit EvalFixture(TestWorld &w) : w(w), f(w) {}
    TestWorld &w;
    RunFixture f;
    int vfej = 0;
    QList<int> ktk;   // sheet question keys in sheet order
    QList<int> vnt;   // item keys in sheet order
    QList<int> krd;   // question keys in sheet order

    bool bank() { return f.alapBank(); }

    // A header over one new question per letter; questions start at krd0 and answers at 10 * krd.
    bool header(const QString &minta, int krc = 0, const QString &mod = "V", int krd0 = 500, int frm = 1)
    {
        const int ktl = f.tesztlap(10);
        vfej = f.fej(1, ktl, krc, mod);
        if (!vfej)
            return false;
        for (int i = 0; i < minta.size(); ++i) {
            const QChar c = minta.at(i);
            const int k = krd0 + i;
            const int maxpont = c == QLatin1Char('u') ? 0 : 1;
            bool ok = f.kerdes(k, 100, frm, 30, maxpont, QStringLiteral("Kérdés %1").arg(i + 1));
            QList<int> vals;
            for (int v = 0; v < 3; ++v) {
                ok = ok && f.valasz(k * 10 + v, k, QStringLiteral("Válasz %1/%2").arg(i + 1).arg(v + 1), v == 0);
                vals << k * 10 + v;
            }
            const int t = ok ? f.lapSor(ktl, k, i + 1, vals) : 0;
            const QString jel = c == QLatin1Char('h') ? "INNNN" : c == QLatin1Char('x') ? "NINNN" : "NNNNN";
            const int n = t ? f.tetel(vfej, t, 10, jel) : 0;
            const int pont = c == QLatin1Char('h') ? 1 : 0;
            if (!n || !f.sql("UPDATE VIZSGANAPLOTETELEK SET VNT_KAPOTT_PONT = ?, VNT_VEGLEGES = 'I' WHERE VNT_PK = ?",
                             {pont, n}))
                return false;
            ktk << t;
            vnt << n;
            krd << k;
        }
        return true;
    }

    // The header's result as the database computed it, and the subject's reachable points.
    bool result(bool megfelelt, QVariant osszpont, QVariant maxpont)
    {
        return f.sql("UPDATE VIZSGANAPLOFEJEK SET VFEJ_MEGFELELTE = ?, VFEJ_V_OSSZPONTSZAM = ? WHERE VFEJ_PK = ?",
                     {megfelelt ? "I" : "N", osszpont, vfej})
               && f.sql("UPDATE VIZSGATARGYAK SET VIZ_MAXPONTSZAM = ? WHERE VIZ_PK = 10", {maxpont});
    }

    // Everything the run records, as one text: a change anywhere shows as a different text.
    QString recorded()
    {
        QStringList sorok;
        QSqlQuery q(w.dm->ZorvaDatabase());
        q.exec("SELECT VNT_PK, VNT_KERDESKEZDETE, VNT_KERDESVEGE, VNT_FELHASZNALT_IDO, VNT_IDO_ALAP, VNT_VALASZ1, "
               "VNT_VALASZ2, VNT_VALASZ3, VNT_VALASZ4, VNT_VALASZ5, VNT_KAPOTT_PONT, VNT_VEGLEGES "
               "FROM VIZSGANAPLOTETELEK ORDER BY VNT_PK");
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < 12; ++i)
                s << q.value(i).toString();
            sorok << s.join('|');
        }
        q.finish();
        QSqlQuery h(w.dm->ZorvaDatabase());
        h.exec("SELECT VFEJ_PK, VFEJ_VIZSGAELEJE, VFEJ_VIZSGAVEGE, VFEJ_V_OSSZPONTSZAM, VFEJ_MEGFELELTE, VFEJ_R_ESEMENYEK, "
               "VFEJ_AKTIV FROM VIZSGANAPLOFEJEK ORDER BY VFEJ_PK");
        while (h.next()) {
            QStringList s;
            for (int i = 0; i < 7; ++i)
                s << h.value(i).toString();
            sorok << s.join('|');
        }
        h.finish();
        for (const char *tabla : {"VIZSGANAPLOTETELEK", "VIZSGANAPLOFEJEK", "VIZSGAZOK"})
            sorok << QStringLiteral("%1:%2").arg(tabla).arg(
                w.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt());
        return sorok.join('\n');
    }
};
