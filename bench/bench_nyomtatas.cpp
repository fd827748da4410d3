// Printing a 50-question test sheet with 20 pictures (every picture kind of the demo bank) to PDF:
// the cover, the sheet and the key through the print command (the print query, the report layer
// with its events, answer counts and picture decoding, which runs on a worker thread while the cover
// and the sheet print), next to the floor: the same texts in their fonts and the already decoded
// pictures drawn straight onto PDF painters at the places the report put them, with no query, no
// layout and no events. The print query and the picture decoding, which the floor does not do, are
// also timed alone. The machine's load changes from run to run, so each command is also compared
// with the floor run right after it.
//
// Run: ./bench_nyomtatas [runs]
#include "printing/SheetFixture.h"

#include "engine/pictures/KepDekodolo.h"
#include "platform/Fonts.h"
#include "printing/Nyomtatas.h"
#include "printing/PrinterProvider.h"
#include "printing/Report.h"
#include "printing/Tesztlap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Kerdesek = 50;
constexpr int Kepek = 20;   // on the even-numbered questions, up to the twentieth picture

const char *const kKepFajlok[] = {"1_1.blb", "2_2.blb", "3_3.blb", "4_4.blb", "5_5.blb", "17_15.blb", "14_9.blb",
                                   "18_16.blb", "12_8.blb", "16_14.blb"};

int tesztlapKeszitese(SheetFixture &f)
{
    const QString szoveg = QStringLiteral("Mérési kérdés, amely elég hosszú ahhoz, hogy a kérdés dobozában "
                                          "legalább két sorba törjön, ahogy a valódi kérdések is. ");
    QList<SheetPosition> pozicio;
    int kep = 0;
    for (int k = 1; k <= Kerdesek; ++k) {
        const bool kepes = kep < Kepek && k % 2 == 0;
        QList<SheetAnswer> valaszok;
        for (int v = 1; v <= 3 + k % 3; ++v)
            valaszok << SheetAnswer{QStringLiteral("%1. válasz a(z) %2. kérdésre, egy sorban.").arg(v).arg(k), v == 1, v == 1 ? 2 : 0};
        QList<QByteArray> csatolas;
        if (kepes)
            csatolas << SheetFixture::demoPicture(QString::fromLatin1(kKepFajlok[kep++ % std::size(kKepFajlok)]));
        f.addQuestion(k, kepes ? 2 : 1, szoveg.repeated(1 + k % 2), valaszok, csatolas);
        pozicio << SheetPosition{k};
    }
    return f.addSheet(pozicio);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double minimum(const QList<double> &v) { return v.isEmpty() ? 0 : *std::min_element(v.begin(), v.end()); }
double maximum(const QList<double> &v) { return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The floor: every text and picture of the log drawn at its place, page by page, on fresh PDF
// printers, one per print run, with the pictures decoded beforehand.
void alapvonal(const PlacementLog &log, const QList<QImage> &kepek, const QString &mappa)
{
    qsizetype e = 0;
    int kep = 0;
    for (int run = 1; run <= log.runs.size(); ++run) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("%1/alap-%2.pdf").arg(mappa).arg(run));
        printer.setFullPage(true);
        printer.setPageSize(log.runs.at(run - 1).pageSize);
        QPainter p(&printer);
        const double s = printer.resolution() / 25.4;
        int oldal = 1;
        for (; e < log.entries.size() && log.entries.at(e).run == run; ++e) {
            const Placement &pl = log.entries.at(e);
            if (pl.page != oldal) {
                printer.newPage();
                oldal = pl.page;
            }
            const QRectF r(pl.rect.x() * s, pl.rect.y() * s, pl.rect.width() * s, pl.rect.height() * s);
            if (pl.kind == Placement::Text && !pl.text.isEmpty()) {
                p.setFont(pl.font);
                p.drawText(r, Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, pl.text);
            }
            else if (pl.kind == Placement::Image && pl.picture)
                p.drawImage(r, kepek.at(kep++ % kepek.size()));
            if (pl.kind == Placement::Shape || pl.frame)
                p.drawRect(r);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Fonts::InstallSubstitutions();
    const int futasok = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    TestWorld w;
    SheetFixture f;
    const int ktl = tesztlapKeszitese(f);

    // One logged run gives the floor its texts, places and pictures; the timed runs go without a log.
    PlacementLog log;
    {
        QTemporaryDir mappa;
        PdfFilePrinter printer(mappa.path());
        TesztlapNyomtatas(ktl, 1, 1, printer, &log);
    }
    QList<QImage> kepek;
    for (int k = 0; k < Kepek; ++k)
        kepek << decodePicture(SheetFixture::demoPicture(QString::fromLatin1(kKepFajlok[k % std::size(kKepFajlok)])));

    // Interleaved, so that both see the same load of the machine.
    QList<double> nyomtatas, alap, dekodolas, lekerdezes;
    for (int i = 0; i < futasok; ++i) {
        QTemporaryDir mappa;
        PdfFilePrinter printer(mappa.path());
        QElapsedTimer t;
        t.start();
        TesztlapNyomtatas(ktl, 1, 1, printer);
        nyomtatas << t.nsecsElapsed() / 1e6;

        t.restart();
        alapvonal(log, kepek, mappa.path());
        alap << t.nsecsElapsed() / 1e6;

        t.restart();
        {
            TfrmTesztlap frm;
            frm.qryKerdesekOpen(TesztlapNyomtatasSQL(), ktl);
        }
        lekerdezes << t.nsecsElapsed() / 1e6;

        t.restart();
        for (int k = 0; k < Kepek; ++k)
            decodePicture(SheetFixture::demoPicture(QString::fromLatin1(kKepFajlok[k % std::size(kKepFajlok)])));
        dekodolas << t.nsecsElapsed() / 1e6;
    }

    int oldalak = 0;
    for (const Placement &p : log.entries)
        oldalak = std::max(oldalak, p.page);
    std::printf("test sheet of %d questions, %d pictures; sheet %d pages; %d runs, medians:\n", Kerdesek, Kepek, oldalak,
                futasok);
    const double parancs = median(nyomtatas), padlo = median(alap);
    std::printf("  cover + sheet + key through the print command:   %8.1f ms\n", parancs);
    std::printf("  floor (same texts and pictures drawn directly):   %8.1f ms\n", padlo);
    std::printf("  of the command: the print query alone            %8.1f ms\n", median(lekerdezes));
    std::printf("                  decoding the %d pictures alone    %8.1f ms\n", Kepek, median(dekodolas));
    std::printf("  ratio of the medians: %.2f (goal at most 1.5)\n", parancs / padlo);
    std::printf("  ratio of the medians without the query: %.2f\n", (parancs - median(lekerdezes)) / padlo);
    // Each command against the floor run right after it, under the same load of the machine.
    QList<double> aranyok;
    for (int i = 0; i < futasok; ++i)
        aranyok << nyomtatas.at(i) / alap.at(i);
    std::printf("  per-run ratio to the floor: min %.2f, median %.2f, max %.2f\n", minimum(aranyok), median(aranyok),
                maximum(aranyok));
    QStringList egyenkent;
    for (double a : aranyok)
        egyenkent << QString::number(a, 'f', 2);
    std::printf("  per run: %s\n", qPrintable(egyenkent.join(u' ')));
    return 0;
}
