/*
 * Lists the system's serial ports through QSerialPortInfo. Each entry gets its system path and
 * Qt's description, or the manufacturer when the description is empty.
 */
#include "serial_ports.h"

#include <QSerialPortInfo>

namespace vesk {

std::vector<SerialPortEntry> serialPorts()
{
    std::vector<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString description = info.description();
        if (description.isEmpty())
            description = info.manufacturer();
        ports.push_back({info.systemLocation().toStdString(), description.toStdString()});
    }
    return ports;
}

} // namespace vesk
