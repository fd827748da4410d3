// The subject and question-group choosers: a fresh tree chooser per call, set to its level, shown
// modally and read. Key -1: the chooser was not confirmed; key 0: it failed (the failure is
// swallowed, only written to standard error).
#include "data/Utility.h"
#include "shell/KerdescsoportTallozo.h"
#include "shell/Modalis.h"

#include <QDebug>
#include <exception>
#include <memory>

namespace {

struct TallozoFelszabadito {
    TfrmKerdescsoportTallozo *frm;
    ~TallozoFelszabadito()
    {
        if (frmKerdescsoportTallozo == frm)
            frmKerdescsoportTallozo = nullptr;
        frm->deleteLater();
    }
};

// Runs the chooser at the given level; true when it closed with ok. Creation errors pass to the
// caller, errors while it is set up or shown are swallowed (ok = false, failed = true).
template <class Olvaso>
void Valasztas(int szint, int &kulcs, Olvaso olvas)
{
    auto *frm = new TfrmKerdescsoportTallozo();
    TallozoFelszabadito felszabadito{frm};
    try {
        frm->SetMod(szint);
        if (ModalisanMutat(*frm) == QDialog::Accepted)
            olvas(*frm);
        else
            kulcs = -1;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Chooser failed:" << e.what();
    } catch (...) {
        qWarning() << "Chooser failed with an unknown exception";
    }
}

}   // namespace

TVizsgatargyParameterek VizsgatargyValasztas()
{
    TVizsgatargyParameterek rekord;
    Valasztas(3, rekord.VizPK, [&](TfrmKerdescsoportTallozo &frm) { frm.GetVizsgatargyParameterek(rekord); });
    return rekord;
}

TKerdescsoportParameterek KerdescsoportValasztas()
{
    TKerdescsoportParameterek rekord;
    Valasztas(4, rekord.KrcPK, [&](TfrmKerdescsoportTallozo &frm) { frm.GetKerdescsoportParameterek(rekord); });
    return rekord;
}
