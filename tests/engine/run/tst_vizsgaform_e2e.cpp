// One practice from start to end on a fresh database: the bank inserted by SQL, the practice started
// as the main window starts it (header, machine, attachment, sheet generation, state 7), the
// waiting screen's tick, the question screens driven through their own handlers with a scripted
// clock, and the information screens left with Esc. Afterwards every row the practice leaves is
// checked.
//
// Three text questions, 30 seconds each, one point each; the subject needs 2 points:
//   601: answers 61, 62, 63, 62 correct    -> marked correctly at 5 s
//   602: answers 71, 72, both correct      -> A at 3 s, skipped at 4 s; B at 2 s of its second showing
//   603: answers 81..84, 82 correct         -> left to time out
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "engine/leadin/AdatokEgyeztetese.h"
#include "engine/leadin/Hatter.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "engine/run/Kvazitesztlap.h"
#include "engine/leadin/VizsgaCiklus.h"
#include "engine/run/VizsgaForm.h"
#include "engine/screens/alapVizsga.h"
#include "platform/Clock.h"

#include <QKeyEvent>
#include <QTimer>
#include <QtTest>

namespace {
// The default services with every call logged and the pauses taken on the scripted clock.
class LoggedServices : public QuestionScreenServices {
public:
    explicit LoggedServices(ManualClock &c) : clock(c) {}
    ManualClock &clock;
    QStringList log;
    bool KerdesKezd(int v) override { log << QStringLiteral("Kezd(%1)").arg(v); return QuestionScreenServices::KerdesKezd(v); }
    bool ModositVizsganaplotetel(int v, int s, int a) override
    {
        log << QStringLiteral("Modosit(%1,%2,%3)").arg(v).arg(s).arg(a);
        return QuestionScreenServices::ModositVizsganaplotetel(v, s, a);
    }
    bool KerdesBefejez(int v) override { log << QStringLiteral("Befejez(%1)").arg(v); return QuestionScreenServices::KerdesBefejez(v); }
    void Szunet(QWidget *, int ms) override
    {
        log << QStringLiteral("Szunet(%1)").arg(ms);
        clock.advanceMs(ms);
    }
};

int jelolesIndex(const TfrmAlapVizsga &frm, const QString &betu)
{
    for (int i = 0; i < frm.ValaszPanelek.size(); ++i)
        if (frm.ValaszPanelek[i]->GetValasz() == betu)
            return i;
    return -1;
}
}

class TestVizsgaFormE2E : public QObject {
    Q_OBJECT

private slots:
    void onePracticeFromStartToEnd();

private:
    SchemeScope scheme;
};

void TestVizsgaFormE2E::onePracticeFromStartToEnd()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.kategoria(1, "B kategória"));
    QVERIFY(f.targy(10, 1, "Közlekedési ismeretek", 300, 2, 3));
    QVERIFY(f.csoport(100, 10, "Minden kérdés", 1, 3));
    QVERIFY(f.kerdes(601, 100, 1, 30, 1, "Első kérdés"));
    QVERIFY(f.valasz(61, 601, "Hatvanegy", false) && f.valasz(62, 601, "Hatvankettő", true)
            && f.valasz(63, 601, "Hatvanhárom", false));
    QVERIFY(f.kerdes(602, 100, 1, 30, 1, "Második kérdés"));
    QVERIFY(f.valasz(71, 602, "Hetvenegy", true) && f.valasz(72, 602, "Hetvenkettő", true));
    QVERIFY(f.kerdes(603, 100, 1, 30, 1, "Harmadik kérdés"));
    for (int v = 81; v <= 84; ++v)
        QVERIFY(f.valasz(v, 603, QStringLiteral("Nyolcvan %1").arg(v), v == 82));

    // The practice start of the main window.
    DM->SetAktFelhasznalo(1);
    DM->SetGepNev(QStringLiteral("e2e-gep"));
    QVERIFY(DM->UjVizsganaplofej(1, 1, 10, 0, 0, "V", "N", false));
    QVERIFY(DM->GepAktival(DM->GetGepNev()) > 0);
    QVERIFY(DM->VizsgazoGepKapcsol(1, 1, 1));
    QCOMPARE(f.allapota(1), 5);
    QVERIFY(VizsgazoKvazitesztlapGeneralas(1, 1));
    QVERIFY(DM->SetAllapotFut(1, 1));
    const int vfej = f.ertek("SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK").toInt();
    QCOMPARE(f.ertek("SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK JOIN VIZSGANAPLOFEJEK ON KTK_KTL_PK_FK = "
                     "VFEJ_KTL_PK_FK WHERE VFEJ_PK = ?", {vfej}).toInt(), 3);

    ManualClock clock;
    Clock::install(&clock);
    LoggedServices svc(clock);
    QuestionScreenServices::install(&svc);
    // The information screens are the program's own; the candidate leaves each with Esc as soon as
    // its modal loop runs. The second-pass notice is left to its own countdown instead.
    QStringList kepernyok;
    PracticeScreens mentett = PracticeScreens::instance();
    PracticeScreens::instance().VizsgaCiklus = [&] {
        TfrmVizsgaCiklus notice;
        notice.show();
        int tick = 0;
        while (notice.isVisible() && tick < 20) {
            notice.stopperTimer();
            ++tick;
        }
        kepernyok << QStringLiteral("TfrmVizsgaCiklus closed after %1 s").arg(tick);
    };
    QTimer jelolt;
    jelolt.setInterval(0);
    QObject::connect(&jelolt, &QTimer::timeout, [&] {
        auto *frm = qobject_cast<TfrmAlapFelvezeto *>(QApplication::activeModalWidget());
        if (!frm)
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *a = qobject_cast<TfrmAlapFelvezeto *>(t); a && a->Modalis() && a->isVisible() && a != frmVizsgaForm)
                    frm = a;
        if (!frm || frm == frmVizsgaForm || !frm->Modalis() || frm->BezarasKert())
            return;
        QString sor = QString::fromLatin1(frm->metaObject()->className()) + ": " + frm->windowTitle();
        if (frm == frmAdatokEgyeztetese)
            sor += " / " + frmAdatokEgyeztetese->lblVizsgatargyak->text();
        kepernyok << sor;
        QTest::keyClick(frm, Qt::Key_Escape);
    });

    // The candidate, question by question, through each screen's own handlers.
    QMap<int, int> masodikMutatas;   // question -> showings so far
    QMap<int, int> tetelek;          // question -> item
    setKepernyoMegjelenito([&](TfrmAlapVizsga &frm) {
        const TTetel &t = AktVizsgaFolyamat->Tetelek().at(AktVizsgaFolyamat->AktIndex());
        const int krd = t.KTK_KRD_PK_FK;
        tetelek[krd] = t.VNT_PK;
        const int mutatas = masodikMutatas[krd]++;
        frm.FormShow();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        switch (krd) {
        case 601:
            clock.advanceMs(5000);
            frm.ValaszPanelek[jelolesIndex(frm, "B")]->KepClick();
            break;
        case 602:
            if (mutatas == 0) {
                clock.advanceMs(3000);
                frm.ValaszPanelek[jelolesIndex(frm, "A")]->KepClick();
                clock.advanceMs(1000);
                frm.FormKeyDown(&esc);
            } else {
                clock.advanceMs(2000);
                frm.ValaszPanelek[jelolesIndex(frm, "B")]->KepClick();
            }
            break;
        case 603:
            clock.advanceMs(29000);
            frm.stopperTimer();
            clock.advanceMs(1000);
            frm.stopperTimer();
            break;
        }
        QVERIFY(frm.BezarasKert());
        frm.FormClose();
    });

    TfrmVizsgaForm wv;
    QSignalSpy bezarva(&wv, &QDialog::finished);
    wv.show();
    jelolt.start();
    wv.benezegetoTimer();
    jelolt.stop();
    PracticeScreens::instance() = mentett;
    setKepernyoMegjelenito({});
    QuestionScreenServices::install(nullptr);
    Clock::install(nullptr);

    // The screens, in order.
    QCOMPARE(kepernyok, QStringList({"TfrmAdatokEgyeztetese: Egyéni pelvanos --- Gyakorló adatainak egyeztetése / "
                                     "Közlekedési ismeretek - B kategória",
                                     "TfrmHasznalatiUtmutato: Egyéni pelvanos --- Használati útmutató",
                                     "TfrmProbaVizsgaNyitokep: Egyéni pelvanos --- Üdvözlés",
                                     "TfrmProbaKerdes: Egyéni pelvanos --- Programkezelési próba",
                                     "TfrmProbaKerdesKepes: Egyéni pelvanos --- Programkezelési próba",
                                     "TfrmVizsgaNyitokep: Egyéni pelvanos --- Üdvözlés",
                                     "TfrmVizsgaCiklus closed after 10 s",
                                     "TfrmJelolesMagyarazat: Egyéni pelvanos --- Értékelés - Jelölések magyrázata",
                                     "TfrmErtekeles: Egyéni pelvanos --- Gyakorláseredmények megtekintése",
                                     "TfrmVizsgaZaroKep: Egyéni pelvanos --- Gyakorlás befejezése"}));
    QCOMPARE(tetelek.size(), 3);
    const int a = tetelek[601], b = tetelek[602], c = tetelek[603];

    // What the screens recorded, in order within each showing (the sheet order is random).
    QStringList varhato_a = {QStringLiteral("Kezd(%1)").arg(a), QStringLiteral("Modosit(%1,5,2)").arg(a),
                             QStringLiteral("Befejez(%1)").arg(a), "Szunet(1000)", QStringLiteral("Modosit(%1,6,0)").arg(a)};
    QStringList varhato_b1 = {QStringLiteral("Kezd(%1)").arg(b), QStringLiteral("Modosit(%1,3,1)").arg(b),
                              QStringLiteral("Modosit(%1,4,0)").arg(b)};
    QStringList varhato_b2 = {QStringLiteral("Kezd(%1)").arg(b), QStringLiteral("Modosit(%1,2,2)").arg(b),
                              QStringLiteral("Befejez(%1)").arg(b), "Szunet(1000)", QStringLiteral("Modosit(%1,3,0)").arg(b)};
    QStringList varhato_c = {QStringLiteral("Kezd(%1)").arg(c), QStringLiteral("Befejez(%1)").arg(c),
                             QStringLiteral("Modosit(%1,30,0)").arg(c)};
    const QString naplo = svc.log.join(' ');
    for (const QStringList &resz : {varhato_a, varhato_b1, varhato_b2, varhato_c})
        QVERIFY2(naplo.contains(resz.join(' ')), qPrintable(naplo));
    QCOMPARE(svc.log.filter("Kezd(").size(), 4);
    QVERIFY2(naplo.indexOf(varhato_b2.join(' ')) > naplo.indexOf(varhato_c.join(' ')), "the skipped one comes last");

    // Every item: marks, seconds used over all showings, finality, points.
    struct Varhato { int vnt; const char *jelolesek; int mp; int pont; };
    for (const Varhato &v : {Varhato{a, "NINNN", 6, 1}, Varhato{b, "IINNN", 7, 1}, Varhato{c, "NNNNN", 30, 0}}) {
        QSqlQuery q(w.dm->ZorvaDatabase());
        QVERIFY_SQL(q, prepare("SELECT VNT_VALASZ1, VNT_VALASZ2, VNT_VALASZ3, VNT_VALASZ4, VNT_VALASZ5, "
                               "VNT_FELHASZNALT_IDO, VNT_VEGLEGES, VNT_KAPOTT_PONT, VNT_KERDESKEZDETE "
                               "FROM VIZSGANAPLOTETELEK WHERE VNT_PK = ?"));
        q.addBindValue(v.vnt);
        QVERIFY_SQL(q, exec());
        QVERIFY(q.next());
        QString jel;
        for (int i = 0; i < 5; ++i)
            jel += q.value(i).toString().trimmed();
        QCOMPARE(jel, QString(v.jelolesek));
        QCOMPARE(q.value(5).toInt(), v.mp);
        QCOMPARE(q.value(6).toString().trimmed(), QStringLiteral("I"));
        QCOMPARE(q.value(7).toInt(), v.pont);
        QVERIFY(!q.value(8).isNull());
    }

    // The header: start, end, total, pass.
    {
        QSqlQuery q(w.dm->ZorvaDatabase());
        QVERIFY_SQL(q, prepare("SELECT VFEJ_VIZSGAELEJE, VFEJ_VIZSGAVEGE, VFEJ_V_OSSZPONTSZAM, VFEJ_MEGFELELTE "
                               "FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?"));
        q.addBindValue(vfej);
        QVERIFY_SQL(q, exec());
        QVERIFY(q.next());
        QVERIFY(!q.value(0).isNull());
        QVERIFY(!q.value(1).isNull());
        QVERIFY(q.value(1).toDateTime() >= q.value(0).toDateTime());
        QCOMPARE(q.value(2).toInt(), 2);
        QCOMPARE(q.value(3).toString().trimmed(), QStringLiteral("I"));
    }
    QCOMPARE(f.ertek("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK").toInt(), 1);

    // The machine and the candidate are released, the waiting screen closed.
    QVERIFY(f.ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK = 1").isNull());
    QCOMPARE(f.szoveg("SELECT GEP_AKTIV FROM GEPEK WHERE GEP_PK = 1"), QStringLiteral("N"));
    QCOMPARE(f.allapota(1), 1);
    QCOMPARE(bezarva.count(), 1);
    QVERIFY(!frmHatter);
    QVERIFY(!AktVizsgaFolyamat);

    // The next practice can start on the same machine.
    QVERIFY(DM->GepAktival(DM->GetGepNev()) > 0);
    QVERIFY(DM->VizsgazoGepKapcsol(1, 1, 1));
    QCOMPARE(f.allapota(1), 5);
}

QTEST_MAIN(TestVizsgaFormE2E)
#include "tst_vizsgaform_e2e.moc"
