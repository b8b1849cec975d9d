#pragma once
#include <QString>

namespace vesk {

// Where the station remembers the user's choices (the editor's font, the
// recent files): $XDG_CONFIG_HOME/Veskatra/station.conf, an INI file.
// Read anew each time, so a changed XDG_CONFIG_HOME is honoured.
QString stationSettingsPath();

} // namespace vesk
