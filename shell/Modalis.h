#pragma once
// Every window of the shell that is shown modally goes through one replaceable runner, so that a
// test can drive the window (or only record it) instead of blocking in its event loop.
#include <functional>

class QDialog;

using ModalFuttato = std::function<int(QDialog &)>;

// Shows the window modally and returns its result (QDialog::exec() unless a runner is installed).
int ModalisanMutat(QDialog &ablak);
// Installs the runner in force; an empty runner restores QDialog::exec().
void SetModalFuttato(ModalFuttato futtato);
