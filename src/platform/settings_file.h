#pragma once
#include <QString>

namespace vesk {

// The station's settings, one INI file for all who keep a choice (the programmer,
// recent files, the editor font): <configHome>/Veskatra/station.conf, configHome
// being $XDG_CONFIG_HOME.
inline QString stationSettingsFile(const QString& configHome)
{
    return configHome + QStringLiteral("/Veskatra/station.conf");
}

} // namespace vesk
