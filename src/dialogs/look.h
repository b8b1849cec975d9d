#pragma once

class QApplication;

// The station's look in one place: a Qt style, the fonts of the windows with
// free stand-ins where the named families are not installed, and one style
// sheet with the backgrounds, font colours and the skinned controls' shapes.
void applyStationLook(QApplication& app);

// Maps each font family the windows name to an installed, metrically close
// free family when the family itself is missing. Called by applyStationLook.
void installFontFallbacks();
