#pragma once
// The frame shared by the list windows and the maintenance windows: no border icons (the window is
// left through its buttons, or Esc), 1024 x 768 with the frame, the layouts' default font, and the
// picture buttons of the bottom row.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The layouts make the window 1024 x 768 with its frame; this is the client area inside it.
inline constexpr int ListaKliensSzelesseg = 1016;
inline constexpr int ListaKliensMagassag = 734;
// The bottom button row and the status bar under it.
inline constexpr int GombsorMagassag = 32;
inline constexpr int AllapotsorMagassag = 19;

// The window flags of these windows: a caption, no close box.
inline constexpr Qt::WindowFlags ListaAblakJelzok = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Size and font of a list or maintenance window.
void ListaAblakKeret(QDialog &ablak);

// A button of a bottom row at its layout place (left, top, width; 25 high).
QPushButton *SorGomb(QWidget *sor, const QString &felirat, const char *nev, int bal, int szelesseg, int fent = 4);

// An edit field of a maintenance window with its label to the left, at the layout place of the
// field (left, top, width; 21 high) and at most `hossz` characters; locked until editing begins.
QLineEdit *Mezo(QWidget *hely, const char *nev, const QString &felirat, int bal, int fent, int szelesseg, int hossz,
                QLabel **cimke = nullptr);
