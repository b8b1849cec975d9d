// Assembles one source file (with its includes) into a code image, writing
// the listing as it goes and reporting each error as it is found.
#pragma once

#include "code_image.h"
#include "listing_writer.h"
#include "messages.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk::asem {

struct AssembleOptions {
    std::vector<std::filesystem::path> includeDirs;
    // Macro expansion stops with an error past this many lines in a pass,
    // so a runaway REPT or recursion ends soon.
    std::uint32_t maxExpandedLines = 1'000'000;
};

struct Diagnostic {
    std::string file;       // the file the line is in (an include file for included lines)
    std::uint32_t line = 0; // line number in that file, from 1 (a macro call's line for its expansion)
    Message message = Message::IllegalSyntax;
    std::string detail;     // the symbol or operand at fault, when known
};

struct AssembleResult {
    bool sourceRead = false;
    std::string readProblem; // why the source could not be read
    std::uint32_t errors = 0;
    std::uint32_t lines = 0; // lines of the main source
    std::unique_ptr<CodeImage> image;
    std::vector<std::filesystem::path> sources; // the main source and every included file
};

using DiagnosticHandler = std::function<void(const Diagnostic&)>;

AssembleResult assemble(const std::filesystem::path& source, const AssembleOptions& options,
                        ListingWriter& listing, const DiagnosticHandler& onError);

} // namespace vesk::asem
