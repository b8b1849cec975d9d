/*
 * Makes Arduino-as-ISP programmers through a process-wide installed maker. Without one, a
 * programmer gets its own Qt serial port and steady clock.
 */
#include "arduino_programmer.h"

#include "platform/qt_serial_channel.h"

namespace vesk {
namespace {

ArduinoProgrammer::Maker& installedMaker()
{
    // A function-local static: empty until setMaker installs a maker, and shared by every make
    // call.
    static ArduinoProgrammer::Maker maker;
    return maker;
}

} // namespace

std::unique_ptr<ArduinoProgrammer> ArduinoProgrammer::make(const ArduinoIspSettings& settings)
{
    if (installedMaker())
        return installedMaker()(settings);
    return std::make_unique<ArduinoProgrammer>(settings);
}

void ArduinoProgrammer::setMaker(Maker maker)
{
    installedMaker() = std::move(maker);
}

ArduinoProgrammer::ArduinoProgrammer(const ArduinoIspSettings& settings)
    : ownChannel_(std::make_unique<QtSerialChannel>())
    , ownClock_(std::make_unique<SteadyClock>())
    , client_(std::make_unique<ArduinoIsp>(*ownChannel_, *ownClock_, settings))
{
}

// Leaves the own channel and clock null, so the caller's line and clock must outlive the client.
ArduinoProgrammer::ArduinoProgrammer(const ArduinoIspSettings& settings, SerialChannel& channel, Clock& clock)
    : client_(std::make_unique<ArduinoIsp>(channel, clock, settings))
{
}

} // namespace vesk
