#pragma once
#include <string>

namespace vesk {

// The system calls a ppdev port makes, so tests can record them and make them fail.
class PpdevCalls {
public:
    virtual ~PpdevCalls() = default;
    // A descriptor, or -errno.
    virtual int open(const std::string& device) = 0;
    // 0, or the errno of a failure.
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual void close(int fd) = 0;
};

// The real calls: open(2), ioctl(2), close(2).
PpdevCalls& systemPpdevCalls();

} // namespace vesk
