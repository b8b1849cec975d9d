// veskatra-cli: the station's chip services for scripts.
#include "commands.h"

#include "platform/port_selection.h"
#include "programmers/programmer_entries.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

using namespace vesk;

namespace {

// Appended to the parser's own help by helpText; the exit statuses it lists must match CliExit.
constexpr const char* CommandsText =
    "\nCommands:\n"
    "  id                      read the chip type\n"
    "  erase                   erase the chip\n"
    "  blank                   check that the chip is blank\n"
    "  read [--output FILE]    show the code memory, or write it as Intel HEX\n"
    "  program FILE            erase, write and verify a .hex or .ihx file, or a source assembled\n"
    "                          first as Compile does: its $INCLUDE files found beside it, its\n"
    "                          copies left in 'HEX File' and 'Listing File' beside it\n"
    "\nFAULT (simulated chip): nochip, miso-low, slow-write[=US], stuck-byte=ADDR, unplug-after=N\n"
    "Exit status: 0 done, 1 the check failed, 2 the chip did not answer, 64 usage,\n"
    "65 a bad HEX file, a source that did not assemble or an image that does not fit\n"
    "the chip, 74 the port failed.\n";

const std::map<std::string, Command>& commands()
{
    // Built once on first use; the first positional argument is looked up here by exact,
    // case-sensitive name.
    static const std::map<std::string, Command> table = {
        {"id", identifyCommand}, {"erase", eraseCommand},     {"blank", blankCommand},
        {"read", readCommand},   {"program", programCommand},
    };
    return table;
}

// Joined with '|' for both the option help and the usage error.
QString programmerNames()
{
    QStringList names;
    for (const auto& entry : programmerEntries())
        names << QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
    return names.join('|');
}

// Checks every option before any hookup is opened, so a usage problem returns 64 without touching
// a port; only then does it open the hookup and run the command.
class CommandLine {
public:
    CommandLine()
    {
        parser_.setApplicationDescription("The station's chip services for scripts.");
        parser_.addHelpOption();
        parser_.addVersionOption();
        parser_.addOptions({port_, programmer_, baud_, simChip_, simFault_, stats_, output_});
        parser_.addPositionalArgument("command", "id, erase, blank, read or program", "COMMAND [FILE]");
    }

    QString helpText() const { return parser_.helpText() + CommandsText; }

    // The options and the command, or a usage problem (exit 64).
    int run(const QStringList& arguments)
    {
        // An unknown option or a missing option value ends here with the parser's own message.
        if (!parser_.parse(arguments))
            return usage(parser_.errorText());
        // Help and version are handled before the command check, so they need no command.
        if (parser_.isSet("help")) {
            std::cout << helpText().toStdString();
            return ExitDone;
        }
        if (parser_.isSet("version")) {
            std::cout << "veskatra-cli " << VESK_VERSION << '\n';
            return ExitDone;
        }
        const QStringList positional = parser_.positionalArguments();
        if (positional.isEmpty())
            return usage("no command");
        const auto command = commands().find(positional.front().toStdString());
        if (command == commands().end())
            return usage("unknown command '" + positional.front() + "'");
        if (parser_.isSet(output_) && command->first != "read")
            return usage("--output goes with read only");

        ProgrammerOptions options;
        const QString chip = parser_.value(simChip_);
        // The default is "52", so this only fails for an explicit other value; it is checked even
        // when a real programmer is used.
        if (chip != "51" && chip != "52")
            return usage("--sim-chip takes 51 or 52");
        options.simulatedChip = chip == "51" ? ChipModel::AT89S51 : ChipModel::AT89S52;
        const auto fault = parseSimFault(parser_.value(simFault_).toStdString());
        if (!fault)
            return usage("unknown fault '" + parser_.value(simFault_) + "'");
        options.fault = *fault;

        bool baudGiven = false;
        // toInt reports failure through baudGiven, so "fast", an empty value or 0 is refused; the
        // default is "19200".
        options.baud = parser_.value(baud_).toInt(&baudGiven);
        if (!baudGiven || options.baud <= 0)
            return usage("--baud takes a speed such as 19200");

        const ProgrammerEntry* entry = nullptr;
        // Without --programmer, entry stays null and openHookup picks the hookup from the port
        // selection.
        if (parser_.isSet(programmer_)) {
            entry = findProgrammerEntry(parser_.value(programmer_).toStdString());
            if (!entry)
                return usage("--programmer takes " + programmerNames());
        }
        // An entry on a serial port takes --port as its device; the cable takes a parallel port.
        std::optional<PortSelection> selection = PortSelection();
        if (entry && entry->port == ProgrammerEntry::Port::Serial) {
            if (!parser_.isSet(port_))
                return usage("--programmer " + parser_.value(programmer_) + " needs --port DEVICE");
            options.serialPort = parser_.value(port_).toStdString();
        } else {
            const char* portSetting = std::getenv("VESKATRA_PORT");
            // --port wins over VESKATRA_PORT; with neither, an empty setting is parsed.
            selection = parsePortSetting(parser_.isSet(port_) ? parser_.value(port_).toStdString()
                                                              : (portSetting ? portSetting : ""));
            if (!selection)
                return usage("--port takes auto, sim or /dev/parportN");
        }

        std::string error;
        auto hookup = entry ? entry->open(*selection, options, &error) : openHookup(*selection, options, &error);
        // Failing to open the hookup exits with 2 and the reason given by the opener.
        if (!hookup) {
            std::cerr << ErrorPrefix << error << '\n';
            return ExitNoAnswer;
        }
        std::vector<std::string> args;
        // Arguments after the command word, such as program's file.
        for (qsizetype i = 1; i < positional.size(); ++i)
            args.push_back(positional[i].toStdString());
        const CommandInput input{args, parser_.value(output_).toStdString()};
        return runCommand(command->second, *hookup, input);
    }

private:
    int usage(const QString& problem) const
    {
        std::cerr << ErrorPrefix << problem.toStdString() << "\nTry 'veskatra-cli --help' for more.\n";
        return ExitUsage;
    }

    int runCommand(const Command& command, Hookup& hookup, const CommandInput& input) const
    {
        // The hookup's modelled clock, not wall time, gives the reported microseconds.
        const std::int64_t startUs = hookup.clock().nowUs();
        // A PortError thrown by the command leaves this value, so it exits with 74 after its
        // message; other exceptions are not caught here.
        int status = ExitPortFailed;
        try {
            status = command(hookup, input, std::cout, std::cerr);
        } catch (const PortError& failure) {
            std::cerr << ErrorPrefix << failure.what() << '\n';
        }
        // Printed on both success and failure; port accesses appear only when the hookup has a
        // port.
        if (parser_.isSet(stats_)) {
            std::cout << "stats:";
            if (hookup.port())
                std::cout << " port_accesses=" << hookup.port()->accessCount();
            std::cout << " modelled_us=" << hookup.clock().nowUs() - startUs << '\n';
        }
        return status;
    }

    QCommandLineParser parser_;
    const QCommandLineOption port_{"port", "auto, sim or /dev/parportN (default: $VESKATRA_PORT, else auto); "
                                           "the serial device (e.g. /dev/ttyACM0) for arduino.", "PORT"};
    const QCommandLineOption programmer_{"programmer", "the programmer: " + programmerNames()
                                                           + " (default: from the port).", "NAME"};
    // The third and fourth arguments are the value name and the default.
    const QCommandLineOption baud_{"baud", "arduino: the ArduinoISP sketch's speed.", "N", "19200"};
    const QCommandLineOption simChip_{"sim-chip", "the simulated chip: 51 or 52.", "51|52", "52"};
    const QCommandLineOption simFault_{"sim-fault", "a fault of the simulated chip (below).", "FAULT"};
    const QCommandLineOption stats_{"stats", "print the port accesses and the modelled time."};
    const QCommandLineOption output_{"output", "read: write the code memory to FILE as Intel HEX.", "FILE"};
};

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before arguments() is read; run's status becomes the exit
    // status.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("veskatra-cli");
    QCoreApplication::setApplicationVersion(VESK_VERSION);
    return CommandLine().run(QCoreApplication::arguments());
}
