#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vesk::loaddrv {

// The three command lines the station sends; nothing else is accepted.
enum class Command {
    Install,       // install giveio FILE
    Start,         // start giveio
    StartTypeAuto, // starttype giveio auto
};

struct Request {
    Command command;
    std::filesystem::path ruleFile; // Install only, made absolute
};

// Reads the arguments after the program name. Any other form gives nothing and
// sets error to what is wrong with it.
std::optional<Request> parseCommandLine(const std::vector<std::string>& arguments, std::string* error);

// The accepted forms, for messages.
extern const char* const Usage;

} // namespace vesk::loaddrv
