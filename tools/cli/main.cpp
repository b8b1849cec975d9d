// veskatra-cli: the station's chip services for scripts.
#include "commands.h"

#include "platform/port_selection.h"
#include "programmers/programmer_entries.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>

using namespace vesk;

namespace {

constexpr const char* Usage =
    "usage: veskatra-cli [--port auto|sim|/dev/parportN] [--sim-chip 51|52] [--sim-fault FAULT] [--stats] COMMAND\n"
    "commands:\n"
    "  id                      read the chip type\n"
    "  erase                   erase the chip\n"
    "  blank                   check that the chip is blank\n"
    "  read [--output FILE]    show the code memory, or write it as Intel HEX\n"
    "  program FILE            erase, write and verify a .hex file (or a source file, assembled first)\n"
    "FAULT (simulated chip): nochip, miso-low, slow-write, stuck-byte=ADDR, unplug-after=N\n";

using Command = std::function<int(Hookup&, const std::vector<std::string>&, std::ostream&, std::ostream&)>;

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

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* portSetting = std::getenv("VESKATRA_PORT");
    std::string port = portSetting ? portSetting : "";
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
    const auto selection = parsePortSetting(port);
    if (!selection)
        return usage("--port takes auto, sim or /dev/parportN");

    std::string error;
    auto programmer = openHookup(*selection, options, &error);
    if (!programmer) {
        std::cerr << "veskatra-cli: " << error << '\n';
        return ExitNoAnswer;
    }
    const std::int64_t startUs = programmer->clock().nowUs();
    int status = ExitPortFailed;
    try {
        status = command->second(*programmer, {args.begin() + i + 1, args.end()}, std::cout, std::cerr);
    } catch (const PortError& failure) {
        std::cerr << "veskatra-cli: " << failure.what() << '\n';
    }
    if (stats) {
        std::cout << "stats: port_accesses=" << programmer->port()->accessCount()
                  << " modelled_us=" << programmer->clock().nowUs() - startUs << '\n';
    }
    return status;
}
