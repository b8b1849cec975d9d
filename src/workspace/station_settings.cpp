#include "station_settings.h"

#include <QStandardPaths>

namespace vesk {

QString stationSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Veskatra/station.conf");
}

} // namespace vesk
