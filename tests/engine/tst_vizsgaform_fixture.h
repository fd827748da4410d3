#pragma once
// Shared by the run tests: a small question bank and run log written straight into a fresh
// database by SQL, a recorder of the information screens, and a scripted question showing.
#include "support/TestSupport.h"

#include "data/AdatModul.h"
#include "engine/PracticeScreens.h"
#include "engine/VizsgaFolyamat.h"

#include <QSqlQuery>
#include <QtTest>
#include <utility>

class RunFixture {
public:
    explicit RunFixture(TestWorld &world) : w(world) {}
    TestWorld &w;

    bool sql(const QString &text, const QVariantList &binds = {})
    {
        QSqlQuery q(w.dm->ZorvaDatabase());
        if (!q.prepare(text)) {
            qWarning() << "prepare failed:" << text << q.lastError().text();
            return false;
        }
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec()) {
            qWarning() << "SQL failed:" << text << q.lastError().text();
            return false;
        }
        return true;
    }
    int gen(const char *generator)
    {
        return w.scalar(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(QLatin1String(generator))).toInt();
    }
    QVariant ertek(const QString &text, const QVariantList &binds = {}) { return w.scalar(text, binds); }
    QString szoveg(const QString &text, const QVariantList &binds = {}) { return ertek(text, binds).toString().trimmed(); }

    // ---- Bank ------------------------------------------------------------------------------------
    bool kategoria(int kat, const QString &nev)
    {
        return sql("INSERT INTO KATEGORIAK (KAT_PK, KAT_NEV) VALUES (?, ?)", {kat, nev});
    }
    bool targy(int viz, int kat, const QString &nev, QVariant nezheto = 300, int szuksPont = 0, int kerdesekSzama = 3)
    {
        return sql("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_HIBASVISSZANEZHETOE, "
                   "VIZ_SZUKSPONTSZAM, VIZ_KERDESEKSZAMA, VIZ_MAXPONTSZAM) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {viz, kat, nev, nezheto, szuksPont, kerdesekSzama, kerdesekSzama});
    }
    bool csoport(int krc, int viz, const QString &nev, int eleje = 1, int vege = 3)
    {
        return sql("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE, "
                   "KRC_PONTSZAM) VALUES (?, ?, ?, ?, ?, 0)",
                   {krc, viz, nev, eleje, vege});
    }
    bool magyarazat(int mgy, const QString &s1, const QString &s2)
    {
        return sql("INSERT INTO MAGYARAZATOK (MGY_PK, MGY_SZOVEG1, MGY_SZOVEG2) VALUES (?, ?, ?)", {mgy, s1, s2});
    }
    bool kerdes(int krd, int krc, int frm, int idokorlat, int maxpont, const QString &szoveg, QVariant mgy = {})
    {
        return sql("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_MGY_PK_FK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, "
                   "KRD_SZOVEG, KRD_PERMUTALHATO_E, KRD_MAXPONT, KRD_MINPONT, KRD_IDOKORLAT, KRD_GYAKORISAG) "
                   "VALUES (?, ?, ?, 1, ?, ?, 'N', ?, 0, ?, 1)",
                   {krd, krc, mgy, frm, szoveg, maxpont, idokorlat});
    }
    bool valasz(int val, int krd, const QString &szoveg, bool helyes)
    {
        return sql("INSERT INTO VALASZOK (VAL_PK, VAL_KRD_PK_FK, VAL_SZOVEG, VAL_HELYESE, VAL_PONTOT_ER) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {val, krd, szoveg, helyes ? "I" : "N", helyes ? 1 : 0});
    }
    bool csatolas(int csa, int krd, const QByteArray &adat)
    {
        return sql("INSERT INTO CSATOLASOK (CSA_PK, CSA_KRD_PK_FK, CSA_ADAT) VALUES (?, ?, ?)", {csa, krd, adat});
    }

    // ---- Sheets, headers, items ------------------------------------------------------------------
    int tesztlap(int viz)
    {
        const int ktl = gen("G_KVAZITESZTLAPOK");
        return sql("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK) VALUES (?, ?)", {ktl, viz}) ? ktl : 0;
    }
    // A sheet row; slots in display order (up to five answer keys).
    int lapSor(int ktl, int krd, int hely, const QList<int> &valaszok)
    {
        const int ktk = gen("G_KVAZITESZTLAP_KERDESEK");
        QVariantList b{ktk, ktl, krd, hely};
        for (int i = 0; i < 5; ++i)
            b << (i < valaszok.size() ? QVariant(valaszok[i]) : QVariant());
        return sql("INSERT INTO KVAZITESZTLAP_KERDESEK (KTK_PK, KTK_KTL_PK_FK, KTK_KRD_PK_FK, KTK_KERDES_SORSZAMA, "
                   "KTK_VALASZ1_PK_FK, KTK_VALASZ2_PK_FK, KTK_VALASZ3_PK_FK, KTK_VALASZ4_PK_FK, KTK_VALASZ5_PK_FK) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   b)
                   ? ktk
                   : 0;
    }
    int fej(int vzs, int ktl, int krc = 0, const QString &mod = "V", const QString &hang = "I")
    {
        const int vfej = gen("G_VIZSGANAPLOFEJEK");
        return sql("INSERT INTO VIZSGANAPLOFEJEK (VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KTL_PK_FK, VFEJ_KRC_PK_FK, "
                   "VFEJ_GY_FUTASMODJA, VFEJ_GY_HANG_HALLHATOE) VALUES (?, ?, ?, ?, ?, ?)",
                   {vfej, vzs, ktl, krc, mod, hang})
                   ? vfej
                   : 0;
    }
    int tetel(int vfej, int ktk, QVariant felhasznalt = {}, const QString &jelolesek = "NNNNN")
    {
        const int vnt = gen("G_VIZSGANAPLOTETELEK");
        QVariantList b{vnt, vfej, ktk, felhasznalt};
        for (int i = 0; i < 5; ++i)
            b << QString(jelolesek.at(i));
        return sql("INSERT INTO VIZSGANAPLOTETELEK (VNT_PK, VNT_VFEJ_PK_FK, VNT_KTK_PK_FK, VNT_FELHASZNALT_IDO, "
                   "VNT_VALASZ1, VNT_VALASZ2, VNT_VALASZ3, VNT_VALASZ4, VNT_VALASZ5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   b)
                   ? vnt
                   : 0;
    }
    bool vegleges(int vnt) { return sql("UPDATE VIZSGANAPLOTETELEK SET VNT_VEGLEGES = 'I' WHERE VNT_PK = ?", {vnt}); }
    bool kezdve(int vnt)
    {
        return sql("UPDATE VIZSGANAPLOTETELEK SET VNT_KERDESKEZDETE = CURRENT_TIMESTAMP WHERE VNT_PK = ?", {vnt});
    }
    bool jelol(int vnt, int slot)
    {
        return sql(QStringLiteral("UPDATE VIZSGANAPLOTETELEK SET VNT_VALASZ%1 = 'I' WHERE VNT_PK = ?").arg(slot), {vnt});
    }

    // ---- Candidate and machine ---------------------------------------------------------------------
    bool allapot(int vzs, int all) { return sql("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK = ? WHERE VZS_PK = ?", {all, vzs}); }
    int allapota(int vzs) { return ertek("SELECT VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK = ?", {vzs}).toInt(); }
    // Machine 1 carries the given name; the candidate (0: none) is attached to it.
    bool gep(const QString &nev, int vzs)
    {
        DM->SetGepNev(nev);
        return sql("UPDATE GEPEK SET GEP_NEV = ?, GEP_VZS_PK_FK = ?, GEP_AKTIV = 'I' WHERE GEP_PK = 1",
                   {nev, vzs > 0 ? QVariant(vzs) : QVariant()});
    }
    // Candidate 1 on machine "teszt-gep", in the given state.
    bool gepen(int all) { return gep("teszt-gep", 1) && allapot(1, all); }
    // Candidate 1 is the current candidate and runs (state 7).
    bool futo()
    {
        DM->SetAktVizsgazo(1);
        return allapot(1, 7);
    }

    // A category, a subject with review time 300 and a group; the basis of most fixtures.
    bool alapBank()
    {
        return kategoria(1, "B kategória") && targy(10, 1, "Közlekedési ismeretek") && csoport(100, 10, "Elsőbbség");
    }
    // The basic bank with n simple questions 501, 502, ... whose answers start at 31, 41, ...
    bool bankKerdesekkel(int n)
    {
        bool ok = alapBank();
        for (int k = 0; k < n; ++k)
            ok = ok && egyszeruKerdes(501 + k, 31 + 10 * k);
        return ok;
    }
    // A simple text question with answers val0, val0+1, ... (the first correct) in ascending slots.
    bool egyszeruKerdes(int krd, int val0, int valaszDb = 3, int idokorlat = 30)
    {
        bool ok = kerdes(krd, 100, 1, idokorlat, 1, QStringLiteral("Kérdés %1").arg(krd));
        for (int i = 0; i < valaszDb; ++i)
            ok = ok && valasz(val0 + i, krd, QStringLiteral("Válasz %1").arg(val0 + i), i == 0);
        return ok;
    }
    // A header of candidate vzs over a fresh sheet of the given questions (positions 1, 2, ... in
    // order, each question's answers in key order), with its items; returns the items in sheet
    // order through tetelek.
    int fejTetelekkel(int vzs, const QList<int> &kerdesek, QList<int> *tetelek = nullptr, const QString &mod = "V",
                      int krc = 0)
    {
        return fejLapon(vzs, kerdesek, true, tetelek, mod, krc);
    }
    // Two open headers of candidate 1 on one question, the candidate running on the test machine:
    // what an interrupted practice leaves behind. Keys are 0 when a row could not be written.
    std::pair<int, int> ketNyitottFej()
    {
        if (!bankKerdesekkel(1))
            return {0, 0};
        const int elso = fejTetelekkel(1, {501});
        const int masodik = fejTetelekkel(1, {501});
        if (!gepen(7))
            return {0, 0};
        return {elso, masodik};
    }
    // The same header without items, as a header that never ran: the run creates them.
    int fejTetelekNelkul(int vzs, const QList<int> &kerdesek, int krc = 0)
    {
        return fejLapon(vzs, kerdesek, false, nullptr, "V", krc);
    }

private:
    // 0 when a row could not be written.
    int fejLapon(int vzs, const QList<int> &kerdesek, bool tetelekkel, QList<int> *tetelek, const QString &mod, int krc)
    {
        const int ktl = tesztlap(10);
        const int vfej = fej(vzs, ktl, krc, mod);
        int hely = 1;
        bool ok = vfej != 0;
        for (int krd : kerdesek) {
            QList<int> vals;
            QSqlQuery q(w.dm->ZorvaDatabase());
            q.prepare("SELECT VAL_PK FROM VALASZOK WHERE VAL_KRD_PK_FK = ? ORDER BY VAL_PK");
            q.addBindValue(krd);
            q.exec();
            while (q.next())
                vals << q.value(0).toInt();
            const int ktk = lapSor(ktl, krd, hely++, vals);
            ok = ok && ktk;
            if (!tetelekkel)
                continue;
            const int vnt = tetel(vfej, ktk);
            ok = ok && vnt;
            if (tetelek)
                *tetelek << vnt;
        }
        return ok ? vfej : 0;
    }
};

// Records the information screens the run shows, in order, as short texts ("guide", "open:7",
// "legend:7:300", ...); an optional action runs inside each.
struct ScreenRecorder {
    QStringList shown;
    std::function<void(const QString &)> during;
    PracticeScreens saved = PracticeScreens::instance();

    ScreenRecorder()
    {
        PracticeScreens &k = PracticeScreens::instance();
        k.HasznalatiUtmutato = [this] { note("guide"); };
        k.ProbaVizsgaNyitokep = [this] { note("trialopen"); };
        k.ProbaKerdes = [this] { note("trial1"); };
        k.ProbaKerdesKepes = [this] { note("trial2"); };
        k.VizsgaNyitokep = [this](int vfej) { note(QStringLiteral("open:%1").arg(vfej)); };
        k.VizsgaCiklus = [this] { note("notice"); };
        k.JelolesMagyarazat = [this](int vfej, int s) { note(QStringLiteral("legend:%1:%2").arg(vfej).arg(s)); };
        k.Ertekeles = [this](int vfej, int s) { note(QStringLiteral("eval:%1:%2").arg(vfej).arg(s)); };
        k.VizsgaZaroKep = [this] { note("closing"); };
    }
    ~ScreenRecorder() { PracticeScreens::instance() = saved; }
    void note(const QString &s)
    {
        shown << s;
        if (during)
            during(s);
    }
};

// Replaces the question showing for its lifetime: each showing records the question's start, as a
// screen does, then the script gets the record and the run process's current item and answers
// whether the code has a screen; the showings are recorded.
struct ScriptedQuestions {
    struct Showing {
        int kod;
        int vnt;
        int sorszam;
        bool review;
        TKerdesParameterek rec;
    };
    QList<Showing> showings;
    std::function<bool(const Showing &)> script;   // returns whether the code has a screen
    TVizsgaFolyamat *folyamat = nullptr;            // the run to ask for the current item (else the global)

    ScriptedQuestions()
    {
        TVizsgaFolyamat::setKerdesMutato([this](int kod, const TKerdesParameterek &rec) {
            TVizsgaFolyamat *f = folyamat ? folyamat : AktVizsgaFolyamat;
            Showing s{kod, f ? f->AktVntPk() : 0, rec.Sorszam, rec.Visszanezes, rec};
            showings << s;
            // A question screen records its start first (not in a review).
            if (!rec.Visszanezes && s.vnt)
                DM->KerdesKezd(s.vnt);
            return script ? script(s) : true;
        });
    }
    ~ScriptedQuestions() { TVizsgaFolyamat::setKerdesMutato({}); }
    // The positions shown, "r" marking a review.
    QStringList order() const
    {
        QStringList l;
        for (const Showing &s : showings)
            l << QString::number(s.sorszam) + (s.review ? "r" : "");
        return l;
    }
};
