#pragma once
// Every window of the program that is shown modally goes through one replaceable runner, so that a
// test can drive the window (or only record it) instead of blocking in its event loop.
#include <QDialog>
#include <QString>
#include <functional>
#include <utility>

using ModalFuttato = std::function<int(QDialog &)>;

// Shows the window modally and returns its result (QDialog::exec() unless a runner is installed).
int ModalisanMutat(QDialog &ablak);
// Installs the runner in force; an empty runner restores QDialog::exec().
void SetModalFuttato(ModalFuttato futtato);

// Creates a window of class T from the given constructor arguments, captions it (an empty caption keeps the layout's), shows it modally
// and releases it (deferred) when the showing has ended, also after an exception. A failure to
// create the window passes to the caller.
template <class T, class... Args>
int AblakModalisan(const QString &cim = {}, Args &&...args)
{
    auto *ablak = new T(std::forward<Args>(args)...);
    struct Felszabadito {
        QDialog *ablak;
        ~Felszabadito() { ablak->deleteLater(); }
    } felszabadito{ablak};
    if (!cim.isEmpty())
        ablak->setWindowTitle(cim);
    return ModalisanMutat(*ablak);
}
