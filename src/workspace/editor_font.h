#pragma once
#include <QFont>

namespace vesk {

// The station's face, "MS Sans Serif" of the given pixel height (a sans-serif stand-in where it is missing).
QFont stationFont(int pixels);

// The source text's font: the station's face 13 pixels high as the behaviour
// gives it, or a fixed-width face of the same height when the user chose one
// in "Pengaturan".
QFont editorFont(bool fixedWidth);

// The remembered choice (off until the user turns it on).
bool fixedWidthFontChosen();
void setFixedWidthFontChosen(bool chosen);

} // namespace vesk
