#pragma once
#include "programmer_entries.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The programmer the station drives: the simulated chip, the parallel-port cable or an
// Arduino running the ArduinoISP sketch. Chosen in Pengaturan > Programmer, kept in the
// station's settings file and applied at start.
struct ProgrammerChoice {
    enum class Kind { Simulated, Parallel, Arduino };
    static constexpr int DefaultBaud = 19200; // the sketch's speed

    Kind kind = Kind::Simulated;
    std::string parallelPort; // e.g. /dev/parport0
    std::string serialPort;   // e.g. /dev/ttyACM0, /dev/pts/5
    int baud = DefaultBaud;

    // Panel 1 of the status bar: "SIM", "LPT /dev/parport0", "Arduino /dev/ttyACM0".
    QString statusText() const;
    // The name of the choice's entry in the programmers table.
    std::string_view entryName() const;
    // The port backend of the two cable choices (Arduino: none, the simulated one).
    PortSelection portSelection() const;
    // The base options with the choice's serial device and speed.
    ProgrammerOptions options(ProgrammerOptions base) const;
    static ProgrammerChoice fromPortSelection(const PortSelection& selection);

    bool operator==(const ProgrammerChoice&) const = default;
};

// The choice saved last, or nothing before the first save (or when the file names no
// programmer the station knows).
std::optional<ProgrammerChoice> loadProgrammerChoice(const QString& configHome);
// False with the reason when the file cannot be written.
bool saveProgrammerChoice(const QString& configHome, const ProgrammerChoice& choice, QString* error);

} // namespace vesk
