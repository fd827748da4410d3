// The program entry: a display to show on, one instance per display, then the data module and the
// chooser, which does the rest at its first activation.
#include "data/AdatModul.h"
#include "data/EngineLockFolder.h"
#include "data/EngineWarmUp.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/LookAndLanguage.h"
#include "platform/WindowFinder.h"
#include "shell/Cimek.h"
#include "shell/Main.h"
#include "shell/ValasztoForm.h"

#include <QIcon>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv)
{
    TApplication::blockEndSignals();
    // Without a display Qt would end the program with an abort; say why instead, before any thread starts.
    if (const QByteArray problem = DisplayCheck::Problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "pelvanos: %s\n", problem.constData());
        return 1;
    }
    // Before any thread exists: this may set the engine's lock folder in the environment.
    EngineLockFolder::Prepare();
    // Reading the font configuration creates nothing of the program; it overlaps the rest of the start.
    FontConfigWarmUp::Start();
    // Before anything of the program exists: is the chooser of a running instance on the display?
    const quint64 futo = WindowFinder::Find(QByteArrayLiteral("TfrmValasztoform"), ProgramCimInditaskor());
    // The engine's slow first attachment runs while the GUI starts; the data module's open joins it.
    if (!futo)
        EngineWarmUp::Start(TDM::DefaultDatabasePath(), QLatin1String(TDM::KapcsolatFelhasznalo), AdatbazisJelszo());

    // The windows live on the X display that the search above looks at, also in a Wayland session.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication::setApplicationName(AlkalmazasCim());
    TApplication app(argc, argv);
    TApplication::installEndSignalHandlers();
    LookAndLanguage::Install();
    if (futo) {
        QMessageBox uzenet(QMessageBox::NoIcon, AlkalmazasCim(), QStringLiteral("A pelvanos már fut egy példányban!"),
                           QMessageBox::Ok);
        uzenet.exec();
        // Ended by a signal instead of the user's OK: the other instance stays where it is.
        if (!TApplication::terminating())
            WindowFinder::BringForward(futo);
        return 0;
    }
    app.setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(TfrmMain::Logo()));

    DM = new TDM;
    DM->DataModuleCreate();
    int eredmeny = 0;
    if (!TApplication::terminating()) {
        // The chooser is the main form: closing it ends the message loop.
        auto *valaszto = new TfrmValasztoForm;
        QObject::connect(valaszto, &TfrmValasztoForm::Bezarva, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        valaszto->show();
        eredmeny = app.exec();
        delete valaszto;
    }
    DM->DataModuleDestroy();
    delete DM;
    DM = nullptr;
    return eredmeny;
}
