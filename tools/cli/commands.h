#pragma once
#include "link/arduino_isp.h"
#include "programmers/hookup.h"

#include <ostream>
#include <string>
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

// What a command is given: its own arguments (after the command word) and --output.
struct CommandInput {
    std::vector<std::string> args;
    std::string output;
};

// The programmer a command drives: the cable (simulated or parallel) or an Arduino as
// ISP, exactly one of them.
struct ChipTarget {
    vesk::Hookup* cable = nullptr;
    vesk::ArduinoIsp* arduino = nullptr;
};

// Each command prints the station's texts; the result is the exit status.
using Command = int (*)(ChipTarget&, const CommandInput&, std::ostream& out, std::ostream& err);
int identifyCommand(ChipTarget&, const CommandInput&, std::ostream& out, std::ostream& err);
int eraseCommand(ChipTarget&, const CommandInput&, std::ostream& out, std::ostream& err);
int blankCommand(ChipTarget&, const CommandInput&, std::ostream& out, std::ostream& err);
int readCommand(ChipTarget&, const CommandInput&, std::ostream& out, std::ostream& err);
int programCommand(ChipTarget&, const CommandInput&, std::ostream& out, std::ostream& err);

// The chip did not answer: the cable's text, or the Arduino client's text for status.
int noAnswer(std::ostream& err);
int arduinoFailure(vesk::ArduinoIspStatus status, std::ostream& err);
