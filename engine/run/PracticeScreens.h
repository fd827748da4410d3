#pragma once
// The information screens that the practice shows around the question screens, as replaceable
// calls: each creates its screen, captions it, loads it where it takes a key, shows it modally and
// releases it. The run calls them at their places; tests replace them to follow the run without
// windows. A call whose screen is not part of the program yet shows nothing.
#include <functional>

struct PracticeScreens {
    std::function<void()> HasznalatiUtmutato;           // user's guide (lead-in 1)
    std::function<void()> ProbaVizsgaNyitokep;          // trial opening screen (lead-in 2)
    std::function<void()> ProbaKerdes;                  // trial text question (lead-in 3)
    std::function<void()> ProbaKerdesKepes;             // trial picture question (lead-in 4)
    std::function<void(int vfejPk)> VizsgaNyitokep;     // subject opening screen of a header
    std::function<void()> VizsgaCiklus;                 // second-pass notice
    std::function<void(int vfejPk, int masodperc)> JelolesMagyarazat;   // legend
    std::function<void(int vfejPk, int masodperc)> Ertekeles;           // evaluation sheet
    std::function<void()> VizsgaZaroKep;                // closing screen

    // The program's own screens.
    static PracticeScreens alap();
    // The calls in force (the program's own until a test replaces them).
    static PracticeScreens &instance();
};
