#pragma once
// Pieces shared by the information screens (legend, evaluation sheet, user's guide, trial
// questions, opening and closing screens): label and picture builders, the drawn pictures that
// stand in for the layouts' fixed pictures, the review-mark glyphs and the "mm:ss" time text.
#include "engine/screens/ValaszPanel.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <utility>

class QLabel;
class QPainter;
class QWidget;
class TJustifyRichEdit;

namespace InfoScreen {

// A label with a name, text, font and geometry; alignment as given, no word wrap unless asked.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QRect &geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool wordWrap = false);
// A label sized to its text at the given position.
QLabel *autoLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, const QPoint &pos);
// A picture stretched into its box (the layouts' stretched images).
QLabel *picture(QWidget *parent, const char *name, const QRect &geometry, const QPixmap &pixmap = {});
// Grows a word-wrapped label so that its text shows whole: as wide as its widest hand-broken line,
// as high as its wrapped lines (the layouts' sizes fit Times New Roman; a substitute runs wider).
void growToText(QLabel *label);
// Text colour of a label in every state, so that a label inside an input-blocked area keeps it.
void setTextColor(QLabel *label, const QColor &color);

// The scheme's pictures and text colour (empty / black without a scheme).
QPixmap answerButtonUp();
QPixmap skipButton();
QColor schemeTextColor();

// The mark glyph over an answer button, as the answer component draws it: the check of a correct
// answer, the X of a wrong mark and the crossed box of an unanswered question.
QString markText(TJeloles mark);
QString markFontFamily(TJeloles mark);
QColor markColor(TJeloles mark);
// A label showing a mark glyph in its colour, bold, at a character height in pixels.
QLabel *markLabel(QWidget *parent, const char *name, TJeloles mark, int pixelSize, const QRect &geometry,
                  Qt::Alignment alignment);

// A transparent picture of the given size, painted anti-aliased by the function.
QPixmap drawn(const QSize &size, const std::function<void(QPainter &)> &paint);

// The legend's three sample buttons, one per mark of the evaluation sheet (right, wrong,
// unanswered), with their top-left corners: the answer button picture, its letter A, B or C, and the
// mark drawn over it. The labels are stored through the given slots, in that order.
using LabelSlots = std::array<QLabel **, 3>;
void legendSamples(QWidget *parent, const std::array<QPoint, 3> &corners, const LabelSlots &buttons,
                   const LabelSlots &letters, const LabelSlots &marks);

// A line for a sentence with coloured parts: a panel that takes no input, with a centred rich text
// in bold 17 filling it. Returns the panel and the text.
std::pair<QWidget *, TJustifyRichEdit *> sentenceLine(QWidget *parent, const char *panelName, const char *textName,
                                                      const QRect &geometry);

// Drawn stand-ins for the fixed pictures of the layouts.
QPixmap captionStrip(const QSize &size);               // the strip behind a legend caption
// The frame behind an explanation of the guide: a rounded box with a pointer towards what it explains.
QPixmap explanationFrame(const QSize &size, const QRect &body, const QPoint &tip);
QPixmap pointerArrow(const QSize &size);               // the guide's arrow towards the answer button
QPixmap pedestrianCrossingSign(const QSize &size);     // warning sign of a pedestrian crossing

// Seconds as "mm:ss": whole minutes (two digits at least) and seconds; below zero reads 00:00.
QString minutesSeconds(int seconds);

// A read-only rich text of the information screens: no frame, no scroll bars, no input.
TJustifyRichEdit *richText(QWidget *parent, const char *name, const QRect &geometry, const QFont &font);
// Gives every line of the control's text the same height in pixels (the layouts' line pitch).
void setLineHeight(TJustifyRichEdit *edit, int pixels);
// Makes characters [start, start + length) of the control's text bold and, when given, coloured.
void emphasise(TJustifyRichEdit *edit, int start, int length, bool bold, const QColor &color = {});

} // namespace InfoScreen
