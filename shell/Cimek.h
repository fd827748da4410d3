#pragma once
// The two titles of the program. The application title names the program (the program entry also
// makes it the application name) and begins the captions of the windows opened from the main
// window; the program title captions the chooser and the main window and is what a second start
// looks for. The program entry keeps its own copy of the program title, equal to entry 121 of the
// message table, because it searches before the message table exists.
#include "data/Utility.h"

#include <QString>

inline QString ProgramCimInditaskor() { return QStringLiteral("Zorva Egyéni Pelvanos v2.81"); }
// The window class under which the chooser is registered and found.
inline constexpr const char *ValasztoAblakOsztaly = "TfrmValasztoForm";
