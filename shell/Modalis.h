#pragma once
// Every window of the shell that is shown modally goes through one replaceable runner, so that a
// test can drive the window (or only record it) instead of blocking in its event loop.
#include <QDialog>
#include <QString>
#include <functional>

using ModalFuttato = std::function<int(QDialog &)>;

// Shows the window modally and returns its result (QDialog::exec() unless a runner is installed).
int ModalisanMutat(QDialog &ablak);
// Installs the runner in force; an empty runner restores QDialog::exec().
void SetModalFuttato(ModalFuttato futtato);

// Creates a window of the class, captions it, shows it modally and releases it afterwards (deferred),
// also when the showing ends in an exception. Returns the window's result.
template <class Ablak>
int AblakMegnyitasa(const QString &felirat)
{
    auto *ablak = new Ablak();
    struct Felszabadito {
        QDialog *ablak;
        ~Felszabadito() { ablak->deleteLater(); }
    } felszabadito{ablak};
    ablak->setWindowTitle(felirat);
    return ModalisanMutat(*ablak);
}
