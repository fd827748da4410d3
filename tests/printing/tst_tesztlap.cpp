// The print command of a test sheet, read from the placement log: the print query, band order and
// question types, the page-fit rule, numbering and letters per run and per copy, the answer key,
// pictures, copy counts, an empty sheet and a printer that cannot be opened.
#include "SheetFixture.h"

#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "printing/Nyomtatas.h"
#include "printing/PrinterProvider.h"
#include "printing/TesztFedlap.h"
#include "printing/Tesztlap.h"

#include <QRegularExpression>

namespace {

// The run of the document whose name starts with the prefix ("Fedlap", "Tesztlap", "Megoldókulcs");
// 0 when it was not printed.
int runOf(const PlacementLog &log, const QString &prefix)
{
    for (int i = 0; i < log.runs.size(); ++i)
        if (log.runs.at(i).document.startsWith(prefix))
            return i + 1;
    return 0;
}

// The placements of the named elements, or with no names the bands, of one copy of a run.
QList<Placement> placed(const PlacementLog &log, int run, const QStringList &elements, int copy = 1)
{
    QList<Placement> list;
    for (const Placement &p : log.entries)
        if (p.run == run && p.copy == copy
            && (elements.isEmpty() ? p.kind == Placement::Band : p.kind != Placement::Band && elements.contains(p.element)))
            list << p;
    return list;
}

QStringList texts(const PlacementLog &log, int run, const QStringList &elements, int copy = 1)
{
    QStringList list;
    for (const Placement &p : placed(log, run, elements, copy))
        list << p.text;
    return list;
}

QStringList bandOrder(const PlacementLog &log, int run, int copy = 1)
{
    QStringList list;
    for (const Placement &p : placed(log, run, {}, copy))
        list << p.band;
    return list;
}

const QStringList kSorszam = {"lblIdxEgykepes", "lblIdxSzoveges"};
const QStringList kKerdes = {"txtKerdesEgykepes", "txtKerdesSzoveges"};

// The page size written into a PDF file, in points.
QSize pdfPageSize(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

QByteArray jpeg() { return SheetFixture::demoPicture(QStringLiteral("2_2.blb")); }

} // namespace

class TestTesztlap : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    std::unique_ptr<SheetFixture> f;
    std::unique_ptr<QTemporaryDir> dir;
    ManualClock clock;

    PlacementLog print(int ktl, int sheetCopies = 1, int keyCopies = 1)
    {
        PlacementLog log;
        PdfFilePrinter printer(dir->path());
        TesztlapNyomtatas(ktl, sheetCopies, keyCopies, printer, &log);
        return log;
    }

private slots:
    void initTestCase()
    {
        Fonts::InstallSubstitutions();
        Clock::install(&clock);
    }
    void cleanupTestCase() { Clock::install(nullptr); }
    void init()
    {
        w = std::make_unique<TestWorld>();
        f = std::make_unique<SheetFixture>();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        f.reset();
        w.reset();
    }

    // The one named parameter stands in all five SELECTs and each is bound: every slot of the sheet
    // gives its row, in slot order under the position order, and the attachment comes through the
    // UNION whole; another sheet's rows stay out.
    void printQueryReadsEverySlot()
    {
        f->addQuestion(1, 1, "Öt válasz", 5);
        f->addQuestion(2, 2, "Képes", 2, {jpeg()});
        f->addQuestion(3, 1, "Másik lapon", 2);
        const int ktl = f->addSheet({{2, {202, 201}}, {1, {103, 101, 105, 102, 104}}});
        f->addSheet({{3}});

        TfrmTesztlap frm;
        frm.qryKerdesekOpen(TesztlapNyomtatasSQL(), ktl);
        const ReportRows &rows = frm.qrTesztlap.rows;
        QList<int> answers;
        for (int r = 0; r < rows.count(); ++r) {
            answers << rows.value(r, rows.column("VAL_PK")).toInt();
            QCOMPARE(rows.value(r, rows.column("KTL_PK")).toInt(), ktl);
            const bool picture = rows.value(r, rows.column("KRD_PK")).toInt() == 2;
            QCOMPARE(rows.value(r, rows.column("CSA_ADAT")).toByteArray(), picture ? jpeg() : QByteArray());
        }
        QCOMPARE(answers, QList<int>({202, 201, 103, 101, 105, 102, 104}));
        QCOMPARE(frm.qryKerdesekKAT_NEV(), QStringLiteral("B"));
    }

    // Text questions print on the text band, picture questions on the picture band, a type 3
    // question not at all; every question band is followed by its answers, lettered in slot order,
    // and the numbers count the printed questions only.
    void bandsFollowTheQuestionTypes()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7)));
        f->addQuestion(1, 1, "Szöveges kérdés", 3);
        f->addQuestion(2, 3, "Több képes kérdés", 2, {jpeg(), jpeg()});
        f->addQuestion(3, 2, "Képes kérdés", 2, {jpeg()});
        f->addQuestion(4, 1, "Utolsó kérdés", 2);
        const int ktl = f->addSheet({{1, {103, 101, 102}}, {2}, {3}, {4}});

        const PlacementLog log = print(ktl);
        const int sheet = runOf(log, "Tesztlap");
        QCOMPARE(bandOrder(log, sheet),
                 QStringList({"bandNyitolap", "bandTisztanSzoveges", "QRGroup2", "QRGroup2", "QRGroup2", "bandEgykepes",
                              "QRGroup2", "QRGroup2", "bandTisztanSzoveges", "QRGroup2", "QRGroup2", "QRBand1"}));
        QCOMPARE(texts(log, sheet, kSorszam), QStringList({"1", "2", "3"}));
        QCOMPARE(texts(log, sheet, kKerdes), QStringList({"Szöveges kérdés", "Képes kérdés", "Utolsó kérdés"}));
        QCOMPARE(texts(log, sheet, {"lblBetujel"}), QStringList({"A", "B", "C", "A", "B", "A", "B"}));
        QCOMPARE(texts(log, sheet, {"txtValaszSzovege"}).mid(0, 3),
                 QStringList({"Szöveges kérdés 3", "Szöveges kérdés 1", "Szöveges kérdés 2"}));
        QCOMPARE(texts(log, sheet, {"txtTesztlapAzonosito", "txtNyomtatasDatum"}),
                 QStringList({QString::number(ktl), "2026.03.09. 08:05:07"}));
        QCOMPARE(texts(log, runOf(log, "Fedlap"), {"QRLkategoria"}), QStringList({"B kategória"}));
    }

    // A question band moves to the next page when it and all of its question's answers in the bank,
    // at their designed heights, do not fit above the footer; a band that fits stays. Five text
    // questions with three answers end at 230.35 mm, which leaves 50.05 mm above the footer.
    void pageFitRule_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bankAnswers");   // three of them on the sheet
        QTest::addColumn<bool>("moved");
        QTest::newRow("text, 4 answers: 46.6 mm") << 1 << 4 << false;
        QTest::newRow("text, 5 answers: 52.95 mm") << 1 << 5 << true;
        QTest::newRow("picture, 2 answers: 45.2 mm") << 2 << 2 << false;
        QTest::newRow("picture, 3 answers: 51.55 mm") << 2 << 3 << true;
    }
    void pageFitRule()
    {
        QFETCH(int, type);
        QFETCH(int, bankAnswers);
        QFETCH(bool, moved);
        QList<SheetPosition> positions;
        for (int k = 1; k <= 5; ++k) {
            f->addQuestion(k, 1, QStringLiteral("Kérdés %1").arg(k), 3);
            positions << SheetPosition{k};
        }
        f->addQuestion(6, type, "Utolsó", bankAnswers, {jpeg()});
        positions << SheetPosition{6, f->answersOf(6).mid(0, std::min(bankAnswers, 3))};
        f->addQuestion(7, 1, "Még egy", 2);
        positions << SheetPosition{7};

        const PlacementLog log = print(f->addSheet(positions));
        const int sheet = runOf(log, "Tesztlap");
        const QList<Placement> bands = placed(log, sheet, {});
        QList<Placement> questions;
        for (const Placement &p : bands)
            if (p.band == "bandEgykepes" || p.band == "bandTisztanSzoveges")
                questions << p;
        QCOMPARE(questions.size(), 7);
        QCOMPARE(questions.at(4).page, 1);
        QCOMPARE(questions.at(5).page, moved ? 2 : 1);
        if (moved)
            QCOMPARE(questions.at(5).rect.top(), 10.0);

        // Either way the seventh question starts page 2. The footer stands on both pages, the last
        // included, at 297 - 10 - 6.6 mm.
        QCOMPARE(questions.at(6).page, 2);
        QList<int> footers;
        for (const Placement &p : bands) {
            if (p.band == "QRBand1") {
                footers << p.page;
                QCOMPARE(p.rect.top(), 280.4);
            }
        }
        QCOMPARE(footers, QList<int>({1, 2}));
        QCOMPARE(bands.last().band, QStringLiteral("QRBand1"));
        QCOMPARE(texts(log, sheet, {"QRSysData1"}), QStringList({"1", "2"}));
    }

    // Every print run and every copy numbers its questions from 1 and letters each question's answers
    // from "A".
    void numberingRestartsPerRunAndCopy()
    {
        f->addQuestion(1, 1, "Első", 3);
        f->addQuestion(2, 2, "Második", 2, {jpeg()});
        const PlacementLog log = print(f->addSheet({{1}, {2}}), 2, 1);

        QCOMPARE(log.runs.size(), 3);
        QCOMPARE(log.runs.at(0).copies, 2);
        const QStringList numbers = {"1", "2"};
        const QStringList letters = {"A", "B", "C", "A", "B"};
        for (int copy = 1; copy <= 2; ++copy) {
            QCOMPARE(texts(log, 2, kSorszam, copy), numbers);
            QCOMPARE(texts(log, 2, {"lblBetujel"}, copy), letters);
            QCOMPARE(placed(log, 2, {}, copy).first().page, 1);
            QCOMPARE(texts(log, 1, {"QRLkategoria"}, copy), QStringList({"B kategória"}));
        }
        QCOMPARE(texts(log, 3, kSorszam), numbers);
        QCOMPARE(texts(log, 3, {"lblBetujel"}), letters);
        QVERIFY(texts(log, 3, kSorszam, 2).isEmpty());
    }

    // The key: the question texts empty, every answer "<points> pont", "X" on the correct answers
    // only, no picture and no frame; the sheet: the texts, empty boxes, the picture framed.
    void answerKey()
    {
        f->addQuestion(1, 2, "Képes kérdés", {{"Rossz"}, {"Jó", true, 2}, {"Szintén rossz"}}, {jpeg()});
        f->addQuestion(2, 1, "Két helyes", {{"Egyik", true, 1}, {"Másik", true, 3}, {"Hamis"}});
        const PlacementLog log = print(f->addSheet({{1}, {2}}));
        const int sheet = runOf(log, "Tesztlap");
        const int key = runOf(log, "Megoldókulcs");

        QCOMPARE(texts(log, key, kKerdes), QStringList({"", ""}));
        QCOMPARE(texts(log, key, {"txtValaszSzovege"}),
                 QStringList({"0 pont", "2 pont", "0 pont", "1 pont", "3 pont", "0 pont"}));
        QCOMPARE(texts(log, key, {"lblKulcs"}), QStringList({"", "X", "", "X", "X", ""}));
        const Placement keyPicture = placed(log, key, {"imgKep"}).first();
        QVERIFY(!keyPicture.picture);
        QVERIFY(!keyPicture.frame);

        QCOMPARE(texts(log, sheet, kKerdes), QStringList({"Képes kérdés", "Két helyes"}));
        QCOMPARE(texts(log, sheet, {"txtValaszSzovege"}),
                 QStringList({"Rossz", "Jó", "Szintén rossz", "Egyik", "Másik", "Hamis"}));
        QCOMPARE(texts(log, sheet, {"lblKulcs"}), QStringList(6, QString()));
        const Placement sheetPicture = placed(log, sheet, {"imgKep"}).first();
        QVERIFY(sheetPicture.picture);
        QVERIFY(sheetPicture.frame);
    }

    // A picture question's box: the picture decoded by its first word, or empty and still framed
    // when there is nothing to show; a question with two attachments prints each answer once.
    void pictureBox_data()
    {
        QTest::addColumn<QList<QByteArray>>("attachments");
        QTest::addColumn<bool>("picture");
        QTest::newRow("JPEG") << QList<QByteArray>{jpeg()} << true;
        QTest::newRow("placeable metafile") << QList<QByteArray>{SheetFixture::demoPicture("5_5.blb")} << true;
        QTest::newRow("two attachments") << QList<QByteArray>{jpeg(), SheetFixture::demoPicture("3_3.blb")} << true;
        QTest::newRow("none") << QList<QByteArray>{} << false;
        QTest::newRow("empty") << QList<QByteArray>{QByteArray()} << false;
        QTest::newRow("PNG: no known kind") << QList<QByteArray>{QByteArray("\x89PNG\r\n\x1a\n", 8)} << false;
        QTest::newRow("bitmap that does not decode") << QList<QByteArray>{QByteArray("BM is not enough for a bitmap")} << false;
    }
    void pictureBox()
    {
        QFETCH(QList<QByteArray>, attachments);
        QFETCH(bool, picture);
        f->addQuestion(1, 2, "Képes kérdés", 3, attachments);
        f->addQuestion(2, 1, "Utána", 2);
        const PlacementLog log = print(f->addSheet({{1}, {2}}));
        const int sheet = runOf(log, "Tesztlap");

        const QList<Placement> box = placed(log, sheet, {"imgKep"});
        QCOMPARE(box.size(), 1);
        QCOMPARE(box.first().picture, picture);
        QVERIFY(box.first().frame);
        QCOMPARE(texts(log, sheet, {"lblBetujel"}), QStringList({"A", "B", "C", "A", "B"}));
        QCOMPARE(texts(log, sheet, kSorszam), QStringList({"1", "2"}));
    }

    // An attachment that a later import of the bank no longer carries is kept but inactive, and a
    // printed sheet leaves it out as the screens do: only the question's current picture prints.
    void inactiveAttachmentIsLeftOut()
    {
        f->addQuestion(1, 2, "Képes kérdés", 3, {jpeg(), SheetFixture::demoPicture("3_3.blb")});
        f->addQuestion(2, 2, "Régi kép", 2, {jpeg()});
        QVERIFY_EXEC(*w, "UPDATE CSATOLASOK SET CSA_AKTIV = 'N' WHERE CSA_PK IN (2, 3)");
        const PlacementLog log = print(f->addSheet({{1}, {2}}));
        const int sheet = runOf(log, "Tesztlap");

        const QList<Placement> box = placed(log, sheet, {"imgKep"});
        QCOMPARE(box.size(), 2);
        QVERIFY(box.at(0).picture);
        QVERIFY(!box.at(1).picture);
        QCOMPARE(texts(log, sheet, {"lblBetujel"}), QStringList({"A", "B", "C", "A", "B"}));
    }

    // Copies of the cover and the sheet follow the first count, those of the key the second; a
    // count of 0 prints nothing of that document, not even a file.
    void copyCounts_data()
    {
        QTest::addColumn<int>("sheetCopies");
        QTest::addColumn<int>("keyCopies");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("2 and 1") << 2 << 1 << QStringList({"1-Fedlap", "2-Tesztlap", "3-Megoldokulcs"});
        QTest::newRow("0 and 1") << 0 << 1 << QStringList({"1-Megoldokulcs"});
        QTest::newRow("1 and 0") << 1 << 0 << QStringList({"1-Fedlap", "2-Tesztlap"});
        QTest::newRow("0 and 0") << 0 << 0 << QStringList();
    }
    void copyCounts()
    {
        QFETCH(int, sheetCopies);
        QFETCH(int, keyCopies);
        QFETCH(QStringList, files);
        f->addQuestion(1, 1, "Kérdés", 2);
        const int ktl = f->addSheet({{1}});
        PlacementLog log;
        PdfFilePrinter printer(dir->path());
        TesztlapNyomtatas(ktl, sheetCopies, keyCopies, printer, &log);

        QStringList written;
        for (const QString &file : printer.files()) {
            QVERIFY(QFile::exists(file));
            written << QFileInfo(file).completeBaseName().section(u'-', 0, 1);
        }
        QCOMPARE(written, files);
        QCOMPARE(log.runs.size(), files.size());
        for (int run = 1; run <= log.runs.size(); ++run) {
            const int copies = log.runs.at(run - 1).document.startsWith("Megold") ? keyCopies : sheetCopies;
            QCOMPARE(log.runs.at(run - 1).copies, copies);
            QVERIFY(!placed(log, run, {}, copies).isEmpty());
            QVERIFY(placed(log, run, {}, copies + 1).isEmpty());
        }
    }

    // Sheet key 0 (the list was empty): a cover with the category line alone, a sheet and a key with
    // their title bands and footers; the cover on US Letter, the sheet and the key on A4.
    void emptySheetAndPaper()
    {
        PlacementLog log;
        PdfFilePrinter printer(dir->path());
        TesztlapNyomtatas(0, 1, 1, printer, &log);

        QCOMPARE(texts(log, 1, {"QRLkategoria"}), QStringList({" kategória"}));
        QCOMPARE(texts(log, 2, {"txtTesztlapAzonosito"}), QStringList({""}));
        for (int run : {2, 3})
            QCOMPARE(bandOrder(log, run), QStringList({"bandNyitolap", "QRBand1"}));
        const QList<QSize> paper = {QSize(612, 792), QSize(595, 842), QSize(595, 842)};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pdfPageSize(printer.files().at(i)), paper.at(i));
    }

    // A document that cannot be written (its folder is missing) ends the command with PrintError;
    // both forms are released.
    void documentThatCannotBeWritten()
    {
        f->addQuestion(1, 1, "Kérdés", 2);
        const int ktl = f->addSheet({{1}});
        PdfFilePrinter printer(dir->filePath("nincs/ilyen/mappa"));
        QVERIFY_THROWS_EXCEPTION(PrintError, TesztlapNyomtatas(ktl, 1, 1, printer));
        QVERIFY(frmTesztlap == nullptr);
        QVERIFY(frmTesztFedlap == nullptr);
        QVERIFY(!QFile::exists(printer.files().first()));
    }
};

QTEST_MAIN(TestTesztlap)
#include "tst_tesztlap.moc"
