// The program entry: one instance per display, then the data module and the chooser, which does the
// rest at its first activation.
#include "data/AdatModul.h"
#include "platform/Application.h"
#include "platform/WindowFinder.h"
#include "shell/Cimek.h"
#include "shell/ValasztoForm.h"

#include <QMessageBox>

int main(int argc, char **argv)
{
    // Before anything of the program exists: is the chooser of a running instance on the display?
    const quint64 futo = WindowFinder::Find(QByteArrayLiteral("TfrmValasztoform"), ProgramCimInditaskor());

    QCoreApplication::setApplicationName(AlkalmazasCim());
    TApplication app(argc, argv);
    if (futo) {
        QMessageBox uzenet(QMessageBox::NoIcon, AlkalmazasCim(), QStringLiteral("A pelvanos már fut egy példányban!"),
                           QMessageBox::Ok);
        uzenet.exec();
        WindowFinder::BringForward(futo);
        return 0;
    }
    app.setQuitOnLastWindowClosed(false);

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
