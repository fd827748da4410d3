// The users screen against the real user procedures: the own-row rules of "Jogok..." and
// "Engedélyez", the locked login of the account that the program start uses, the right of a new
// user, the order of the required-field messages, an update that sends the stored password back,
// releasing a stuck login, and every refusal that the screen can meet shown with its message while
// the users stay as they were.
#include "support/TestSupport.h"

#include "admin/FelhasznaloAdatlap.h"
#include "admin/JogosultsagokTallozo.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Modalis.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

class TestFelhasznaloAdatlap : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    QString valasztottJog;   // what the right chooser picks; empty: "&Mégsem"

    void sor(const QString &sql) { QVERIFY_EXEC(*w, sql); }
    QString szoveg(int n) { return Konstansok->Szoveg(n); }

    // Every user row as text, for "nothing changed".
    QStringList felhasznalok()
    {
        QStringList l;
        QSqlQuery q(w->dm->ZorvaDatabase());
        q.exec("SELECT FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV, FLH_BELEPVE FROM FELHASZNALOK "
               "ORDER BY FLH_PK");
        while (q.next()) {
            QStringList mezok;
            for (int i = 0; i < 7; ++i)
                mezok << q.value(i).toString().trimmed();
            l << mezok.join('|');
        }
        return l;
    }
    static void alljon(TfrmFelhasznaloAdatlap &frm, int flh) { QVERIFY(frm.Query1->gotoBookmark(flh)); }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        // The logged-in user 1 is marked logged in, as at every start.
        QCOMPARE(w->dm->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
        w->dm->SetAktFelhasznalo(1);
        sor("INSERT INTO FELHASZNALOK (FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV, FLH_BELEPVE, "
            "FLH_TILTOTT) VALUES (2, 2, 'bela', 'b-jelszo', 'Betekintő Béla', 'I', 'N', 'N')");
        sor("INSERT INTO FELHASZNALOK (FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV, FLH_BELEPVE, "
            "FLH_TILTOTT) VALUES (3, 4, 'anna', 'a-jelszo', 'Kiss Anna', 'I', 'I', 'N')");
        sor("INSERT INTO FELHASZNALOK (FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV, FLH_BELEPVE, "
            "FLH_TILTOTT) VALUES (4, 3, 'rezso', 'r', 'Régi Rezső', 'N', 'N', 'N')");
        sor("ALTER SEQUENCE G_FELHASZNALOK RESTART WITH 4");
        valasztottJog.clear();
        SetModalFuttato([this](QDialog &d) {
            auto &frm = static_cast<TfrmJogosultsagokTallozo &>(d);
            if (valasztottJog.isEmpty()) {
                frm.btMegsem->click();
            } else {
                frm.Query1->locate("JOG_NEV", valasztottJog);
                frm.btRendben->click();
            }
            return frm.result();
        });
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // Active users only, with their right's name; the hidden "Tiltott" column is not offered for
    // ordering, and the first order choice appends its line to the query, which has none.
    void listsActiveUsers()
    {
        TfrmFelhasznaloAdatlap frm;
        QStringList nevek;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            nevek << frm.Query1->value(i, "FLH_NEV").toString() + "/" + frm.Query1->value(i, "JOG_NEV").toString();
        // The query has no order until one is chosen: the engine may give the rows in any order.
        nevek.sort();
        QCOMPARE(nevek, (QStringList{"Betekintő Béla/Betekintő", "Kiss Anna/Adatrögzítő", "Rendszergazda/Rendszergazda"}));
        QCOMPARE(frm.Panel5->listSorrend, (QStringList{"FLH_PK", "FLH_NEV", "FLH_LOGIN", "JOG_NEV"}));
        frm.cbSorrend->setCurrentIndex(2);
        frm.cbSorrendChange();
        QCOMPARE(frm.Query1->sql(), TfrmFelhasznaloAdatlap::Query1SQL + QStringList{"order by FLH_LOGIN"});
        QCOMPARE(frm.Query1->value(0, "FLH_LOGIN").toString(), QStringLiteral("SYSDBA"));
    }

    // Nobody changes their own right or releases their own login; "Ú&j" on the own row still lets
    // a right be chosen. "Engedélyez" follows the row, not the editing mode.
    void ownRowRules_data()
    {
        QTest::addColumn<int>("flh");
        QTest::addColumn<QString>("muvelet");
        QTest::addColumn<bool>("jogok");
        QTest::addColumn<bool>("engedelyez");
        QTest::newRow("own row, browsing") << 1 << "browse" << false << false;
        QTest::newRow("own row, editing") << 1 << "edit" << false << false;
        QTest::newRow("own row, new record") << 1 << "new" << true << false;
        QTest::newRow("other user, browsing") << 2 << "browse" << false << false;
        QTest::newRow("other user, editing") << 2 << "edit" << true << false;
        QTest::newRow("stuck login, browsing") << 3 << "browse" << false << true;
        QTest::newRow("stuck login, editing") << 3 << "edit" << true << true;
    }
    void ownRowRules()
    {
        QFETCH(int, flh);
        QFETCH(QString, muvelet);
        QFETCH(bool, jogok);
        QFETCH(bool, engedelyez);
        TfrmFelhasznaloAdatlap frm;
        alljon(frm, flh);
        if (muvelet == "edit")
            frm.btSzerkeszt->click();
        else if (muvelet == "new")
            frm.btUj->click();
        QCOMPARE(frm.btJogosultsagok->isEnabled(), jogok);
        QCOMPARE(frm.btBeleptet->isEnabled(), engedelyez);
        QVERIFY(!frm.edtJogosultsag->isEnabled());
    }

    // A new user gets the right 3 unless another is chosen; a cancelled chooser changes nothing.
    void rightOfANewUser_data()
    {
        QTest::addColumn<QString>("valasztas");
        QTest::addColumn<int>("jog");
        QTest::addColumn<QString>("nev");   // shown while editing
        QTest::newRow("none chosen") << "-" << 3 << "";
        QTest::newRow("chosen") << "Adatrögzítő" << 4 << "Adatrögzítő";
        QTest::newRow("chooser cancelled") << "" << 3 << "";
    }
    void rightOfANewUser()
    {
        QFETCH(QString, valasztas);
        QFETCH(int, jog);
        QFETCH(QString, nev);
        TfrmFelhasznaloAdatlap frm;
        frm.btUj->click();
        if (valasztas != "-") {
            valasztottJog = valasztas;
            frm.btJogosultsagok->click();
        }
        QCOMPARE(frm.edtJogosultsag->text(), nev);
        frm.edtNev->setText("Új Ödön");
        frm.edtBejelentkezoNev->setText("odon");
        frm.edtJelszo->setText("o'j \"x");
        frm.btFelvesz->click();
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(w->scalar("SELECT FLH_JOG_PK_FK FROM FELHASZNALOK WHERE FLH_LOGIN = 'odon'").toInt(), jog);
        QCOMPARE(w->scalar("SELECT FLH_JELSZO FROM FELHASZNALOK WHERE FLH_LOGIN = 'odon'").toString(), "o'j \"x");
        QCOMPARE(frm.Query1->value("FLH_PK").toInt(), 5);
        QVERIFY(!frm.GetSzerkesztes());
    }

    // The first empty field of name, login name and password, in this order, is named, for a new
    // user and for an edited one; a name or login name of blanks is empty, a password of blanks is
    // not. Nothing is written and the input stays.
    void requiredFieldsInOrder_data()
    {
        QTest::addColumn<bool>("uj");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("jelszo");
        QTest::addColumn<int>("bejegyzes");
        QTest::newRow("all empty") << true << "" << "" << "" << 32;
        QTest::newRow("no name") << true << "" << "odon" << "x" << 32;
        QTest::newRow("no login name") << true << "Ödön" << "" << "" << 31;
        QTest::newRow("no login name, password given") << true << "Ödön" << "" << "x" << 31;
        QTest::newRow("no password") << true << "Ödön" << "odon" << "" << 33;
        QTest::newRow("name of blanks") << true << "   " << "odon" << "x" << 32;
        QTest::newRow("login of blanks") << true << "Ödön" << "  " << "x" << 31;
        QTest::newRow("blanks, password of blanks") << true << " " << " " << "  " << 32;
        QTest::newRow("login of blanks, password of blanks") << true << "Ödön" << " " << "  " << 31;
        QTest::newRow("edit, name of blanks") << false << "  " << "bela" << "b-jelszo" << 32;
        QTest::newRow("edit, login of blanks") << false << "Béla" << "   " << "b-jelszo" << 31;
        QTest::newRow("edit, no password") << false << "Béla" << "bela" << "" << 33;
    }
    void requiredFieldsInOrder()
    {
        QFETCH(bool, uj);
        QFETCH(QString, nev);
        QFETCH(QString, login);
        QFETCH(QString, jelszo);
        QFETCH(int, bejegyzes);
        TfrmFelhasznaloAdatlap frm;
        alljon(frm, 2);
        const QStringList elotte = felhasznalok();
        (uj ? frm.btUj : frm.btSzerkeszt)->click();
        frm.edtNev->setText(nev);
        frm.edtBejelentkezoNev->setText(login);
        frm.edtJelszo->setText(jelszo);
        frm.btRendben->click();
        QCOMPARE(w->dialogs.texts(), QStringList{szoveg(17) + "\r\r" + szoveg(bejegyzes)});
        QCOMPARE(felhasznalok(), elotte);
        QVERIFY(frm.GetSzerkesztes());
        QCOMPARE(frm.edtNev->text() + frm.edtBejelentkezoNev->text() + frm.edtJelszo->text(), nev + login + jelszo);
    }

    // A password of blanks is a password: it is saved as typed, and so are the name and login
    // name, blanks around them included.
    void passwordOfBlanksIsSaved()
    {
        TfrmFelhasznaloAdatlap frm;
        frm.btUj->click();
        frm.edtNev->setText(" Ödön ");
        frm.edtBejelentkezoNev->setText("odon ");
        frm.edtJelszo->setText("   ");
        frm.btFelvesz->click();
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(w->scalar("SELECT FLH_NEV || '|' || FLH_LOGIN || '|' || FLH_JELSZO FROM FELHASZNALOK WHERE FLH_PK = 5")
                     .toString(),
                 QStringLiteral(" Ödön |odon |   "));
    }

    // Every start logs in with the account "SYSDBA": while its row is edited, its login name and
    // password are locked and the save keeps them, whatever reached the fields; its name and the
    // other rows stay editable, and "Ú&j" on its row gives a free new record.
    void startAccountKeepsLoginAndPassword_data()
    {
        QTest::addColumn<int>("flh");
        QTest::addColumn<QString>("muvelet");
        QTest::addColumn<bool>("zarva");
        QTest::newRow("start account, editing") << 1 << "edit" << true;
        QTest::newRow("start account, new record") << 1 << "new" << false;
        QTest::newRow("start account, undone") << 1 << "undo" << true;
        QTest::newRow("other user, editing") << 2 << "edit" << false;
    }
    void startAccountKeepsLoginAndPassword()
    {
        QFETCH(int, flh);
        QFETCH(QString, muvelet);
        QFETCH(bool, zarva);
        TfrmFelhasznaloAdatlap frm;
        alljon(frm, flh);
        if (muvelet == "undo") {
            frm.btUj->click();
            frm.btVisszavon->click();
            alljon(frm, flh);
        }
        (muvelet == "new" ? frm.btUj : frm.btSzerkeszt)->click();
        QVERIFY(frm.edtNev->isEnabled());
        QCOMPARE(frm.edtBejelentkezoNev->isEnabled(), !zarva);
        QCOMPARE(frm.edtJelszo->isEnabled(), !zarva);

        const QString login = frm.edtBejelentkezoNev->text();
        const QString jelszo = frm.edtJelszo->text();
        frm.edtNev->setText("Új név");
        frm.edtBejelentkezoNev->setText("mas");
        frm.edtJelszo->setText("mas-jelszo");
        frm.btFelvesz->click();
        QVERIFY(w->dialogs.shown.isEmpty());
        QVERIFY(!frm.GetSzerkesztes());
        const int kulcs = muvelet == "new" ? 5 : flh;
        QCOMPARE(w->scalar(QString("SELECT FLH_NEV || '|' || FLH_LOGIN || '|' || FLH_JELSZO FROM FELHASZNALOK "
                                   "WHERE FLH_PK = %1").arg(kulcs)).toString(),
                 zarva ? "Új név|" + login + "|" + jelszo : QStringLiteral("Új név|mas|mas-jelszo"));
        // The start's login still finds its account.
        QCOMPARE(w->scalar(QString("SELECT COUNT(*) FROM FELHASZNALOK WHERE FLH_PK = 1 AND FLH_LOGIN = 'SYSDBA' AND "
                                   "FLH_JELSZO = '%1' AND FLH_AKTIV = 'I'").arg(AdatbazisJelszo())).toInt(), 1);
    }

    // Editing shows the stored password masked; saving sends it back unchanged with the new values,
    // and the window stands on the row again.
    void updateSendsTheStoredPasswordBack()
    {
        TfrmFelhasznaloAdatlap frm;
        alljon(frm, 3);
        frm.btSzerkeszt->click();
        QCOMPARE(frm.edtJelszo->text(), QStringLiteral("a-jelszo"));
        QCOMPARE(frm.edtJelszo->echoMode(), QLineEdit::Password);
        QCOMPARE(frm.edtJelszo->displayText(), QStringLiteral("********"));
        frm.edtNev->setText("Kiss Anna Mária");
        valasztottJog = "Vezető";
        frm.btJogosultsagok->click();
        frm.btFelvesz->click();
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(felhasznalok().value(2), QStringLiteral("3|3|anna|a-jelszo|Kiss Anna Mária|I|I"));
        QCOMPARE(frm.Query1->value("FLH_PK").toInt(), 3);
        QCOMPARE(frm.Query1->value("JOG_NEV").toString(), QStringLiteral("Vezető"));
        QVERIFY(!frm.GetSzerkesztes());
    }

    // "Engedélyez" logs the stuck user out after "Igen"; any other answer does nothing.
    void releaseStuckLogin_data()
    {
        QTest::addColumn<int>("valasz");
        QTest::addColumn<QString>("belepve");
        QTest::newRow("Igen") << 1 << "N";
        QTest::newRow("Nem") << 2 << "I";
    }
    void releaseStuckLogin()
    {
        QFETCH(int, valasz);
        QFETCH(QString, belepve);
        TfrmFelhasznaloAdatlap frm;
        alljon(frm, 3);
        w->dialogs.answers = {valasz};
        frm.btBeleptet->click();
        QCOMPARE(w->dialogs.texts(), QStringList{szoveg(122)});
        QCOMPARE(w->scalar("SELECT FLH_BELEPVE FROM FELHASZNALOK WHERE FLH_PK = 3").toString().trimmed(), belepve);
        QCOMPARE(w->scalar("SELECT FLH_BELEPVE FROM FELHASZNALOK WHERE FLH_PK = 1").toString().trimmed(), QStringLiteral("I"));
        QCOMPARE(frm.Query1->value("FLH_PK").toInt(), 3);
        QCOMPARE(frm.btBeleptet->isEnabled(), belepve == "I");
    }

    // Every refusal of the user procedures that this screen can meet shows its message and leaves
    // the users as they were. A refused insert stays in editing; after an update attempt and a
    // delete the window browses again.
    void refusalsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("muvelet");
        QTest::addColumn<int>("flh");           // the row it acts on
        QTest::addColumn<int>("akt");           // the acting user
        QTest::addColumn<QString>("login");     // typed login name (new and edit)
        QTest::addColumn<QString>("kozben");    // SQL run behind the window's back
        QTest::addColumn<QList<int>>("uzenet");
        QTest::addColumn<bool>("szerkesztesben");
        using L = QList<int>;
        QTest::newRow("new, no manager right") << "new" << 1 << 2 << "uj" << "" << L{54, 22} << true;
        QTest::newRow("new, login of an active user") << "new" << 1 << 1 << "anna" << "" << L{54, 29} << true;
        QTest::newRow("edit, no manager right") << "edit" << 2 << 2 << "bela2" << "" << L{55, 22} << false;
        QTest::newRow("edit, login of another user") << "edit" << 2 << 1 << "anna" << "" << L{55, 29} << false;
        QTest::newRow("edit, removed meanwhile") << "edit" << 2 << 1 << "bela2"
                                                 << "UPDATE FELHASZNALOK SET FLH_AKTIV='N' WHERE FLH_PK=2" << L{18} << false;
        QTest::newRow("delete, no manager right") << "delete" << 3 << 2 << "" << "" << L{56, 22} << false;
        QTest::newRow("delete, oneself") << "delete" << 1 << 1 << "" << "" << L{56, 58} << false;
        QTest::newRow("delete, removed meanwhile") << "delete" << 3 << 1 << ""
                                                   << "UPDATE FELHASZNALOK SET FLH_AKTIV='N' WHERE FLH_PK=3" << L{18} << false;
    }
    void refusalsShowTheirMessage()
    {
        QFETCH(QString, muvelet);
        QFETCH(int, flh);
        QFETCH(int, akt);
        QFETCH(QString, login);
        QFETCH(QString, kozben);
        QFETCH(QList<int>, uzenet);
        QFETCH(bool, szerkesztesben);
        TfrmFelhasznaloAdatlap frm;
        alljon(frm, flh);
        w->dm->SetAktFelhasznalo(akt);
        if (!kozben.isEmpty())
            sor(kozben);
        const QStringList elotte = felhasznalok();
        QStringList vart;
        if (muvelet == "delete") {
            vart << szoveg(59);
            frm.btTorol->click();
        } else {
            (muvelet == "new" ? frm.btUj : frm.btSzerkeszt)->click();
            if (muvelet == "new") {
                frm.edtNev->setText("Új Ödön");
                frm.edtJelszo->setText("x");
            }
            frm.edtBejelentkezoNev->setText(login);
            frm.btFelvesz->click();
        }
        QString szovege;
        for (int n : uzenet)
            szovege += szoveg(n);
        vart << szovege;
        QCOMPARE(w->dialogs.texts(), vart);
        QCOMPARE(felhasznalok(), elotte);
        QCOMPARE(frm.GetSzerkesztes(), szerkesztesben);
        if (szerkesztesben)
            QCOMPARE(frm.edtBejelentkezoNev->text(), login);
    }
};

QTEST_MAIN(TestFelhasznaloAdatlap)
#include "tst_felhasznalo_adatlap.moc"
