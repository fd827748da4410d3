// The result-sheet browser: which runs it lists and what their calculated cells show, the order
// list, refresh on runs of one candidate, delete with its confirmation, the row commands following
// the list, the review with its lasting colour scheme, the hidden result-file export, and the
// main-window command that opens it.
#include "database/NaploFixture.h"
#include "support/TestSupport.h"

#include "admin/EredmenylapTallozo.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/leadin/Hatter.h"
#include "engine/run/PracticeScreens.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "shell/Main.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyle>

class TestEredmenylapTallozo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;

    void sor(const QString &sql) { QVERIFY_EXEC(*w, sql); }

    // A finished run of candidate 1 (a subject run when krc is 0) that ended at the given time; the
    // first question answered rightly (3 points).
    int futas(int krc, const QString &vege)
    {
        const fixture::Naplo n = fixture::naplo(*w, krc);
        if (!n.vfej || !DM->VizsganaplofejKezdete(n.vfej) || !fixture::valaszol(n.tetelek[0], {2})
            || !DM->VizsganaplofejVege(n.vfej))
            return 0;
        w->exec(QString("UPDATE VIZSGANAPLOFEJEK SET VFEJ_VIZSGAVEGE = '%1' WHERE VFEJ_PK = %2").arg(vege).arg(n.vfej));
        return n.vfej;
    }
    static QList<int> futasok(const TfrmEredmenylapTallozo &frm)
    {
        QList<int> l;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            l << frm.Query1->value(i, "VFEJ_PK").toInt();
        return l;
    }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        QVERIFY(fixture::bank());
        SzinBeall = new TSzinBeallitas(3, 0x00FFFFFF);
    }
    void cleanup()
    {
        SetModalFuttato({});
        PracticeScreens::instance() = PracticeScreens::alap();
        releaseDeferred();
        delete SzinBeall;
        SzinBeall = nullptr;
        w.reset();
        TApplication::resetTerminating();
    }

    // A run is listed once it has an end time and log items; newest first. A subject run shows its
    // pass flag and the subject's required points, a question-group run neither. The points are the
    // sums over the run's items.
    void listsFinishedRunsWithTheirCells()
    {
        const int targy = futas(0, "2024-03-01 10:00:00");
        const int csoport = futas(100, "2024-03-02 10:00:00");
        const fixture::Naplo nyitott = fixture::naplo(*w);
        QVERIFY(DM->VizsganaplofejKezdete(nyitott.vfej));
        QVERIFY(DM->UjVizsganaplofej(1, 1, 10, 0, 0, "V", "N", false));   // no items
        const int uresFej = w->scalar("SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK").toInt();
        QVERIFY(DM->VizsganaplofejKezdete(uresFej) && DM->VizsganaplofejVege(uresFej));

        TfrmEredmenylapTallozo frm;
        QCOMPARE(futasok(frm), (QList<int>{csoport, targy}));
        const QString megfelelt = fixture::szoveg(*w, "SELECT VFEJ_MEGFELELTE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {targy});
        QVERIFY(megfelelt == "I" || megfelelt == "N");
        struct Cella { int sor; const char *mezo; QString vart; };
        const QList<Cella> cellak = {
            {1, "MEGFELELTJEL", megfelelt}, {1, "SZUKSEGESPONT", "5"}, {1, "MAXPONT", "6"}, {1, "KAPOTTPONT", "3"},
            {1, "VZS_NEV", "Gyakorló"}, {1, "VIZ_NEV", "Közlekedési ismeretek"}, {1, "KRC_NEV", ""},
            {0, "MEGFELELTJEL", ""}, {0, "SZUKSEGESPONT", ""}, {0, "MAXPONT", "5"}, {0, "KAPOTTPONT", "3"},
            {0, "KRC_NEV", "Elsőbbség"}};
        for (const Cella &c : cellak)
            QVERIFY2(frm.Query1->displayText(c.sor, frm.Query1->fieldIndex(c.mezo)) == c.vart,
                     qPrintable(QString("%1 of row %2").arg(c.mezo).arg(c.sor)));
        QCOMPARE(frm.Query1->sql().size(), 13);

        QStringList rend;
        for (int i = 0; i < frm.cbSorrend->count(); ++i)
            rend << frm.cbSorrend->itemText(i);
        QCOMPARE(rend, (QStringList{"Név", "Megfelelt-e", "Kategória", "Vizsgatárgy", "Kérdéscsoport",
                                    "Gyakorlás kezdete", "Gyakorlás vége"}));
        // The newest-first line is replaced: the chosen column runs ascending.
        frm.cbSorrend->setCurrentIndex(rend.indexOf("Gyakorlás vége"));
        frm.cbSorrendChange();
        QCOMPARE(futasok(frm), (QList<int>{targy, csoport}));
        QCOMPARE(frm.Query1->sql().size(), 13);
    }

    // Runs of one candidate share the first field; refresh keeps the run that was current, and
    // falls back to the last row when that run is gone.
    void refreshKeepsTheRunOfOneCandidate()
    {
        const int a = futas(0, "2024-03-03 10:00:00");
        const int b = futas(0, "2024-03-02 10:00:00");
        const int c = futas(0, "2024-03-01 10:00:00");
        TfrmEredmenylapTallozo frm;
        QCOMPARE(futasok(frm), (QList<int>{a, b, c}));
        frm.Query1->setCurrentRow(1);
        frm.btFrissitClick();
        QCOMPARE(frm.Query1->value("VFEJ_PK").toInt(), b);
        QVERIFY(DM->TorolVfejFizikailag(b));
        frm.btFrissitClick();
        QCOMPARE(frm.Query1->value("VFEJ_PK").toInt(), c);
        QCOMPARE(frm.Query1->currentRow(), 1);
    }

    // "Igen" deletes the current run and refreshes; any other answer changes nothing and does not
    // refresh; a run already gone is reported and the list refreshed.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("valasz");
        QTest::addColumn<bool>("maraMar");    // the run was deleted behind the list
        QTest::addColumn<int>("sorok");       // rows listed afterwards
        QTest::addColumn<QList<int>>("uzenetek");
        QTest::newRow("Igen") << 1 << false << 2 << QList<int>{59};
        QTest::newRow("Nem") << 2 << false << 2 << QList<int>{59};
        QTest::newRow("already deleted") << 1 << true << 2 << QList<int>{59, 56};
    }
    void deleteAsksFirst()
    {
        QFETCH(int, valasz);
        QFETCH(bool, maraMar);
        QFETCH(int, sorok);
        QFETCH(QList<int>, uzenetek);
        const int a = futas(0, "2024-03-03 10:00:00");
        const int b = futas(0, "2024-03-02 10:00:00");
        TfrmEredmenylapTallozo frm;
        frm.Query1->setCurrentRow(0);
        // A run finished meanwhile shows only after a refresh.
        const int uj = futas(0, "2024-03-01 10:00:00");
        if (maraMar)
            QVERIFY(DM->TorolVfejFizikailag(a));
        w->dialogs.clear();
        w->dialogs.answers = {valasz};
        frm.bbtnTorles->click();

        QStringList vart;
        for (int n : uzenetek)
            vart << Konstansok->Szoveg(n);
        QCOMPARE(w->dialogs.texts(), vart);
        QCOMPARE(frm.Query1->rowCount(), sorok);
        QCOMPARE(w->scalar("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {a}).toInt(), valasz == 1 ? 0 : 1);
        if (valasz == 1) {
            QCOMPARE(futasok(frm), (QList<int>{b, uj}));
            QCOMPARE(frm.Query1->value("VFEJ_PK").toInt(), uj);   // the last row
        } else {
            QCOMPARE(futasok(frm), (QList<int>{a, b}));
        }
    }

    // Every shown title is whole: its section holds the title and the header's margins in the
    // header's font. A column whose title fits keeps its layout width.
    void titlesShowWhole()
    {
        TfrmEredmenylapTallozo frm;
        const QHeaderView *h = frm.DBGrid1->horizontalHeader();
        const int margo = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        QStringList cimek;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const QString cim = frm.DataSource1->columnTitle(i);
            cimek << cim;
            QVERIFY2(h->sectionSize(i) >= h->fontMetrics().horizontalAdvance(cim) + margo, qPrintable(cim));
        }
        QVERIFY(cimek.contains("Max. pontsz.") && cimek.contains("Szüks. pontsz."));
        QCOMPARE(h->sectionSize(1), 195);
        QCOMPARE(h->sectionSize(7), 174);
    }

    // The row commands are usable exactly while the list has a current row.
    void rowCommandsFollowTheList()
    {
        {
            TfrmEredmenylapTallozo frm;
            QVERIFY(!frm.bbtnTorles->isEnabled() && !frm.btMegnez->isEnabled());
        }
        futas(0, "2024-03-03 10:00:00");
        TfrmEredmenylapTallozo frm;
        QVERIFY(frm.bbtnTorles->isEnabled() && frm.btMegnez->isEnabled());
        w->dialogs.answers = {1};
        frm.bbtnTorlesClick();
        QCOMPARE(frm.Query1->rowCount(), 0);
        QVERIFY(!frm.bbtnTorles->isEnabled() && !frm.btMegnez->isEnabled());
        QVERIFY(frm.bbtnAdatAtadas->isHidden() && !frm.bbtnAdatAtadas->isEnabled());
        QVERIFY(frm.btRendben->isHidden() && !frm.btRendben->isDefault());
        QCOMPARE(frm.btMegsem->text(), QStringLiteral("Kilépés"));
    }

    // "Visszanéz" opens the current run's evaluation sheet with 480 seconds; from then on the
    // program's colour scheme is scheme 1 on the default background, also for screens created
    // later. The list is not refreshed.
    void reviewReplacesTheColourScheme()
    {
        const int a = futas(0, "2024-03-03 10:00:00");
        const int b = futas(100, "2024-03-02 10:00:00");
        QList<QPair<int, int>> lapok;
        PracticeScreens::instance().Ertekeles = [&](int vfej, int mp) { lapok.append({vfej, mp}); };
        TfrmEredmenylapTallozo frm;
        frm.Query1->setCurrentRow(1);
        futas(0, "2024-03-01 10:00:00");
        frm.btMegnez->click();
        QCOMPARE(lapok, (QList<QPair<int, int>>{{b, 480}}));
        QCOMPARE(int(SzinBeall->Sema()), 1);
        QCOMPARE(SzinBeall->HatterSzin(), quint32(0x00C8F0F0));
        QCOMPARE(frm.Query1->rowCount(), 2);
        TfrmHatter hatter;
        QCOMPARE(hatter.palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xC8));
        Q_UNUSED(a);
    }

    // The hidden export: the interface name must be known, the chosen name must be eight or seven
    // characters with a four-character extension, and the file goes where the user chose, for the
    // candidates of the chosen name. Every ending refreshes the list.
    void exportChecksTheName_data()
    {
        QTest::addColumn<QString>("ifajl");      // VZS_IFAJLNEV of the candidate
        QTest::addColumn<QString>("valasztott"); // file name chosen in the dialog; empty: cancelled
        QTest::addColumn<QString>("uzenet");     // entries, "r" for a carriage return
        QTest::addColumn<QByteArray>("tartalom"); // written file, empty: none
        QTest::newRow("no interface name") << "" << "-" << "101+r+r+105" << QByteArray();
        QTest::newRow("interface name of blanks") << "   " << "-" << "101+r+r+105" << QByteArray();
        QTest::newRow("cancelled") << "GYAK0001" << "" << "101+20" << QByteArray();
        QTest::newRow("twelve characters") << "GYAK0001" << "GYAK0001.Txe" << "100"
                                           << QByteArray("GYAK18991230000001\r\n");
        QTest::newRow("eleven characters: another interface file") << "GYAK0001" << "GYAK001.txe" << "100"
                                                                    << QByteArray("GYAK18991230000000\r\n");
        QTest::newRow("thirteen characters") << "GYAK0001" << "GYAK00012.txe" << "101+r+r+102" << QByteArray();
        QTest::newRow("ten characters") << "GYAK0001" << "GYAK00.txe" << "101+r+r+102" << QByteArray();
    }
    void exportChecksTheName()
    {
        QFETCH(QString, ifajl);
        QFETCH(QString, valasztott);
        QFETCH(QString, uzenet);
        QFETCH(QByteArray, tartalom);
        sor(QString("UPDATE VIZSGAZOK SET VZS_IFAJLNEV = %1 WHERE VZS_PK = 1")
                .arg(ifajl.isEmpty() ? "NULL" : "'" + ifajl + "'"));
        futas(0, "2024-03-03 10:00:00");
        TfrmEredmenylapTallozo frm;
        const QString mappa = w->db.dir() + "/valasztott";
        QVERIFY(QDir().mkpath(mappa));
        QStringList kerdezett;
        frm.MentesValaszto = [&](QWidget *, const QString &javasolt, const QString &kezdo) {
            kerdezett << javasolt << kezdo;
            return valasztott.isEmpty() ? QString() : mappa + "/" + valasztott;
        };
        futas(0, "2024-03-01 10:00:00");
        frm.bbtnAdatAtadasClick();

        QCOMPARE(w->dialogs.texts(), QStringList{fixture::uzenet(QString(uzenet).replace("r", "\r"))});
        QStringList vartKerdes;
        if (!ifajl.trimmed().isEmpty())
            vartKerdes << ifajl << QCoreApplication::applicationDirPath();
        QCOMPARE(kerdezett, vartKerdes);
        QCOMPARE(frm.Query1->rowCount(), 2);
        const QStringList irt = QDir(mappa).entryList(QDir::Files);
        if (tartalom.isEmpty()) {
            QVERIFY(irt.isEmpty());
        } else {
            const QStringList egyetlen{valasztott};
            QCOMPARE(irt, egyetlen);
            QFile f(mappa + "/" + valasztott);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().startsWith(tartalom));
            QVERIFY(!QFile::exists(QDir::currentPath() + "/" + valasztott));
        }
    }

    // The menu command opens the list with its caption, modally, and releases it.
    void openedFromTheMenu()
    {
        auto *fo = new TfrmMain;
        QString cim;
        bool modalis = false;
        SetModalFuttato([&](QDialog &d) {
            modalis = qobject_cast<TfrmEredmenylapTallozo *>(&d) == frmEredmenylapTallozo;
            cim = d.windowTitle();
            return int(QDialog::Rejected);
        });
        fo->Vizsgajegyzokonyveredmenylapnyomtatasa->trigger();
        QVERIFY(modalis);
        QCOMPARE(cim, QStringLiteral("Egyéni pelvanos --- Eredménylapok megtekintése"));
        releaseDeferred();
        QVERIFY(!frmEredmenylapTallozo);
        delete fo;
    }
};

QTEST_MAIN(TestEredmenylapTallozo)
#include "tst_eredmenylap_tallozo.moc"
