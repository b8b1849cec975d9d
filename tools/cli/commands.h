#pragma once
#include "programmers/hookup.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Exit statuses of veskatra-cli.
enum CliExit {
    ExitDone = 0,
    ExitCheckFailed = 1, // the chip answered but the check failed (not blank, verify failed)
    ExitNoAnswer = 2,    // the chip did not answer
    ExitUsage = 64,
    ExitBadFile = 65,    // "Error File", or an image that does not fit the chip
    ExitPortFailed = 74, // the port could not be reached (EX_IOERR)
};

// Starts every error veskatra-cli prints.
inline constexpr std::string_view ErrorPrefix = "veskatra-cli: ";

// What a command is given: its own arguments (after the command word) and --output.
struct CommandInput {
    std::vector<std::string> args;
    std::string output;
};

// Each command prints the station's texts; the result is the exit status.
using Command = int (*)(vesk::Hookup&, const CommandInput&, std::ostream& out, std::ostream& err);
int identifyCommand(vesk::Hookup&, const CommandInput&, std::ostream& out, std::ostream& err);
int eraseCommand(vesk::Hookup&, const CommandInput&, std::ostream& out, std::ostream& err);
int blankCommand(vesk::Hookup&, const CommandInput&, std::ostream& out, std::ostream& err);
int readCommand(vesk::Hookup&, const CommandInput&, std::ostream& out, std::ostream& err);
int programCommand(vesk::Hookup&, const CommandInput&, std::ostream& out, std::ostream& err);
