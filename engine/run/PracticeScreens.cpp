/*
 * Builds the program's own set of information-screen calls and keeps the set in force as a
 * function-local static. Each call goes through modalisan, which creates the form with no parent,
 * points the form's global at it for the length of the modal showing, and runs an optional
 * preparation that captions and loads it before exec. Captions join the application title with an
 * entry of the message table.
 */
#include "engine/run/PracticeScreens.h"

#include "data/KonstansUnit.h"
#include "engine/leadin/Ertekeles.h"
#include "engine/leadin/HasznalatiUtmutato.h"
#include "engine/leadin/JelolesMagyarazat.h"
#include "engine/leadin/ProbaKerdes.h"
#include "engine/leadin/ProbaKerdesKepes.h"
#include "engine/leadin/ProbaVizsgaNyitokep.h"
#include "engine/leadin/VizsgaCiklus.h"
#include "engine/leadin/VizsgaNyitoKep.h"
#include "engine/leadin/VizsgaZarokep.h"

#include <memory>

namespace {
// Creates the screen, keeps it in its global while it is shown, and releases it however the
// showing ends.
template <class T>
void modalisan(T *&globalis, const std::function<void(T &)> &elokeszit)
{
    std::unique_ptr<T> frm(new T(nullptr));
    globalis = frm.get();
    // Declared after frm, so it is destroyed first: the global is cleared before the form is
    // deleted, even when the preparation or exec throws.
    struct Torles {
        T *&g;
        ~Torles() { g = nullptr; }
    } torles{globalis};
    // An empty function skips the preparation, as the second-pass notice does.
    if (elokeszit)
        elokeszit(*frm);
    frm->exec();
}

// The application title followed by a suffix of the message table.
QString felirat(int bejegyzes) { return AlkalmazasCim() + (Konstansok ? Konstansok->Szoveg(bejegyzes) : QString()); }
}

PracticeScreens PracticeScreens::alap()
{
    PracticeScreens k;
    // The second-pass notice keeps the caption of its layout.
    k.VizsgaCiklus = [] { modalisan<TfrmVizsgaCiklus>(frmVizsgaCiklus, {}); };
    k.HasznalatiUtmutato = [] {
        modalisan<TfrmHasznalatiUtmutato>(frmHasznalatiUtmutato, [](auto &f) { f.setWindowTitle(felirat(44)); });
    };
    k.ProbaVizsgaNyitokep = [] {
        modalisan<TfrmProbaVizsgaNyitokep>(frmProbaVizsgaNyitokep, [](auto &f) { f.setWindowTitle(felirat(115)); });
    };
    k.ProbaKerdes = [] { modalisan<TfrmProbaKerdes>(frmProbaKerdes, [](auto &f) { f.setWindowTitle(felirat(117)); }); };
    k.ProbaKerdesKepes = [] {
        modalisan<TfrmProbaKerdesKepes>(frmProbaKerdesKepes, [](auto &f) { f.setWindowTitle(felirat(117)); });
    };
    k.VizsgaNyitokep = [](int vfej) {
        modalisan<TfrmVizsgaNyitokep>(frmVizsgaNyitokep, [vfej](auto &f) {
            f.setWindowTitle(felirat(115));
            f.Betolt(vfej);
        });
    };
    k.JelolesMagyarazat = [](int vfej, int masodperc) {
        modalisan<TfrmJelolesMagyarazat>(frmJelolesMagyarazat, [vfej, masodperc](auto &f) {
            f.setWindowTitle(felirat(46));
            f.Betolt(vfej, masodperc);
        });
    };
    // Unlike the other keyed screens, this one is loaded before it is captioned.
    k.Ertekeles = [](int vfej, int masodperc) {
        modalisan<TfrmErtekeles>(frmErtekeles, [vfej, masodperc](auto &f) {
            f.Betolt(vfej, masodperc);
            f.setWindowTitle(felirat(119));
        });
    };
    k.VizsgaZaroKep = [] {
        modalisan<TfrmVizsgaZaroKep>(frmVizsgaZaroKep, [](auto &f) { f.setWindowTitle(felirat(116)); });
    };
    return k;
}

PracticeScreens &PracticeScreens::instance()
{
    // Built on the first call only; tests replace calls by assigning through the returned
    // reference.
    static PracticeScreens k = alap();
    return k;
}
