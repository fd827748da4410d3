/*
 * Keeps one replaceable runner for modal windows; with none installed, QDialog::exec() shows them.
 */
#include "platform/Modalis.h"

#include <QDialog>

namespace {
ModalFuttato g_futtato;
}

int ModalisanMutat(QDialog &ablak)
{
    // An empty runner tests false, so exec() takes over.
    if (g_futtato)
        return g_futtato(ablak);
    return ablak.exec();
}

void SetModalFuttato(ModalFuttato futtato) { g_futtato = std::move(futtato); }
