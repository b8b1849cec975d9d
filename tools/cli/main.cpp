// veskatra-cli: the station's chip services for scripts.
#include "commands.h"

#include "platform/port_selection.h"
#include "programmers/arduino_programmer.h"

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

using namespace vesk;

namespace {

constexpr const char* Usage =
    "usage: veskatra-cli [--programmer sim|parallel|arduino] [--port PORT] [--baud N]\n"
    "                    [--sim-chip 51|52] [--sim-fault FAULT] [--stats] COMMAND\n"
    "programmers:\n"
    "  sim, parallel (default): --port auto|sim|/dev/parportN (VESKATRA_PORT when not given)\n"
    "  arduino: an Arduino running ArduinoISP on --port DEVICE (e.g. /dev/ttyACM0),\n"
    "           at --baud N (default 19200)\n"
    "commands:\n"
    "  id                      read the chip type\n"
    "  erase                   erase the chip\n"
    "  blank                   check that the chip is blank\n"
    "  read [--output FILE]    show the code memory, or write it as Intel HEX\n"
    "  program FILE            erase, write and verify a .hex file (or a source file, assembled first)\n"
    "FAULT (simulated chip): nochip, miso-low, slow-write, stuck-byte=ADDR, unplug-after=N\n";

using Command = std::function<int(ChipTarget&, const std::vector<std::string>&, std::ostream&, std::ostream&)>;

const std::map<std::string, Command>& commands()
{
    static const std::map<std::string, Command> table = {
        {"id", identifyCommand}, {"erase", eraseCommand},     {"blank", blankCommand},
        {"read", readCommand},   {"program", programCommand},
    };
    return table;
}

int usage(const std::string& problem)
{
    if (!problem.empty())
        std::cerr << "veskatra-cli: " << problem << '\n';
    std::cerr << Usage;
    return ExitUsage;
}

std::optional<int> number(const std::string& text)
{
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() && value > 0 ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int runOnArduino(const Command& command, const std::vector<std::string>& args, const ArduinoIspSettings& settings,
                 bool stats)
{
    ArduinoProgrammer arduino(settings);
    ChipTarget target{nullptr, &arduino.client()};
    const std::int64_t startUs = arduino.client().clock().nowUs();
    const int status = command(target, args, std::cout, std::cerr);
    if (stats) {
        const auto& traffic = arduino.client().traffic();
        std::cout << "stats: bytes_sent=" << traffic.bytesSent << " bytes_received=" << traffic.bytesReceived
                  << " commands=" << traffic.commands << " us=" << arduino.client().clock().nowUs() - startUs << '\n';
    }
    return status;
}

int runOnCable(const Command& command, const std::vector<std::string>& args, const PortSelection& selection,
               const ProgrammerOptions& options, bool stats)
{
    std::string error;
    auto programmer = Programmer::open(selection, options, &error);
    if (!programmer) {
        std::cerr << "veskatra-cli: " << error << '\n';
        return ExitNoAnswer;
    }
    ChipTarget target{programmer.get(), nullptr};
    const std::int64_t startUs = programmer->clock().nowUs();
    const int status = command(target, args, std::cout, std::cerr);
    if (stats) {
        std::cout << "stats: port_accesses=" << programmer->port().accessCount()
                  << " modelled_us=" << programmer->clock().nowUs() - startUs << '\n';
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* portSetting = std::getenv("VESKATRA_PORT");
    std::string port = portSetting ? portSetting : "";
    bool portGiven = false;
    std::string programmer;
    ArduinoIspSettings arduino;
    ProgrammerOptions options;
    bool stats = false;

    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            std::cout << Usage;
            return ExitDone;
        }
        if (option == "--stats") {
            stats = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "--port") {
            port = value;
            portGiven = true;
        } else if (option == "--programmer") {
            if (value != "sim" && value != "parallel" && value != "arduino")
                return usage("--programmer takes sim, parallel or arduino");
            programmer = value;
        } else if (option == "--baud") {
            const auto baud = number(value);
            if (!baud)
                return usage("--baud takes a speed such as 19200");
            arduino.baud = *baud;
        } else if (option == "--sim-chip") {
            if (value != "51" && value != "52")
                return usage("--sim-chip takes 51 or 52");
            options.simulatedChip = value == "51" ? ChipModel::AT89S51 : ChipModel::AT89S52;
        } else if (option == "--sim-fault") {
            const auto fault = parseSimFault(value);
            if (!fault)
                return usage("unknown fault '" + value + "'");
            options.fault = *fault;
        } else {
            return usage("unknown option " + option);
        }
    }
    if (i >= args.size())
        return usage("no command");
    const auto command = commands().find(args[i]);
    if (command == commands().end())
        return usage("unknown command '" + args[i] + "'");
    const std::vector<std::string> commandArgs(args.begin() + std::ptrdiff_t(i) + 1, args.end());

    if (programmer == "arduino") {
        if (!portGiven)
            return usage("--programmer arduino needs --port DEVICE");
        arduino.port = port;
        // Qt SerialPort wants the application object of the thread it runs in.
        QCoreApplication application(argc, argv);
        return runOnArduino(command->second, commandArgs, arduino, stats);
    }
    if (programmer == "sim")
        port = "sim";
    const auto selection = parsePortSetting(port);
    if (!selection || (programmer == "parallel" && selection->kind != PortSelection::Kind::Device))
        return usage(programmer == "parallel" ? "--programmer parallel needs --port /dev/parportN (or a machine with one)"
                                              : "--port takes auto, sim or /dev/parportN");
    return runOnCable(command->second, commandArgs, *selection, options, stats);
}
