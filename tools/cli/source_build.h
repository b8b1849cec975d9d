#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// Assembles source through the station's own build (BuildRun) with the asem
// installed beside veskatra-cli, in a work directory of this run alone, and
// waits for its end. Like Compile, it leaves the HEX and listing copies beside
// the source. Gives the HEX text; on errors prints them as the station's error
// panel lists them (out) and the error count (err), and gives nothing.
std::optional<std::string> assembleSource(const std::filesystem::path& source, std::ostream& out, std::ostream& err);
