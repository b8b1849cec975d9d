// Command line of the asem program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vesk::asem {

struct CommandLine {
    std::filesystem::path source;
    std::filesystem::path hexPath;  // BASE.hex in the current directory unless --hex
    std::filesystem::path listPath; // BASE.lst in the current directory unless --list
    std::vector<std::filesystem::path> includeDirs;
    bool help = false;
    bool version = false;
};

// nullopt with `problem` set when the arguments do not make a command.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& problem);

std::string usageText();

// The folders an ASEM_INCLUDE value names, separated by ':' (empty entries
// skipped); they are searched for $INCLUDE files after the -I folders.
std::vector<std::filesystem::path> includeFoldersOf(const char* environmentValue);

} // namespace vesk::asem
