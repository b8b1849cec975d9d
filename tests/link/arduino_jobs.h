#pragma once
#include "chipsim/chip_model.h"
#include "link/arduino_isp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vesk {

// Whole jobs written straight on the Arduino-as-ISP client, each from opening the port to
// closing it (open, programming mode, the work, leave programming mode, close), for the
// client's own tests: the station drives the client through the programmer seam. On a failure
// the client has already left programming mode and closed the port; the status says why.

// The opening of a job: the port (unless open already) and programming mode.
ArduinoIspStatus beginArduinoJob(ArduinoIsp& isp);
// The good ending of a job: leave programming mode, close the port.
ArduinoIspStatus endArduinoJob(ArduinoIsp& isp);
// The chip a signature (000H, 100H, 200H) names, if it is an AT89S51 or AT89S52.
std::optional<ChipModel> chipModelForSignature(const std::array<std::uint8_t, 3>& signature);

struct ArduinoIdentity {
    ArduinoIspStatus status = ArduinoIspStatus::Ok;
    std::array<std::uint8_t, 3> signature{}; // 000H, 100H, 200H
    std::string chipType;                    // "AT89S51" / "AT89S52" from the 100H byte; "" when unknown
};
ArduinoIdentity identifyOverArduino(ArduinoIsp& isp);

struct ArduinoProgramResult {
    ArduinoIspStatus status = ArduinoIspStatus::Ok;
    bool verified = false;                  // every byte read back as written
    std::optional<std::uint32_t> mismatch;  // the first address that did not
    std::vector<std::uint8_t> readBack;     // what the verify read, once it ran
};
// Erase, write the image from address 0 (bytes of FFH are left out), read it all back.
ArduinoProgramResult programOverArduino(ArduinoIsp& isp, std::span<const std::uint8_t> image,
                                        const ArduinoIsp::Progress& writing = {},
                                        const ArduinoIsp::Progress& verifying = {});

// The whole code memory of the chip the settings name.
ArduinoIspStatus readOverArduino(ArduinoIsp& isp, std::vector<std::uint8_t>& memory,
                                 const ArduinoIsp::Progress& progress = {});

struct ArduinoBlankResult {
    ArduinoIspStatus status = ArduinoIspStatus::Ok;
    bool blank = false;
    std::optional<std::uint32_t> firstProgrammed; // the first byte that is not FFH
};
ArduinoBlankResult blankCheckOverArduino(ArduinoIsp& isp, const ArduinoIsp::Progress& progress = {});

} // namespace vesk
