// The result file: its lines from rows (a table of cases), the code page, and the writer against the
// database: the file byte for byte, the overwrite question, and failures that leave an existing file
// as it was.
#include "support/FileFailures.h"
#include "support/TestSupport.h"

#include "data/CodePage.h"
#include "data/EredmenyFajl.h"
#include "data/KonstansUnit.h"

#include <QDir>
#include <QFile>

#include <QRegularExpression>

#include <unistd.h>

// Registers the list type with Qt's meta-type system, so that linesFromRows_data can hold a
// QList<EredmenyVizsgazo> in a data column and QFETCH can read it back.
Q_DECLARE_METATYPE(QList<EredmenyVizsgazo>)

namespace {

// A QString of n blanks, used to spell out the fixed-width columns of expected lines. For example,
// "X" + sp(12) fills the one-character filing number to its 13 columns.
QString sp(int n) { return QString(n, u' '); }

// Builds a candidate in the aggregate's member order: filing number, the log field, exam date,
// results. In the log field the birth date is in the first ten characters and the name starts at
// the seventeenth. A default QDateTime is the "no date" case, which the header writes as
// 1899-12-30 00:00.
EredmenyVizsgazo vizsgazo(const QString &iktato, const QString &log, const QList<EredmenyBlokk> &eredmenyek = {},
                          const QDateTime &datum = {})
{
    return {iktato, log, datum, eredmenyek};
}

// Writes the given bytes as an already existing file, so the overwrite question and the failure
// paths have something to keep or replace.
void ir(const QString &fajl, const QByteArray &tartalom)
{
    QFile f(fajl);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tartalom);
}

} // namespace

class TestEredmenyFajl : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    // The test database's folder. Every result file is written here, which is why the read-only
    // case takes write permission away from this folder.
    QString mappa;

    // Runs one statement in the test world and fails the current test if it does not succeed.
    void sor(const QString &sql) { QVERIFY_EXEC(*w, sql); }

    // Candidates of interface file "GYAK0001" (two, the first with two results) and one of another.
    // A short name stored with a blank at its end keeps it in the file.
    void vizsgazok()
    {
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_ROVIDNEV) VALUES (1, 'KRESZ')");
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_ROVIDNEV) VALUES (2, 'JM ')");
        sor("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK) VALUES (1, 1)");
        sor("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK) VALUES (2, 2)");
        // Candidates 11 and 12 share interface file GYAK0001 and both have exam dates. The header
        // takes 11's date, the first candidate's.
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_IKTATOSZAM, VZS_SZIDONEV_LOG, VZS_IFAJLNEV, VZS_VIZSGADATUM) "
            "VALUES (11, 1, 'IK-1', '1985.04.09      Őrsi Ödön', 'GYAK0001', '2024-03-07 09:05:00')");
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_IKTATOSZAM, VZS_SZIDONEV_LOG, VZS_IFAJLNEV, VZS_VIZSGADATUM) "
            "VALUES (12, 1, 'IK-2', '2001.12.31      Bánó Éva', 'GYAK0001', '2024-03-08 10:00:00')");
        // Candidate 13 belongs to MAS00001, so neither it nor its result 23 may reach the GYAK0001
        // file.
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_IKTATOSZAM, VZS_SZIDONEV_LOG, VZS_IFAJLNEV) "
            "VALUES (13, 1, 'IK-3', '1970.01.01      Más Fájl', 'MAS00001')");
        // Candidate 11's results, in order: code B on subject KRESZ, passed (I), and code C1 on
        // subject "JM ", not passed (N). Candidate 12 has no result and gets 24 blanks.
        sor("INSERT INTO VIZSGANAPLOFEJEK (VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KTL_PK_FK, VFEJ_KTO_ZELK_NEV_PK_FK, VFEJ_MEGFELELTE) "
            "VALUES (21, 11, 1, 'B', 'I')");
        sor("INSERT INTO VIZSGANAPLOFEJEK (VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KTL_PK_FK, VFEJ_KTO_ZELK_NEV_PK_FK, VFEJ_MEGFELELTE) "
            "VALUES (22, 11, 2, 'C1', 'N')");
        sor("INSERT INTO VIZSGANAPLOFEJEK (VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KTL_PK_FK, VFEJ_KTO_ZELK_NEV_PK_FK, VFEJ_MEGFELELTE) "
            "VALUES (23, 13, 1, 'A', 'I')");
    }

    // The file those candidates give, in code page 1250 with CR LF.
    static QByteArray vart()
    {
        const auto sp = [](int n) { return QByteArray(n, ' '); };
        // The header is GYAK, then 11's date to the minute (202403070905), then the count 02. Each
        // candidate line keeps the columns of linesFromRows_data: filing number to 13, name to 30,
        // birth date without dots, and a result block padded to 24. Here the block "B  KRESZM C1
        // JM 1 " is 18 characters plus 6 blanks; the second result takes 9 characters because it
        // carries the stored trailing blank.
        return QByteArray("GYAK20240307090502\r\n")
               + "IK-1" + sp(9) + "\xD5rsi \xD6" "d\xF6n" + sp(21) + "19850409" + "B  KRESZM C1 JM 1 " + sp(6) + "\r\n"
               + "IK-2" + sp(9) + "B\xE1n\xF3 \xC9va" + sp(22) + "20011231" + sp(24) + "\r\n";
    }

private slots:
    void init()
    {
        // Each test gets a new world, dropped again in cleanup, so rows, dialog answers and shown
        // messages do not carry over from one test to the next.
        w = std::make_unique<TestWorld>();
        mappa = w->db.dir();
    }
    void cleanup() { w.reset(); }

    void padding_data()
    {
        QTest::addColumn<QString>("kapott");
        QTest::addColumn<QString>("vart");
        // Pad2 fills with a leading zero up to two digits and leaves a three-digit number whole.
        // PadRight fills on the right up to the width and does not cut a longer text.
        QTest::newRow("Pad2 0") << Pad2(0) << "00";
        QTest::newRow("Pad2 9") << Pad2(9) << "09";
        QTest::newRow("Pad2 10") << Pad2(10) << "10";
        QTest::newRow("Pad2 100") << Pad2(100) << "100";
        QTest::newRow("PadRight short") << PadRight("ab", u'.', 4) << "ab..";
        QTest::newRow("PadRight exact") << PadRight("abcd", u'.', 4) << "abcd";
        QTest::newRow("PadRight long is not cut") << PadRight("abcdef", u'.', 4) << "abcdef";
    }
    void padding()
    {
        QFETCH(QString, kapott);
        QFETCH(QString, vart);
        QCOMPARE(kapott, vart);
    }

    void linesFromRows_data()
    {
        QTest::addColumn<QString>("ifnev");
        QTest::addColumn<QList<EredmenyVizsgazo>>("sorok");
        QTest::addColumn<QStringList>("vart");
        const QDateTime datum(QDate(2024, 3, 7), QTime(9, 5));
        const QString log = QStringLiteral("1985.04.09      Kovács Éva");
        // Filing number "X" to 13, the name to 30, the birth date: the first 51 characters.
        const QString x = "X" + sp(12) + "Kovács Éva" + sp(20) + "19850409";
        const QString fej = QStringLiteral("GYAK202403070905");
        // With no rows, the header has the zero date 1899-12-30 00:00 and the count 00, and no
        // candidate line follows.
        QTest::newRow("no candidate: the zero date")
            << "GYAK0001" << QList<EredmenyVizsgazo>{} << QStringList{"GYAK18991230000000"};
        // An interface name shorter than four characters is used whole. A candidate without a date
        // also gives the zero date. The line is 13+30+8 = 51 characters, then 24 blanks for the
        // empty result block.
        QTest::newRow("short interface name, no date")
            << "AB" << QList<EredmenyVizsgazo>{vizsgazo("X", log)} << QStringList{"AB18991230000001", x + sp(24)};
        QTest::newRow("candidate without results")
            << "GYAK0001" << QList<EredmenyVizsgazo>{vizsgazo("2024/000123", log, {}, datum)}
            << QStringList{fej + "01", "2024/000123" + sp(2) + "Kovács Éva" + sp(20) + "19850409" + sp(24)};
        // Each result is the code padded to 3, the subject's short name, M or 1 for the pass flag,
        // and a blank. "B  "+"KRESZ"+"M"+" " is 10 characters; the three results here fill exactly
        // 24.
        QTest::newRow("codes of one, two and three characters")
            << "GYAK0001"
            << QList<EredmenyVizsgazo>{vizsgazo("X", log, {{"B", "KRESZ", "I"}, {"C1", "JM", "N"}, {"ABC", "SZ", "I"}}, datum)}
            << QStringList{fej + "01", x + "B  KRESZM C1 JM1 ABCSZM "};
        QTest::newRow("pass flags: I and i pass, others do not")
            << "GYAK0001"
            << QList<EredmenyVizsgazo>{vizsgazo("X", log, {{"B", "K", "I"}, {"B", "K", "i"}, {"B", "K", "N"}, {"B", "K", ""}}, datum)}
            << QStringList{fej + "01", x + "B  KM B  KM B  K1 B  K1 "};
        // The 17-character filing number runs straight into the name with no separating blank, and
        // the 30-character result block is kept although it is over 24.
        QTest::newRow("long filing number and long line are not cut")
            << "GYAK0001"
            << QList<EredmenyVizsgazo>{vizsgazo("ABCDEFGHIJKLMNOPQ", log, {{"ABC", "KRESZ", "I"}, {"ABC", "KRESZ", "I"}, {"ABC", "KRESZ", "I"}}, datum)}
            << QStringList{fej + "01", "ABCDEFGHIJKLMNOPQ" "Kovács Éva" + sp(20) + "19850409" + "ABCKRESZM ABCKRESZM ABCKRESZM "};
        // "1990.5" gives no name, so the name column is 30 blanks. The birth date field stays 8
        // characters: year 1990, the single month character padded to "5 ", and two blanks for the
        // missing day.
        QTest::newRow("short birth date and no name keep the columns")
            << "GYAK0001" << QList<EredmenyVizsgazo>{vizsgazo("X", "1990.5", {{"B", "K", "I"}}, datum)}
            << QStringList{fej + "01", "X" + sp(12) + sp(30) + "1990" "5 " "  " "B  KM " + sp(18)};
        // The header takes only the first candidate's date, with the year padded to four digits:
        // 0999-01-02 23:59 gives 099901022359, then the count 02.
        QTest::newRow("the first candidate's date, a year below 1000")
            << "GYAK0001"
            << QList<EredmenyVizsgazo>{vizsgazo("X", log, {}, QDateTime(QDate(999, 1, 2), QTime(23, 59))),
                                       vizsgazo("X", log, {}, datum)}
            << QStringList{"GYAK09990102235902", x + sp(24), x + sp(24)};
    }
    void linesFromRows()
    {
        QFETCH(QString, ifnev);
        QFETCH(QList<EredmenyVizsgazo>, sorok);
        QFETCH(QStringList, vart);
        QCOMPARE(EredmenyFajlSorai(ifnev, sorok), vart);
    }

    // Pad2 does not cap the count: 100 candidates give 100 in the header, three digits wide, and
    // 101 lines in all.
    void hundredCandidatesCountInThreeDigits()
    {
        const QList<EredmenyVizsgazo> sorok(100, vizsgazo("1", "", {}, QDateTime(QDate(2024, 3, 7), QTime(9, 5))));
        const QStringList l = EredmenyFajlSorai("GYAK0001", sorok);
        QCOMPARE(l.size(), 101);
        QCOMPARE(l.first(), QStringLiteral("GYAK202403070905100"));
    }

    // Only an exact round trip counts: a character without a code-page-1250 form fails, it is not
    // replaced by a look-alike or a question mark.
    void codePage_data()
    {
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<QByteArray>("bajtok");   // empty: refused
        QTest::newRow("Hungarian letters") << "őŐűŰáÉ" << QByteArray("\xF5\xD5\xFB\xDB\xE1\xC9");
        QTest::newRow("euro sign") << "€" << QByteArray("\x80");
        QTest::newRow("o with tilde") << "õ" << QByteArray();
        QTest::newRow("CJK") << "漢" << QByteArray();
    }
    void codePage()
    {
        QFETCH(QString, szoveg);
        QFETCH(QByteArray, bajtok);
        // Both encoders must give the same answer for each text: either the same bytes, or no
        // value at all.
        for (const auto &kodolo : {encodeCp1250, encodeCp1250WithIconv}) {
            const std::optional<QByteArray> b = kodolo(szoveg);
            QCOMPARE(b.has_value(), !bajtok.isEmpty());
            if (b)
                QCOMPARE(*b, bajtok);
        }
        // One line that cannot be encoded makes the whole content refused, not only that line.
        QCOMPARE(EredmenyFajlTartalma({"a", szoveg}).has_value(), !bajtok.isEmpty());
    }

    void writesTheFileOfOneInterfaceFile()
    {
        vizsgazok();
        const QString fajl = mappa + "/GYAK0001.txe";
        // Only the GYAK0001 candidates are written. Since the file did not exist before, no
        // overwrite question comes up; the success entry 100 is the only message shown.
        DM->EredmenyekKivitele("GYAK0001", fajl);
        QCOMPARE(fileContent(fajl), vart());
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(100)});
    }

    void unknownInterfaceFileGivesTheZeroDateLine()
    {
        vizsgazok();
        const QString fajl = mappa + "/NINCS001.txe";
        // The header takes the first four characters of the interface name. With no matching
        // candidate it has the zero date and the count 00.
        DM->EredmenyekKivitele("NINCS001", fajl);
        QCOMPARE(fileContent(fajl), QByteArray("NINC18991230000000\r\n"));
    }

    void overwriteAsksFirst_data()
    {
        QTest::addColumn<int>("valasz");
        QTest::addColumn<bool>("felulirva");
        QTest::addColumn<QList<int>>("uzenet");   // the entries of the message after the question
        // Answer 1 overwrites and reports entry 100. Answer 2 keeps the old bytes and reports
        // entry 101 followed by entry 20, joined into one message.
        QTest::newRow("Igen") << 1 << true << QList<int>{100};
        QTest::newRow("Nem") << 2 << false << QList<int>{101, 20};
    }
    void overwriteAsksFirst()
    {
        QFETCH(int, valasz);
        QFETCH(bool, felulirva);
        QFETCH(QList<int>, uzenet);
        vizsgazok();
        const QString fajl = mappa + "/GYAK0001.txe";
        ir(fajl, "old content");
        // The fake dialogs give this value as the answer to the overwrite question (entry 103).
        w->dialogs.answers = {valasz};
        DM->EredmenyekKivitele("GYAK0001", fajl);
        QString szoveg;
        for (int n : uzenet)
            szoveg += Konstansok->Szoveg(n);
        QCOMPARE(w->dialogs.texts(), (QStringList{Konstansok->Szoveg(103), szoveg}));
        QCOMPARE(fileContent(fajl), felulirva ? vart() : QByteArray("old content"));
    }

    // The disk refuses the new content while it is being written, or the folder refuses a new file:
    // the old file stays whole, no half-written file is left beside it, and the log names the file
    // and the system's reason beside the failure message.
    void writeFailureLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("error");
        QTest::newRow("file size limit") << "limit" << EFBIG;
        QTest::newRow("read-only folder") << "read-only" << EACCES;
    }
    void writeFailureLeavesTheOldFile()
    {
        QFETCH(QString, failure);
        QFETCH(int, error);
        // Root writes into the folder even without write permission, so that case cannot fail
        // there.
        if (failure == "read-only" && geteuid() == 0)
            QSKIP("running as root, which writes into a read-only folder all the same");
        vizsgazok();
        const QString fajl = mappa + "/GYAK0001.txe";
        ir(fajl, "old content");
        // Only once the rows are read and the question is up, so that the database writes nothing
        // under the limit.
        std::unique_ptr<FileSizeLimit> korlat;
        // Runs for every dialog shown. Only the confirmation kind, which here is the overwrite
        // question, sets up the failure.
        w->dialogs.onShow = [&](const FakeDialogs::Shown &s) {
            if (s.kind != "megerosites")
                return;
            if (failure == "limit")
                korlat = std::make_unique<FileSizeLimit>(16);
            else
                QFile::setPermissions(mappa, QFile::ReadOwner | QFile::ExeOwner);
        };
        // The failure must be logged as exactly one warning: entry 101, the file path, and the
        // system's text for the expected errno. ignoreMessage also fails the test if that warning
        // never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(
            Konstansok->Szoveg(101) + " " + fajl + ": " + systemReason(error)) + "$"));
        DM->EredmenyekKivitele("GYAK0001", fajl);
        // Lifts the size limit and gives write permission back before the checks, so neither the
        // checks nor cleanup run under them.
        korlat.reset();
        QFile::setPermissions(mappa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(w->dialogs.texts(), (QStringList{Konstansok->Szoveg(103), Konstansok->Szoveg(101)}));
        QCOMPARE(fileContent(fajl), QByteArray("old content"));
        // The listing includes hidden files, so any extra file under the GYAK0001 prefix, dotted
        // or not, would show up next to the target.
        QCOMPARE(QDir(mappa).entryList({"GYAK0001*"}, QDir::Files | QDir::Hidden), QStringList{"GYAK0001.txe"});
    }

    // A database error is reported with entry 101 alone and goes no further; nothing is written.
    void databaseErrorIsCaught()
    {
        vizsgazok();
        const QString fajl = mappa + "/GYAK0001.txe";
        // Moving the database file away makes the export's reading fail. It is moved back before
        // the checks, so the rest of the test and cleanup find it.
        QVERIFY(QFile::rename(w->db.path(), w->db.path() + ".el"));
        DM->EredmenyekKivitele("GYAK0001", fajl);
        QVERIFY(QFile::rename(w->db.path() + ".el", w->db.path()));
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(101)});
        // No file is created, because the failure comes before anything is written.
        QVERIFY(!QFile::exists(fajl));
    }
};

QTEST_MAIN(TestEredmenyFajl)
#include "tst_eredmenyfajl.moc"
