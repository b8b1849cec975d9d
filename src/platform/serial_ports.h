#pragma once
#include <string>
#include <vector>

namespace vesk {

// A serial port of this machine as the programmer window lists it.
struct SerialPortEntry {
    std::string path;        // /dev/ttyACM0
    std::string description; // the USB device's own words ("Arduino Uno"), may be empty
};

// The serial ports the system knows now (USB serial adapters, boards, built-in ports).
std::vector<SerialPortEntry> serialPorts();

} // namespace vesk
