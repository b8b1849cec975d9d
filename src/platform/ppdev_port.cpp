#include "ppdev_port.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vesk {

namespace {
constexpr std::uint8_t DirectionBit = 0x20; // control bit 5: data lines become inputs
}

std::unique_ptr<PpdevPort> PpdevPort::open(const std::string& device, std::string* error)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = device + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::ioctl(fd, PPCLAIM) < 0) {
        if (error)
            *error = device + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<PpdevPort>(new PpdevPort(fd));
}

PpdevPort::~PpdevPort()
{
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

std::uint8_t PpdevPort::read(std::uint16_t address)
{
    ++accesses_;
    unsigned char value = 0xFF;
    switch (address) {
    case DataPort: ::ioctl(fd_, PPRDATA, &value); break;
    case StatusPort: ::ioctl(fd_, PPRSTATUS, &value); break;
    case ControlPort: ::ioctl(fd_, PPRCONTROL, &value); break;
    default: break;
    }
    return value;
}

void PpdevPort::write(std::uint16_t address, std::uint8_t value)
{
    ++accesses_;
    unsigned char byte = value;
    switch (address) {
    case DataPort: ::ioctl(fd_, PPWDATA, &byte); break;
    case ControlPort: {
        int inputs = (value & DirectionBit) ? 1 : 0;
        ::ioctl(fd_, PPDATADIR, &inputs);
        unsigned char lines = value & 0x0F;
        ::ioctl(fd_, PPWCONTROL, &lines);
        break;
    }
    default: break; // the status register is read-only
    }
}

} // namespace vesk
