// Start-up time: from starting the program's process to its main window mapped on the X server,
// against a bare Qt program that opens the same database through the same driver, reads one row and
// shows one window. Both run as fresh processes on a fresh copy of the database, in turns.
//
// Run: ./bench_startup [runs] (scripts/bench startup); without an X display it runs itself again under
// xvfb-run -a -s "-screen 0 1024x768x24".
#include "BenchTable.h"
#include "data/EngineLockFolder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

const QString ProgramCim = QStringLiteral("Zorva Egyéni Pelvanos v2.81");
const QString AlapCim = QStringLiteral("Bare start-up baseline");

// The bare program: the same database opened through QIBASE, one row read, one window shown.
int bare(int argc, char **argv, const QString &adatbazis)
{
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
    db.setDatabaseName(adatbazis);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(QStringLiteral("plumtweed"));
    if (!db.open()) {
        std::fprintf(stderr, "bare: cannot open %s\n", qPrintable(adatbazis));
        return 1;
    }
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT FLH_JOG_PK_FK FROM FELHASZNALOK WHERE FLH_PK=1"));
        q.next();
    }
    QWidget w;
    w.setWindowTitle(AlapCim);
    w.resize(688, 434);
    w.show();
    return app.exec();
}

QString caption(Display *d, Window w)
{
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString s;
    if (XGetWindowProperty(d, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data) {
        s = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
        XFree(data);
    }
    return s;
}

int ignore(Display *, XErrorEvent *) { return 0; }

// True when a mapped top-level window with this caption exists whose class is not the excluded one.
bool mapped(Display *d, const QString &cim, const char *kizartOsztaly)
{
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (caption(d, children[i]) != cim)
            continue;
        XClassHint hint{};
        bool kizart = false;
        if (XGetClassHint(d, children[i], &hint)) {
            kizart = kizartOsztaly && hint.res_class && qstricmp(hint.res_class, kizartOsztaly) == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        found = !kizart;
    }
    if (children)
        XFree(children);
    return found;
}

// Starts the process and returns the milliseconds until its window is mapped (-1 on time-out).
double meres(Display *d, const QString &program, const QStringList &args, const QString &munkaMappa,
             const QString &cim, const char *kizartOsztaly)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setWorkingDirectory(munkaMappa);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start();
    double ms = -1;
    while (t.elapsed() < 30000) {
        if (mapped(d, cim, kizartOsztaly)) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
        if (p.state() == QProcess::NotRunning)
            break;
        QThread::usleep(500);
    }
    p.kill();
    p.waitForFinished(10000);
    // Wait until the window has gone, so the next run starts on an empty screen.
    while (mapped(d, cim, kizartOsztaly) && t.elapsed() < 40000)
        QThread::usleep(500);
    return ms;
}

}   // namespace

int main(int argc, char **argv)
{
    // The bare program and the program itself open the database with the lock folder chosen here.
    EngineLockFolder::Prepare();
    if (argc >= 3 && QByteArray(argv[1]) == "--bare")
        return bare(argc, argv, QString::fromLocal8Bit(argv[2]));

    const int futasok = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        if (!qEnvironmentVariableIsSet("BENCH_STARTUP_XVFB")) {
            qputenv("BENCH_STARTUP_XVFB", "1");
            std::vector<char *> args{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
                                     const_cast<char *>("-screen 0 1024x768x24")};
            for (int i = 0; i < argc; ++i)
                args.push_back(argv[i]);
            args.push_back(nullptr);
            execvp("xvfb-run", args.data());
        }
        std::fprintf(stderr, "bench_startup needs an X server (xvfb-run was not found)\n");
        return 1;
    }
    XSetErrorHandler(ignore);

    const QString program = QStringLiteral(BUILD_DIR "/pelvanos");
    const QString demo = QStringLiteral(BUILD_DIR "/demo/egyeni.gdb");
    const QString minta = QFileInfo::exists(demo) ? demo : QStringLiteral(TEMPLATE_DB);
    if (!QFileInfo::exists(program)) {
        std::fprintf(stderr, "%s is not built\n", qPrintable(program));
        return 1;
    }
    QTemporaryDir mappa;
    const QString peldany = mappa.filePath(QStringLiteral("pelvanos"));
    QFile::copy(program, peldany);
    const QString adatbazis = mappa.filePath(QStringLiteral("egyeni.gdb"));
    auto frissAdatbazis = [&] {
        QFile::remove(adatbazis);
        QFile::copy(minta, adatbazis);
        QFile::setPermissions(adatbazis, QFile::ReadOwner | QFile::WriteOwner);
    };
    const QString sajat = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();

    std::printf("Start-up to the main window shown (database %s), %d runs each\n", qPrintable(QFileInfo(minta).fileName()),
                futasok);
    BenchTable tabla({QStringLiteral("program"), QStringLiteral("bare Qt"), QStringLiteral("ratio")});
    // One unmeasured start of each warms the file cache.
    frissAdatbazis();
    meres(d, peldany, {}, mappa.path(), ProgramCim, "TfrmValasztoForm");
    frissAdatbazis();
    meres(d, sajat, {"--bare", adatbazis}, mappa.path(), AlapCim, nullptr);
    for (int i = 0; i < futasok; ++i) {
        frissAdatbazis();
        const double a = meres(d, peldany, {}, mappa.path(), ProgramCim, "TfrmValasztoForm");
        frissAdatbazis();
        const double b = meres(d, sajat, {"--bare", adatbazis}, mappa.path(), AlapCim, nullptr);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "run %d timed out (program %.1f, bare %.1f)\n", i + 1, a, b);
            return 1;
        }
        tabla.add({a, b, a / b});
    }
    tabla.print("ms");
    std::printf("aim: ratio at most 1.40\n");
    XCloseDisplay(d);
    return 0;
}
