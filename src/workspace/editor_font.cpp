/*
 * Builds the station and editor fonts and keeps the fixed-width choice in the station's INI
 * settings under one key.
 */
#include "editor_font.h"

#include "workspace/station_settings.h"

#include <QFontDatabase>
#include <QSettings>

namespace vesk {

namespace {

const QString Key = QStringLiteral("editor/fixedWidthFont");
constexpr int EditorPixels = 13;

} // namespace

QFont stationFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

QFont editorFont(bool fixedWidth)
{
    if (!fixedWidth)
        return stationFont(EditorPixels);
    // The system's fixed font keeps its family but is forced to the same 13-pixel height as the
    // proportional face.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(EditorPixels);
    return font;
}

bool fixedWidthFontChosen()
{
    // Reads false when the key was never written.
    return QSettings(stationSettingsPath(), QSettings::IniFormat).value(Key, false).toBool();
}

void setFixedWidthFontChosen(bool chosen)
{
    QSettings(stationSettingsPath(), QSettings::IniFormat).setValue(Key, chosen);
}

} // namespace vesk
