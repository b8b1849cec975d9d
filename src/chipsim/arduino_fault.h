#pragma once
#include "chipsim/sim_fault.h"

#include <optional>
#include <string_view>

namespace vesk {

// A fault of the simulated Arduino-as-ISP board (the chip on its pins has its own SimFault).
struct ArduinoFault {
    enum class Kind {
        None,
        NoSketch,    // another sketch runs: the board never answers (ArduinoISP not uploaded)
        HangUpAfter, // the USB cable comes out after `value` STK commands: the tty hangs up
        DropByte,    // the `value`-th byte (1 = the first) the sketch would receive is lost on the line
    };
    Kind kind = Kind::None;
    int value = 0;
};

// The faults of the simulated board and of its chip, as one setting.
struct ArduinoSimFaults {
    ArduinoFault board;
    SimFault chip;
};

// "no-sketch", "hangup-after=N", "drop-byte=N" for the board; anything parseSimFault takes
// ("nochip", "miso-low", "slow-write", "stuck-byte=ADDR", "unplug-after=N") for the chip;
// "" and "none" for neither. Anything else: nullopt.
std::optional<ArduinoSimFaults> parseArduinoSimFault(std::string_view text);

} // namespace vesk
