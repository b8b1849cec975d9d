#pragma once
#include "platform/port_selection.h"
#include "port_access.h"
#include "programmers/programmer_choice.h"

#include <QString>

#include <filesystem>

namespace vesk {

class Launcher;
class StartupHost;

// Where start-up finds and puts things, and how it reaches the port.
struct StartupSettings {
    std::filesystem::path supportDirectory; // beside the program
    QString executable;                     // what the desktop entry runs
    std::filesystem::path rootDirectory;
    std::filesystem::path installDirectory;
    std::filesystem::path driverDirectory;
    QString configHome; // $XDG_CONFIG_HOME
    QString dataHome;   // $XDG_DATA_HOME
    // VESKATRA_PORT when set, else the choice saved in the station's settings, else "auto".
    ProgrammerChoice choice;
    PortSelection port;         // the cable backend of the choice
    QString portSettingProblem; // set when VESKATRA_PORT named no backend
    PortOpener openPort;
};

// What the user reads when the chosen parallel port does not exist.
QString missingParallelPortMessage(const std::string& device);
// What the user reads when the simulated chip cannot be opened, with the reason.
QString simulatedChipFailedMessage(const std::string& error);

// The settings of this machine and user for the program at executable.
StartupSettings startupSettingsFromEnvironment(const QString& executable, const ProgrammerOptions& options);

// The start-up of the frame window, in this order: the support-file checks (the
// first missing file's message, and the program ends once start-up is done), the
// icons deleted, the port check (a simulated port is used directly; a real one is
// opened and claimed, else the driver is missing: tool band hidden, driver
// directory prepared; a port that does not exist, or an absent Arduino port, gets a
// message and the programmer window instead), the root and install directories, the icons and the
// assembler copied, and the registration (product information, file types). A
// registration that fails is reported and ends start-up; the program runs on.
// Returns whether the port driver is missing, so the installation has to run.
[[nodiscard]] bool runStartup(StartupHost& host, Launcher& launcher, const StartupSettings& settings);

} // namespace vesk
