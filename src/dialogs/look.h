#pragma once

class QApplication;
class QWidget;

// The station's look in one place: a Qt style, the fonts of the windows with
// free stand-ins where the named families are not installed, and one style
// sheet with the backgrounds, font colours and the skinned controls' shapes.
void applyStationLook(QApplication& app);

// Names what a skinned control is ("caption", "status", "memoryGrid" ...): the
// style sheet selects it by this role, QLabel[role="caption"], so the look does
// not hang on the control's objectName. Set where the control is made.
void setLookRole(QWidget* widget, const char* role);

// Maps each font family the windows name to an installed, metrically close
// free family when the family itself is missing. Called by applyStationLook.
void installFontFallbacks();
