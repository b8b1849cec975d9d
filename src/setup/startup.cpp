/*
 * Builds the start-up settings from the saved programmer choice or VESKATRA_PORT. runStartup then
 * checks the support files, probes the port, creates the install directory with its icons and
 * assembler, and writes the registration. Reporter wraps the host so that once an end has been
 * requested, no further message or error box appears. checkPort decides whether the port driver
 * must be installed, and its answer is what runStartup returns.
 */
#include "startup.h"

#include "driver_directory.h"
#include "file_type_registration.h"
#include "install_directory.h"
#include "link/arduino_isp.h"
#include "platform/paths.h"
#include "product_information.h"
#include "startup_host.h"
#include "support_files.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace vesk {

namespace {

// Once the end is requested, a further message box closes again at once: only
// the first message of a start is ever seen.
class Reporter {
public:
    explicit Reporter(StartupHost& host) : host_(host) {}
    void message(const QString& text)
    {
        // Suppressed once ending_ is set. In runStartup this means only the first missing support
        // file's message is seen.
        if (!ending_)
            host_.showMessage(text);
    }
    void error(const QString& text)
    {
        if (!ending_)
            host_.showError(text);
    }
    void requestEnd()
    {
        ending_ = true;
        host_.requestEnd();
    }

private:
    StartupHost& host_;
    bool ending_ = false;
};

bool deviceExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A device that is not there needs another choice, not a driver.
void reportMissingDevice(StartupHost& host, Reporter& report, const QString& text)
{
    report.message(text);
    host.showProgrammerWindow();
}

// Returns whether the port driver is missing.
bool checkPort(StartupHost& host, Reporter& report, const StartupSettings& settings)
{
    // An Arduino choice is handed to the host and never probed, so it never leads to a driver
    // install. Only the presence of its serial device is checked.
    if (settings.choice.kind == ProgrammerChoice::Kind::Arduino) {
        host.useArduino(settings.choice);
        if (!deviceExists(settings.choice.serialPort))
            reportMissingDevice(host, report, QString::fromUtf8(ArduinoIspPortNotFoundText));
        return false;
    }
    std::string error;
    auto programmer = settings.openPort(&error);
    // A parallel device that failed to open and whose device node does not exist needs another
    // programmer, not a driver. This is why this test comes before the driver case below.
    if (settings.port.kind == PortSelection::Kind::Device && !programmer && !deviceExists(settings.port.device)) {
        reportMissingDevice(host, report, missingParallelPortMessage(settings.port.device));
        return false;
    }
    // Here the device node exists but could not be opened or claimed. The tool band is hidden, the
    // driver directory is prepared, and the driver is reported missing.
    if (settings.port.kind == PortSelection::Kind::Device && !programmer) {
        host.setToolBandVisible(false);
        prepareDriverDirectory(settings.supportDirectory, settings.driverDirectory);
        return true;
    }
    // Any other failed open is not a device port. It is reported with the opener's reason, and no
    // driver is needed.
    if (!programmer) {
        report.error(simulatedChipFailedMessage(error));
        return false;
    }
    // Read before the move, because programmer is empty afterwards.
    const bool simulated = programmer->simulated();
    host.adoptProgrammer(std::move(programmer));
    host.showSimulatedPort(simulated);
    return false;
}

} // namespace

QString missingParallelPortMessage(const std::string& device)
{
    return QStringLiteral("Port paralel %1 tidak ditemukan. Pilih programmer lain di Pengaturan > Programmer ...")
        .arg(QString::fromStdString(device));
}

QString simulatedChipFailedMessage(const std::string& error)
{
    return QStringLiteral("Chip simulasi tidak dapat dibuka: %1").arg(QString::fromStdString(error));
}

StartupSettings startupSettingsFromEnvironment(const QString& executable, const ProgrammerOptions& options)
{
    StartupSettings settings;
    settings.supportDirectory = QFileInfo(executable).absolutePath().toStdString();
    settings.executable = executable;
    settings.rootDirectory = rootDirectory();
    settings.installDirectory = installDirectory();
    settings.driverDirectory = driverDirectory();
    settings.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    settings.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const auto saved = loadProgrammerChoice(settings.configHome);
    // A saved choice wins unless VESKATRA_PORT holds a non-empty value. Otherwise the environment
    // is parsed. A value that names no backend leaves choice as it was default-constructed and
    // records the problem for runStartup to report.
    if (saved && qEnvironmentVariableIsEmpty("VESKATRA_PORT")) {
        settings.choice = *saved;
    } else if (auto selection = portSelectionFromEnvironment()) {
        settings.choice = ProgrammerChoice::fromPortSelection(*selection);
    } else {
        settings.portSettingProblem =
            QStringLiteral("VESKATRA_PORT \"%1\" tidak dikenal (sim, auto atau /dev/parportN); chip simulasi dipakai.")
                .arg(qEnvironmentVariable("VESKATRA_PORT"));
    }
    // port and openPort are derived from whichever choice won, so the opener always matches the
    // choice.
    settings.port = settings.choice.portSelection();
    settings.openPort = portOpener(settings.port, options);
    return settings;
}

bool runStartup(StartupHost& host, Launcher& launcher, const StartupSettings& settings)
{
    Reporter report(host);
    // Every missing file requests the end, but Reporter lets only the first message through. The
    // rest of start-up still runs.
    for (const std::string& name : missingSupportFiles(settings.supportDirectory)) {
        report.message(missingSupportFileMessage(name));
        report.requestEnd();
    }
    if (!settings.portSettingProblem.isEmpty())
        report.error(settings.portSettingProblem);

    // Icons are deleted before the port check and copied after the directories are made, so each
    // start leaves fresh copies.
    deleteInstalledIcons(settings.installDirectory);
    const bool driverMissing = checkPort(host, report, settings);

    makePrivateDirectory(settings.rootDirectory);
    makePrivateDirectory(settings.installDirectory);
    copyIcons(settings.supportDirectory, settings.installDirectory);
    installAssembler(settings.supportDirectory, settings.installDirectory);

    QString error;
    const RegistrationPlaces places{settings.dataHome, QString::fromStdString(settings.installDirectory.string()),
                                    settings.executable};
    // Product information is written first, and a failure there skips the file-type registration.
    // Either failure's error is shown unless an end was already requested.
    if (!writeProductInformation(settings.configHome, &error) || !registerFileTypes(places, launcher, &error))
        report.error(error);
    return driverMissing;
}

} // namespace vesk
