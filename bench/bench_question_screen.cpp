// Time from the deciding answer of a text question (measured after its blocking pause) to the next
// text question screen painted, against the floor of showing and painting an empty 1024 x 768
// window. The recording calls go to a real database copy through the data module.
//
// Run: xvfb-run -a -s "-screen 0 1024x768x24" ./bench_question_screen [iterations]
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {
QElapsedTimer g_ora;
qint64 g_t0 = 0;

// The default services (the data module) with the pause left out: the clock starts where the
// 1000 ms pause would end.
class BenchServices : public QuestionScreenServices {
public:
    void Szunet(QWidget *w, int) override
    {
        QuestionScreenServices::Szunet(w, 0);   // paints, does not sleep
        g_t0 = g_ora.nsecsElapsed();
    }
};

// Marks the end of a window's first paint: Qt paints the whole widget tree while it handles the
// window's first expose, so the time is taken right after that handling.
class PaintWatch : public QObject {
public:
    qint64 painted = 0;
    std::function<void()> then;
    void watch(QWidget *w)
    {
        painted = 0;
        w->winId();   // creates the native window so its handle can be watched
        w->windowHandle()->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && painted == 0 && static_cast<QWindow *>(o)->isExposed()) {
            o->removeEventFilter(this);
            o->event(e);   // handle it now: the widgets are painted and flushed inside
            painted = g_ora.nsecsElapsed();
            if (then)
                then();
            return true;
        }
        return false;
    }
};

struct Stat {
    double median, p90, min;
};

Stat stat(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min<qsizetype>(v.size() - 1, v.size() * 9 / 10)], v.first()};
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(5, atoi(argv[1])) : 40;

    TestWorld world;
    SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
    BenchServices services;
    QuestionScreenServices::install(&services);
    g_ora.start();

    PaintWatch watch;
    auto waitPainted = [&] {
        QElapsedTimer guard;
        guard.start();
        while (watch.painted == 0 && guard.elapsed() < 5000)
            app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    };

    // Floor: an empty window of the same size, created, shown and painted.
    QList<double> floor;
    for (int i = 0; i < n; ++i) {
        const qint64 t = g_ora.nsecsElapsed();
        QWidget w;
        w.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        w.setFixedSize(1024, 768);
        watch.then = nullptr;
        watch.watch(&w);
        w.show();
        waitPainted();
        floor << (watch.painted - t) / 1e6;
        w.hide();
        app.processEvents();
    }

    // Deciding answer -> next screen painted. The first screen runs its real modal loop and gets a
    // click on its only correct answer; the next one is created by the loader, loaded, shown, started
    // (its start is recorded) and painted.
    QList<double> next;
    bool elso = true;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &f) {
        if (elso) {
            QTimer::singleShot(0, &f, [&f] { QTest::mouseClick(f.ValaszPanelek[2]->Betu(), Qt::LeftButton); });
        } else {
            watch.then = [&f] { f.Bezar(); };
            watch.watch(&f);
        }
        f.ShowModal();
    });
    for (int i = 0; i < n; ++i) {
        elso = true;
        KepernyoToltes(1, kerdes(4, {3}));
        elso = false;
        KepernyoToltes(1, kerdes(5, {1}));
        next << (watch.painted - g_t0) / 1e6;
        app.processEvents();
    }
    setKepernyoMegjelenito({});

    const Stat f = stat(floor), q = stat(next);
    std::printf("platform: %s, iterations: %d\n", qPrintable(QGuiApplication::platformName()), n);
    std::printf("empty 1024x768 window shown+painted : median %7.2f ms  p90 %7.2f ms  min %7.2f ms\n", f.median, f.p90, f.min);
    std::printf("deciding answer -> next screen      : median %7.2f ms  p90 %7.2f ms  min %7.2f ms\n", q.median, q.p90, q.min);
    std::printf("above the floor (median)            : %7.2f ms\n", q.median - f.median);

    QuestionScreenServices::install(nullptr);
    delete SzinBeall;
    SzinBeall = nullptr;
    return 0;
}
