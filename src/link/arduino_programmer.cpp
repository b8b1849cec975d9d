/*
 * Adapts the status-returning ArduinoIsp client to the Programmer interface. Each method forwards
 * to isp_, and check turns any non-Ok status into a PortError carrying the status text, so callers
 * see every failure as an exception.
 */
#include "arduino_programmer.h"

#include "platform/port_backend.h"

namespace vesk {

ArduinoProgrammer::ArduinoProgrammer(SerialChannel& channel, Clock& clock, ArduinoIspSettings settings)
    : isp_(channel, clock, std::move(settings))
{
}

void ArduinoProgrammer::check(ArduinoIspStatus status)
{
    if (status != ArduinoIspStatus::Ok)
        throw PortError(std::string(arduinoIspStatusText(status)));
}

void ArduinoProgrammer::open()
{
    check(isp_.open());
}

void ArduinoProgrammer::close() noexcept
{
    isp_.close();
}

bool ArduinoProgrammer::enterProgrammingMode()
{
    check(isp_.enterProgrammingMode());
    // A failed entry throws instead of returning false, so true is the only value this ever
    // returns.
    return true;
}

std::uint8_t ArduinoProgrammer::instruction(const Instruction& bytes)
{
    std::uint8_t reply = 0;
    check(isp_.instruction(bytes, reply));
    return reply;
}

void ArduinoProgrammer::release()
{
    check(isp_.release());
}

void ArduinoProgrammer::readPage(int page, Page& data)
{
    check(isp_.readPage(page, data));
}

void ArduinoProgrammer::programPage(int page, const Page& data, Page& readBack)
{
    check(isp_.programPage(page, data, readBack));
}

void ArduinoProgrammer::writePage(int page, const Page& data)
{
    check(isp_.writePage(page, data));
}

} // namespace vesk
