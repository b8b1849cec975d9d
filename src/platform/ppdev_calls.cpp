/*
 * Sends a ppdev port's open, ioctl and close to the real system calls through one shared object,
 * returning the -errno or errno values PpdevCalls promises.
 */
#include "ppdev_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vesk {

namespace {

class SystemPpdevCalls final : public PpdevCalls {
public:
    int open(const std::string& device) override
    {
        const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    }
    int ioctl(int fd, unsigned long request, void* argument) override
    {
        // Gives 0 or the errno of the failed call, read before any other call can change it.
        return ::ioctl(fd, request, argument) < 0 ? errno : 0;
    }
    void close(int fd) override { ::close(fd); }
};

} // namespace

PpdevCalls& systemPpdevCalls()
{
    static SystemPpdevCalls calls;
    return calls;
}

} // namespace vesk
