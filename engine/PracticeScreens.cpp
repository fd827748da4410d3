#include "engine/PracticeScreens.h"

#include "engine/VizsgaCiklus.h"

#include <memory>

namespace {
// Creates the screen, keeps it in its global while it is shown, and releases it however the
// showing ends.
template <class T>
void modalisan(T *&globalis, const std::function<void(T &)> &elokeszit)
{
    std::unique_ptr<T> frm(new T(nullptr));
    globalis = frm.get();
    struct Torles {
        T *&g;
        ~Torles() { g = nullptr; }
    } torles{globalis};
    if (elokeszit)
        elokeszit(*frm);
    frm->exec();
}
}

PracticeScreens PracticeScreens::alap()
{
    PracticeScreens k;
    // The second-pass notice keeps the caption of its layout.
    k.VizsgaCiklus = [] { modalisan<TfrmVizsgaCiklus>(frmVizsgaCiklus, {}); };
    // Not part of the program yet: these show nothing.
    k.HasznalatiUtmutato = [] {};
    k.ProbaVizsgaNyitokep = [] {};
    k.ProbaKerdes = [] {};
    k.ProbaKerdesKepes = [] {};
    k.VizsgaNyitokep = [](int) {};
    k.JelolesMagyarazat = [](int, int) {};
    k.Ertekeles = [](int, int) {};
    k.VizsgaZaroKep = [] {};
    return k;
}

PracticeScreens &PracticeScreens::instance()
{
    static PracticeScreens k = alap();
    return k;
}
