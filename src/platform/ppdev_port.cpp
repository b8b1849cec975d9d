/*
 * Drives a real parallel port through ppdev ioctls issued via an injected PpdevCalls. open claims
 * the port once to note the data and control registers. In between, read and write map each
 * register to its own ioctl, and call turns every failed ioctl into a PortError. The destructor
 * claims again to write the noted values back.
 */
#include "ppdev_port.h"

#include <cerrno>
#include <cstring>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

namespace vesk {

namespace {

constexpr std::uint8_t DirectionBit = 0x20; // control bit 5: data lines become inputs
constexpr std::uint8_t ControlLines = 0x0F;

std::string failure(const std::string& device, const char* call, int error)
{
    return "Port paralel " + device + " gagal (" + call + "): " + std::strerror(error);
}

} // namespace

std::unique_ptr<PpdevPort> PpdevPort::open(const std::string& device, std::string* error, PpdevCalls& calls)
{
    const int fd = calls.open(device);
    // calls.open returns -errno, so the sign is flipped for strerror.
    if (fd < 0) {
        if (error)
            *error = device + ": " + std::strerror(-fd);
        return nullptr;
    }
    std::unique_ptr<PpdevPort> port(new PpdevPort(calls, device, fd));
    // Any failing ioctl here throws. Returning null destroys the port, whose destructor restores
    // values only if valuesNoted_ was set, then releases and closes the descriptor.
    try {
        port->claim();
        port->savedData_ = port->read(DataPort);
        port->savedControl_ = port->read(ControlPort);
        port->valuesNoted_ = true;
        port->unclaim();
    } catch (const PortError& failure) {
        if (error)
            *error = failure.what();
        return nullptr;
    }
    // The probe's two reads were counted; resetting makes accessCount start from zero for the
    // caller.
    port->accesses_ = 0;
    return port;
}

PpdevPort::PpdevPort(PpdevCalls& calls, std::string device, int fd)
    : calls_(calls)
    , device_(std::move(device))
    , fd_(fd)
{
}

PpdevPort::~PpdevPort()
{
    try {
        // Restores only when open got as far as noting both registers, so a port that failed its
        // probe writes nothing back.
        if (valuesNoted_) {
            claim();
            write(DataPort, savedData_);
            write(ControlPort, savedControl_);
        }
    } catch (const PortError&) {
        // Closing goes on: the descriptor is given back whatever the port did.
    }
    // A separate try, so a failed restore still releases the claim before the descriptor is
    // closed.
    try {
        unclaim();
    } catch (const PortError&) {
    }
    calls_.close(fd_);
}

void PpdevPort::call(unsigned long request, const char* name, void* argument)
{
    if (const int error = calls_.ioctl(fd_, request, argument))
        throw PortError(failure(device_, name, error));
}

void PpdevPort::claim()
{
    if (claimed_)
        return;
    call(PPCLAIM, "PPCLAIM", nullptr);
    claimed_ = true;
}

void PpdevPort::unclaim()
{
    if (!claimed_)
        return;
    // Cleared before the ioctl, so a failing PPRELEASE still leaves the port counted as released
    // and a second unclaim makes no second ioctl.
    claimed_ = false;
    call(PPRELEASE, "PPRELEASE", nullptr);
}

std::uint8_t PpdevPort::read(std::uint16_t address)
{
    // Counted before the ioctl, so failed accesses and invalid addresses count too.
    ++accesses_;
    unsigned char value = 0;
    switch (address) {
    case DataPort: call(PPRDATA, "PPRDATA", &value); break;
    case StatusPort: call(PPRSTATUS, "PPRSTATUS", &value); break;
    case ControlPort: call(PPRCONTROL, "PPRCONTROL", &value); break;
    default: throw PortError(failure(device_, "read", EINVAL));
    }
    return value;
}

void PpdevPort::write(std::uint16_t address, std::uint8_t value)
{
    ++accesses_;
    switch (address) {
    case DataPort: {
        unsigned char byte = value;
        call(PPWDATA, "PPWDATA", &byte);
        break;
    }
    case ControlPort: writeControl(value); break;
    default: throw PortError(failure(device_, "write", EINVAL)); // the status register is read-only
    }
}

void PpdevPort::writeControl(std::uint8_t value)
{
    int inputs = (value & DirectionBit) ? 1 : 0;
    call(PPDATADIR, "PPDATADIR", &inputs);
    unsigned char lines = value & ControlLines;
    call(PPWCONTROL, "PPWCONTROL", &lines);
}

} // namespace vesk
