// Showing a picture question whose attachment is a 1024 x 768 JPEG (screen created, loaded with
// the picture decoded, shown and painted), next to decoding the same JPEG alone. The aim: the
// screen within 20 ms of the decode.
//
// Run: scripts/bench picture_screen [-- iterations]   (offscreen), or under
//      xvfb-run -a -s "-screen 0 1024x768x24" ./bench_picture_screen [iterations]
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/pictures/KepDekodolo.h"
#include "engine/screens/alapVizsgaKepes.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {
QElapsedTimer g_ora;

// The end of a window's first paint: Qt paints the whole widget tree while it handles the window's
// first expose, so the time is taken right after that handling.
class PaintWatch : public QObject {
public:
    qint64 painted = 0;
    void watch(QWidget *w)
    {
        painted = 0;
        w->winId();
        w->windowHandle()->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && painted == 0 && static_cast<QWindow *>(o)->isExposed()) {
            o->removeEventFilter(this);
            o->event(e);
            painted = g_ora.nsecsElapsed();
            return true;
        }
        return false;
    }
};

// A photograph-like 1024 x 768 picture: gradients, shapes and grain, so that the JPEG is of a
// realistic size rather than a flat colour's few kilobytes.
QByteArray photoJpeg()
{
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, 768);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(0.55, QColor(200, 220, 235));
    sky.setColorAt(0.56, QColor(80, 120, 60));
    sky.setColorAt(1, QColor(40, 70, 30));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(70, 70, 75));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(420, 430), QPoint(600, 430), QPoint(1000, 768), QPoint(20, 768)}));
    QRandomGenerator rng(7);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), 80 + rng.bounded(150), 60 + rng.bounded(180)));
        p.drawEllipse(QPoint(rng.bounded(1024), rng.bounded(768)), 2 + rng.bounded(30), 2 + rng.bounded(30));
    }
    p.end();
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = rng.bounded(21) - 10;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(85);
    writer.write(img);
    return out;
}

struct Stat {
    double median, p90, min;
};

Stat stat(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min<qsizetype>(v.size() - 1, v.size() * 9 / 10)], v.first()};
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(5, atoi(argv[1])) : 30;

    SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
    Konstansok = new TKonstansok(false);
    LoggingServices services;
    services.allapotok = {7};
    QuestionScreenServices::install(&services);
    g_ora.start();

    const QByteArray jpeg = photoJpeg();
    TKerdesParameterek rec = kerdes(4, {2}, {}, 60);
    rec.Szelesseg = 450;
    rec.Csatolasok = {jpeg};

    // Warm-up: fonts, plugins and the first window.
    for (int i = 0; i < 3; ++i)
        decodePicture(jpeg);

    QList<double> decode;
    for (int i = 0; i < n; ++i) {
        const qint64 t = g_ora.nsecsElapsed();
        const QImage img = decodePicture(jpeg);
        decode << (g_ora.nsecsElapsed() - t) / 1e6;
        if (img.size() != QSize(1024, 768)) {
            std::fprintf(stderr, "decoded to the wrong size\n");
            return 1;
        }
    }

    PaintWatch watch;
    QList<double> screen;
    QList<double> load;
    for (int i = 0; i < n + 1; ++i) {
        const qint64 t = g_ora.nsecsElapsed();
        {
            TfrmAlapVizsgaKepes f;
            f.Betolt(rec);
            const qint64 loaded = g_ora.nsecsElapsed();
            watch.watch(&f);
            f.show();
            QElapsedTimer guard;
            guard.start();
            while (watch.painted == 0 && guard.elapsed() < 5000)
                app.processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (i > 0) {   // the first showing also loads fonts and the platform window machinery
                screen << (watch.painted - t) / 1e6;
                load << (loaded - t) / 1e6;
            }
            f.allapotTimer->stop();
            f.hide();
        }
        app.processEvents();
    }

    const Stat d = stat(decode), s = stat(screen), l = stat(load);
    std::printf("JPEG 1024 x 768, %lld bytes; %d runs, platform %s\n", qlonglong(jpeg.size()), n,
                qPrintable(QGuiApplication::platformName()));
    std::printf("decode alone                      median %6.2f ms  p90 %6.2f  min %6.2f\n", d.median, d.p90, d.min);
    std::printf("screen created + loaded           median %6.2f ms  p90 %6.2f  min %6.2f\n", l.median, l.p90, l.min);
    std::printf("screen created, loaded, painted   median %6.2f ms  p90 %6.2f  min %6.2f\n", s.median, s.p90, s.min);
    std::printf("screen - decode (median)          %6.2f ms   (aim: within 20 ms)  %s\n", s.median - d.median,
                s.median - d.median <= 20 ? "MET" : "MISSED");
    QuestionScreenServices::install(nullptr);
    return 0;
}
