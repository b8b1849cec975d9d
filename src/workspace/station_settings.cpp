/*
 * Builds the settings path from the generic config folder, looked up afresh per call.
 */
#include "station_settings.h"

#include "platform/settings_file.h"

#include <QStandardPaths>

namespace vesk {

QString stationSettingsPath()
{
    return stationSettingsFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace vesk
