/*
 * Maps the station's programmer choice to an entry name, status text, port selection and
 * programmer options, and loads and saves it as four keys in the station's INI settings file.
 * Loading and saving share the key constants and kindName, so a kind is stored as its entry name
 * and read back by comparing the stored text with each kind's name in turn. fromPortSelection and
 * portSelection carry only the parallel cable's device, and every other kind leaves the selection
 * default-constructed.
 */
#include "programmer_choice.h"

#include "platform/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vesk {
namespace {

const QString KindKey = QStringLiteral("Programmer/Kind");
const QString ParallelPortKey = QStringLiteral("Programmer/ParallelPort");
const QString SerialPortKey = QStringLiteral("Programmer/SerialPort");
const QString BaudKey = QStringLiteral("Programmer/Baud");

// Converts through Latin-1, which works because every name entryName returns is plain ASCII.
QString kindName(const ProgrammerChoice& choice)
{
    const std::string_view name = choice.entryName();
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

std::string_view ProgrammerChoice::entryName() const
{
    switch (kind) {
    case Kind::Simulated: return "sim";
    case Kind::Parallel: return "parallel";
    case Kind::Arduino: return "arduino";
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

ProgrammerOptions ProgrammerChoice::options(ProgrammerOptions base) const
{
    // Only the serial device and speed are overwritten, and every other field of base passes
    // through unchanged. The parallel port does not travel here; it travels through portSelection.
    base.serialPort = serialPort;
    base.baud = baud;
    return base;
}

QString ProgrammerChoice::statusText() const
{
    switch (kind) {
    case Kind::Simulated: return QStringLiteral("SIM");
    case Kind::Parallel: return QStringLiteral("LPT ") + QString::fromStdString(parallelPort);
    case Kind::Arduino: return QStringLiteral("Arduino ") + QString::fromStdString(serialPort);
    }
    return {};
}

PortSelection ProgrammerChoice::portSelection() const
{
    PortSelection selection;
    // Only the parallel cable has a device. Simulated and Arduino both return the default
    // selection, so the Arduino's serial port never reaches it.
    if (kind == Kind::Parallel) {
        selection.kind = PortSelection::Kind::Device;
        selection.device = parallelPort;
    }
    return selection;
}

ProgrammerChoice ProgrammerChoice::fromPortSelection(const PortSelection& selection)
{
    ProgrammerChoice choice;
    // Reverses portSelection for devices only. Any other selection kind gives the default choice:
    // Simulated, with empty ports and DefaultBaud.
    if (selection.kind == PortSelection::Kind::Device) {
        choice.kind = Kind::Parallel;
        choice.parallelPort = selection.device;
    }
    return choice;
}

std::optional<ProgrammerChoice> loadProgrammerChoice(const QString& configHome)
{
    const QSettings settings(stationSettingsFile(configHome), QSettings::IniFormat);
    // A missing key reads as an empty string, which matches none of the three names, so the loop
    // falls through to nullopt.
    const QString kind = settings.value(KindKey).toString();
    ProgrammerChoice choice;
    // Names each candidate through kindName, so the comparison uses the same spelling
    // saveProgrammerChoice writes.
    for (auto candidate : {ProgrammerChoice::Kind::Simulated, ProgrammerChoice::Kind::Parallel,
                           ProgrammerChoice::Kind::Arduino}) {
        choice.kind = candidate;
        if (kind != kindName(choice))
            continue;
        choice.parallelPort = settings.value(ParallelPortKey).toString().toStdString();
        choice.serialPort = settings.value(SerialPortKey).toString().toStdString();
        // A missing key gives DefaultBaud directly. A non-numeric value gives 0 from toInt and is
        // then reset below, e.g. "abc" -> 0 -> 19200; a negative value is reset the same way.
        choice.baud = settings.value(BaudKey, ProgrammerChoice::DefaultBaud).toInt();
        if (choice.baud <= 0)
            choice.baud = ProgrammerChoice::DefaultBaud;
        return choice;
    }
    return std::nullopt;
}

bool saveProgrammerChoice(const QString& configHome, const ProgrammerChoice& choice, QString* error)
{
    const QString path = stationSettingsFile(configHome);
    // Creates the settings folder first so a first save into a fresh config home can work. The
    // mkpath result is not checked; a failure shows in status() after sync.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(KindKey, kindName(choice));
    settings.setValue(ParallelPortKey, QString::fromStdString(choice.parallelPort));
    settings.setValue(SerialPortKey, QString::fromStdString(choice.serialPort));
    settings.setValue(BaudKey, choice.baud);
    // Writes the file now, so status() reports the result of this write rather than of a later
    // flush.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (error)
        *error = QStringLiteral("Pengaturan tidak dapat disimpan di \"%1\".").arg(path);
    return false;
}

} // namespace vesk
