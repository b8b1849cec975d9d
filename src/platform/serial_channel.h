#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

// A serial port as the programmer clients use it: open at a speed, write bytes, read what
// has come in, wait for more. The real one is a Qt SerialPort (QtSerialChannel); tests put
// a simulated board behind a pseudo-terminal and run the waits in model time.
class SerialChannel {
public:
    enum class OpenResult {
        Ok,
        NotFound, // no such device node (not plugged in, wrong name)
        Busy,     // another program holds the port
        NoAccess, // the user may not open it (not in group dialout)
        Failed,   // any other reason (not a serial port, speed refused ...)
    };

    virtual ~SerialChannel() = default;

    // 8 data bits, no parity, one stop bit, no flow control.
    virtual OpenResult open(const std::string& port, int baud) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Sends every byte (returns once they are handed to the system). False when the port
    // failed, e.g. it hung up.
    virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
    // What has come in so far; never waits.
    virtual std::vector<std::uint8_t> readAvailable() = 0;
    // Waits until at least one byte can be read or timeoutMs pass, in the time of the clock
    // the caller runs on. False on time-out or when the port failed.
    virtual bool waitForReadyRead(int timeoutMs) = 0;
    // The open port went away: the device hung up (USB unplugged) or an I/O error.
    virtual bool failed() const = 0;
};

} // namespace vesk
