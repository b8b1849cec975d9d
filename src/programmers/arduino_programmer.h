#pragma once
#include "link/arduino_isp.h"

#include <functional>
#include <memory>

namespace vesk {

// An Arduino as ISP on a serial port: the client and the line it talks through. The
// station's line is a Qt serial port on the steady clock. Nothing is opened here: each
// job opens the port (which resets the board) and closes it again.
class ArduinoProgrammer {
public:
    using Maker = std::function<std::unique_ptr<ArduinoProgrammer>(const ArduinoIspSettings&)>;

    // The programmer for these settings, made by the installed maker (tests put the
    // simulated board in model time there), else on a Qt serial port.
    static std::unique_ptr<ArduinoProgrammer> make(const ArduinoIspSettings& settings);
    // Empty: the Qt serial port again.
    static void setMaker(Maker maker);

    // On a Qt serial port and the steady clock.
    explicit ArduinoProgrammer(const ArduinoIspSettings& settings);
    // On a line that outlives this programmer.
    ArduinoProgrammer(const ArduinoIspSettings& settings, SerialChannel& channel, Clock& clock);

    ArduinoIsp& client() { return *client_; }
    const ArduinoIspSettings& settings() const { return client_->settings(); }

private:
    std::unique_ptr<SerialChannel> ownChannel_;
    std::unique_ptr<Clock> ownClock_;
    // Declared last, so it goes first and closes the port it talks through.
    std::unique_ptr<ArduinoIsp> client_;
};

} // namespace vesk
