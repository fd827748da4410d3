// Question-bank import speed.
//
// 1. A generated large bank (by default 5,000 questions, 20,000 answers, 200 MB of attachments) is
//    imported through the program's import, and the same rows and blobs are written by a baseline
//    that calls the same procedures through the same driver with statements prepared once, in one
//    transaction. Both read the attachment files; the baseline gets its records already parsed.
// 2. The decoder's output rate next to "gzip -d" on a text of the same size.
//
//   bench_import [--questions N] [--attachment-mb M] [--runs R]
#include "BenchTable.h"
#include "data/AdatModul.h"
#include "import/BankText.h"
#include "import/Huffmann.h"
#include "import/Import.h"
#include "support/TestSupport.h"
#include "tools/BankPacker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// Defaults for one benchmark run. main overwrites questions, attachmentMb and runs from flag/value
// pairs; answersPerQuestion has no flag and stays 4.
struct Options {
    int questions = 5000;
    int answersPerQuestion = 4;
    int attachmentMb = 200;
    int runs = 3;
};

// Wall-clock and process CPU seconds of one run: the machine may be busy with other work, and the
// CPU time shows what the code itself costs.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// CPU time of the whole process, all of its threads, in seconds; only the difference between two
// readings means anything.
double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Both clocks start when the object is built; read() can be called more than once, and each call
// gives the time since construction.
class Stopwatch {
public:
    Stopwatch() : m_cpu(cpuSeconds()) { m_wall.start(); }
    Timing read() const { return {m_wall.nsecsElapsed() / 1e9, cpuSeconds() - m_cpu}; }
private:
    QElapsedTimer m_wall;
    double m_cpu;
};

// lines keeps the unpacked text so the baseline can parse it without decoding the file. textBytes
// is the encoded size before packing, and records counts rec() calls, not lines.
struct GeneratedBank {
    QString path;            // the .dat file
    QStringList lines;       // its text
    qint64 textBytes = 0;
    qint64 attachmentBytes = 0;
    int records = 0;
};

// Joins count words picked from the pool with single spaces; a count of 0 gives an empty string.
QString words(QRandomGenerator &rng, int count)
{
    static const char *pool[] = {"A", "jármű", "vezetője", "köteles", "az", "útkereszteződés", "előtt", "megállni",
                                 "sebességét", "csökkenteni", "gyalogos", "kerékpáros", "elsőbbséget", "adni",
                                 "tábla", "jelzőlámpa", "forgalom", "sáv", "kanyarodás", "parkolás", "éjszaka"};
    QString s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += u' ';
        s += QString::fromUtf8(pool[rng.bounded(int(std::size(pool)))]);
    }
    return s;
}

GeneratedBank generate(const QString &dir, const Options &o)
{
    // The fixed seed makes every run write the same text and the same attachment bytes.
    QRandomGenerator rng(2006);
    GeneratedBank g;
    QStringList &L = g.lines;
    // Each field goes on its own line followed by a "###" line, so rec({"1","A"}) appends "1",
    // "###", "A", "###"; an empty field adds only the "###" line.
    auto rec = [&](const QStringList &fields) {
        for (const QString &f : fields) {
            if (!f.isEmpty())
                L << f;
            L << QStringLiteral("###");
        }
        ++g.records;
    };
    auto n = [](qint64 v) { return QString::number(v); };
    // Questions are spread round-robin over these counts: question q gets group (q-1)%50+1 and
    // explanation (q-1)%200+1, so question 51 falls back to group 1.
    const int subjects = 5, groups = 50, explanations = 200;

    L << "[SZUKITETT_KERDESBANKOK]";
    rec({"1", "Teljesítménymérő kérdésbank", "Próba", "Vizsga", "Gyakorlás", "10", "30", "1", "$00C8F0F0", "x@y.hu"});
    L << "[KEPESITESEK]";
    rec({"1", "Közúti járművezető"});
    L << "[KATEGORIAK]";
    rec({"1", "1", "A"});
    rec({"2", "1", "B"});
    L << "[VIZSGATARGYAK]";
    for (int s = 1; s <= subjects; ++s)
        rec({n(s), "2", words(rng, 3), "T" + n(s), "55", "55", "75", "65", "I", "N", "I", "480", "1", n(s)});
    L << "[KERDESCSOPORTOK]";
    for (int k = 1; k <= groups; ++k)
        rec({n(k), n((k - 1) % subjects + 1), words(rng, 2), "1", "55", "3"});
    L << "[MAGYARAZATOK]";
    for (int m = 1; m <= explanations; ++m)
        rec({n(m), words(rng, 40), words(rng, 20)});
    L << "[KERDESEK]";
    for (int q = 1; q <= o.questions; ++q)
        rec({n(q), n((q - 1) % groups + 1), n((q - 1) % explanations + 1), "2", "11", words(rng, 25), "I", "0", "3",
             "0", "60", "V" + n(q), n(rng.bounded(1, 6))});
    L << "[VALASZOK]";
    // Answer keys are q*10+a, so question 7's answers are 70..73; the first answer of each
    // question is marked "I" with 3 points, the rest "N" with 0.
    for (int q = 1; q <= o.questions; ++q)
        for (int a = 0; a < o.answersPerQuestion; ++a)
            rec({n(q * 10 + a), n(q), words(rng, 12), a == 0 ? "I" : "N", a == 0 ? "3" : "0"});
    L << "[CSATOLASOK]";
    const QString folder = dir + "/nagy/";
    QDir().mkpath(folder);
    // The attachment budget is in decimal megabytes, split evenly over the questions: 200 *
    // 1,000,000 / 5000 gives 40,000 bytes each, and any remainder of the division is dropped.
    const qint64 perAttachment = qint64(o.attachmentMb) * 1000 * 1000 / o.questions;
    // One buffer is reused, and each question refills it with fresh random words, so every file
    // has different content.
    QByteArray blob(perAttachment, Qt::Uninitialized);
    for (int q = 1; q <= o.questions; ++q) {
        rec({n(q), n(q)});
        auto *w = reinterpret_cast<quint32 *>(blob.data());
        for (qsizetype i = 0; i < blob.size() / 4; ++i)
            w[i] = rng.generate();
        // The file name is made of the attachment record's two fields, both q here.
        QFile f(folder + n(q) + "_" + n(q) + ".blb");
        if (!f.open(QIODevice::WriteOnly) || f.write(blob) != blob.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
        g.attachmentBytes += blob.size();
    }
    L << "[KAT_OSSZERENDELES]";
    rec({"A", "1", "A kategória"});
    rec({"B", "2", "B kategória"});

    // The text is encoded as windows-1250 with CRLF line ends and then packed; textBytes is
    // measured before packing.
    QStringEncoder enc("windows-1250");
    QByteArray text;
    for (const QString &l : L) {
        text += enc.encode(l);
        text += "\r\n";
    }
    g.textBytes = text.size();
    const std::vector<uint8_t> packed = bankpack::pack(reinterpret_cast<const uint8_t *>(text.constData()), size_t(text.size()));
    g.path = dir + "/nagy.dat";
    QFile f(g.path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(packed.data()), qint64(packed.size())) != qint64(packed.size()))
        qFatal("cannot write the bank");
    return g;
}

// Each run gets a fresh database and module. DM points at the local module only while it lives and
// is reset before returning. Only the import call itself is timed; setup, the VALASZOK count and
// teardown fall outside the stopwatch.
Timing runImport(const GeneratedBank &g)
{
    TestDatabase db;
    TDM dm(nullptr, db.path());
    DM = &dm;
    dm.DataModuleCreate();
    dm.SetAktFelhasznalo(1);
    Stopwatch t;
    const bool ok = SzukitettKerdesbankImport(g.path);
    const Timing s = t.read();
    if (!ok)
        qFatal("the import was refused");
    // A closed database counts as zero rows, which makes the run fatal below.
    const int rows = dm.ZorvaDatabase().isOpen() ? [&] {
        QSqlQuery q(dm.ZorvaDatabase());
        q.exec("SELECT COUNT(*) FROM VALASZOK");
        q.next();
        return q.value(0).toInt();
    }() : 0;
    dm.DataModuleDestroy();
    DM = nullptr;
    if (rows == 0)
        qFatal("nothing was imported");
    return s;
}

// The same procedure calls and blob writes with statements prepared once per procedure.
Timing runBaseline(const GeneratedBank &g)
{
    // The baseline uses its own database copy and its own connection named "baseline". The inner
    // block destroys the QSqlDatabase handle before removeDatabase, because Qt wants no live
    // handles to a connection when it is removed.
    TestDatabase copy;
    Timing s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "baseline");
        db.setDatabaseName(copy.path());
        db.setUserName("SYSDBA");
        if (!db.open())
            qFatal("baseline open: %s", qPrintable(db.lastError().text()));
        // Parsing happens before the stopwatch starts, so the baseline time leaves out parsing
        // while the import time includes it. Steps that yield nothing are skipped.
        BankText::Reader reader(g.lines, 1);
        QList<BankText::Record> records;
        while (!reader.atEnd())
            if (auto r = reader.step())
                records.append(std::move(*r));
        const QString folder = BankText::attachmentFolder(g.path);

        Stopwatch t;
        if (!db.transaction())
            qFatal("baseline transaction");
        {
            // One prepared statement per section, keyed by the section pointer. owned frees the
            // statements when the inner block ends, before commit.
            QHash<const BankText::Section *, QSqlQuery *> prepared;
            std::vector<std::unique_ptr<QSqlQuery>> owned;
            QSqlQuery empty(db);
            if (!empty.exec("EXECUTE PROCEDURE P_URIT_KAT_OSSZERENDELES"))
                qFatal("baseline: %s", qPrintable(empty.lastError().text()));
            QSqlQuery blob(db);
            blob.prepare("UPDATE CSATOLASOK SET CSA_ADAT = ? WHERE CSA_PK = ?");
            for (const BankText::Record &r : records) {
                QSqlQuery *&q = prepared[r.section];
                if (!q) {
                    owned.push_back(std::make_unique<QSqlQuery>(db));
                    q = owned.back().get();
                    QStringList marks;
                    // The placeholder count comes from the first record of a section and is reused
                    // for its later records: a record with 3 parameters prepares "EXECUTE
                    // PROCEDURE X(?,?,?)".
                    for (qsizetype i = 0; i < r.parameters.size(); ++i)
                        marks << "?";
                    q->prepare(QStringLiteral("EXECUTE PROCEDURE %1(%2)").arg(QLatin1StringView(r.section->procedure), marks.join(',')));
                }
                for (qsizetype i = 0; i < r.parameters.size(); ++i)
                    q->bindValue(int(i), r.parameters[i]);
                // Each call must return a row whose first column is 1; no row or any other value
                // stops the run.
                if (!q->exec() || !q->next() || q->value(0).toDouble() != 1.0)
                    qFatal("baseline: %s", qPrintable(q->lastError().text()));
                // After the procedure call, attachment records also write the file's bytes into
                // CSA_ADAT of the row keyed by the record's first parameter.
                if (qstrcmp(r.section->header, BankText::kAttachmentSection) == 0) {
                    QFile f(BankText::attachmentFile(folder, r.fields[0], r.fields[1]));
                    if (!f.open(QIODevice::ReadOnly))
                        qFatal("baseline: attachment");
                    blob.bindValue(0, f.readAll());
                    blob.bindValue(1, r.parameters[0]);
                    if (!blob.exec())
                        qFatal("baseline: %s", qPrintable(blob.lastError().text()));
                }
            }
        }
        if (!db.commit())
            qFatal("baseline commit");
        // The time is read after commit, so the commit cost is counted.
        s = t.read();
        db.close();
    }
    QSqlDatabase::removeDatabase("baseline");
    return s;
}

// The text is decoded once and compressed once with gzip -6, both untimed. Then five rounds each
// time one decode and one gzip -d process writing to /dev/null; the gzip figure therefore includes
// starting a process.
void decoderVersusGzip(const GeneratedBank &g, const QString &dir)
{
    QFile f(g.path);
    f.open(QIODevice::ReadOnly);
    const QByteArray packed = f.readAll();

    // gzip over the very text, decompressed to /dev/null.
    const Huffmann::Result text = Huffmann::decode(packed);
    if (!text.ok())
        qFatal("decode");
    QFile plain(dir + "/text.txt");
    plain.open(QIODevice::WriteOnly);
    plain.write(text.data);
    plain.close();
    QProcess::execute("sh", {"-c", "gzip -c -6 '" + plain.fileName() + "' > '" + plain.fileName() + ".gz'"});

    // The rates divide this size by median seconds: 20 MB in 0.1 s gives 200 MB/s.
    const double mb = text.data.size() / 1e6;
    BenchTable tabla({QStringLiteral("Kitomorit"), QStringLiteral("gzip -d"), QStringLiteral("ratio")});
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const Huffmann::Result r = Huffmann::decode(packed);
        const double sajat = t.nsecsElapsed() / 1e9;
        if (!r.ok())
            qFatal("decode");
        t.restart();
        QProcess::execute("sh", {"-c", "gzip -d -c '" + plain.fileName() + ".gz' > /dev/null"});
        const double gz = t.nsecsElapsed() / 1e9;
        tabla.add({sajat, gz, sajat / gz});
    }
    std::printf("\nDecoder, %.1f MB of bank text (packed %.1f MB; gzip -6 %.1f MB; gzip a process each run):\n", mb,
                packed.size() / 1e6, QFileInfo(plain.fileName() + ".gz").size() / 1e6);
    tabla.print("s");
    std::printf("  median rate: Kitomorit %.1f MB/s, gzip -d %.1f MB/s\n", mb / tabla.statistic(0, 1),
                mb / tabla.statistic(1, 1));
}

} // namespace

int main(int argc, char **argv)
{
    // The progress window is drawn on the X server when there is one (scripts/bench runs under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options o;
    const QStringList a = app.arguments();
    // Arguments are read as flag/value pairs. An unknown flag skips its value as well, and a final
    // flag with no value is ignored.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == "--questions")
            o.questions = a[i + 1].toInt();
        else if (a[i] == "--attachment-mb")
            o.attachmentMb = a[i + 1].toInt();
        else if (a[i] == "--runs")
            o.runs = a[i + 1].toInt();
    }
    QTemporaryDir dir;
    QElapsedTimer gen;
    gen.start();
    const GeneratedBank g = generate(dir.path(), o);
    std::printf("Bank: %d questions, %d answers, %d records, %.1f MB text, %.1f MB attachments (generated in %.1f s)\n",
                o.questions, o.questions * o.answersPerQuestion, g.records, g.textBytes / 1e6, g.attachmentBytes / 1e6,
                gen.elapsed() / 1000.0);

    // The rate counts the text and the attachment bytes together.
    const double mb = (g.textBytes + g.attachmentBytes) / 1e6;
    BenchTable tabla({QStringLiteral("import"), QStringLiteral("baseline"), QStringLiteral("ratio"),
                      QStringLiteral("import CPU"), QStringLiteral("baseline CPU"), QStringLiteral("CPU ratio")});
    // Within each run the baseline goes first, then the import, and the ratio is taken per run; a
    // ratio above 1 means the import was slower.
    for (int r = 0; r < o.runs; ++r) {
        const Timing base = runBaseline(g);
        const Timing imp = runImport(g);
        tabla.add({imp.wall, base.wall, imp.wall / base.wall, imp.cpu, base.cpu, imp.cpu / base.cpu});
    }
    std::printf("\nImport (SzukitettKerdesbankImport) against the prepared-statement baseline, %d runs:\n", o.runs);
    tabla.print("s");
    std::printf("  median rate: import %.1f MB/s, baseline %.1f MB/s (aim: ratio within 1.25)\n",
                mb / tabla.statistic(0, 1), mb / tabla.statistic(1, 1));

    decoderVersusGzip(g, dir.path());
    return 0;
}
