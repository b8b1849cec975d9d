/*
 * Turns the program's argument list into a CommandLine, splits an ASEM_INCLUDE value into folders,
 * and supplies the usage text. parseCommandLine reads the arguments left to right, taking an
 * option's value from the argument after it. Output paths the user left out are filled in only
 * after the whole list is read, from the source's base name.
 */
#include "command_line.h"

#include <string_view>

namespace vesk::asem {

std::string usageText()
{
    return "usage: asem [options] SOURCE\n"
           "Assembles an MCS-51 source into BASE.hex and BASE.lst in the current directory,\n"
           "BASE being the source's file name without its extension.\n"
           "  --hex FILE    write the Intel HEX file to FILE\n"
           "  --list FILE   write the listing to FILE\n"
           "  -I DIR        also look for $INCLUDE files in DIR\n"
           "  --help        show this text\n"
           "  --version     show the version\n"
           "An $INCLUDE file is looked for beside the file that includes it, then in the\n"
           "-I folders, then in the folders of the environment variable ASEM_INCLUDE\n"
           "(separated by ':'), then in the current directory.\n"
           "Exit status: 0 no errors, 1 errors in the source, 2 files cannot be read or written\n"
           "(also a source that is a folder, FIFO or device, larger than 64 MB, or an output\n"
           "path naming a source file).\n"
           "\n"
           "Expressions are evaluated in 32 bits, two's complement. A value is checked where\n"
           "it is used: a byte takes -128..255, a word -32768..65535, an address 0..0FFFFH,\n"
           "a bit or direct address 0..0FFH; EQU and SET hold any 32-bit value.\n"
           "Operators, highest precedence first (the word operators keep the Intel order,\n"
           "the C-style ones sit where Keil A51 puts them):\n"
           "  ( )\n"
           "  unary + -  NOT ~  HIGH LOW  NUL\n"
           "  .                      bit of a byte (P1.2, 20H.0)\n"
           "  * / MOD SHL SHR        / and MOD signed, SHR shifts in zeros\n"
           "  + -\n"
           "  << >>\n"
           "  & | ^                  one level, left to right\n"
           "  EQ NE LT LE GT GE = <> == != < <= > >=   true is -1, false 0\n"
           "  AND\n"
           "  OR XOR\n"
           "Macros: NAME MACRO params ... ENDM with LOCAL and EXITM; REPT n, IRP p,<list>,\n"
           "IRPC p,text; & joins text to a parameter; NUL x is true when x is empty.\n";
}

// Entries are split on ':'. The loop runs while start <= size, so the entry after the last ':' is
// still read. Empty entries are dropped because end equals start. Example: "inc::lib:" gives inc
// and lib.
std::vector<std::filesystem::path> includeFoldersOf(const char* environmentValue)
{
    std::vector<std::filesystem::path> folders;
    // A null value means the variable is unset, which gives no folders.
    if (!environmentValue) return folders;
    const std::string_view list(environmentValue);
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) folders.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& problem)
{
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i past the value so the loop does not read it again as a source. If the option is
        // the last argument, problem is set and nullopt is returned.
        auto value = [&](const char* option) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                problem = std::string("option ") + option + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--hex" || arg == "--list" || arg == "-I") {
            const auto v = value(arg.c_str());
            if (!v) return std::nullopt;
            if (arg == "--hex") cl.hexPath = *v;
            else if (arg == "--list") cl.listPath = *v;
            else cl.includeDirs.emplace_back(*v);
        } else if (arg.size() > 2 && arg.rfind("-I", 0) == 0) {
            cl.includeDirs.emplace_back(arg.substr(2));
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else if (!cl.source.empty()) {
            problem = "more than one source file given";
            return std::nullopt;
        } else {
            cl.source = arg;
        }
    }
    // With --help or --version no source is required, and the output paths stay empty.
    if (cl.help || cl.version) return cl;
    if (cl.source.empty()) {
        problem = "no source file given";
        return std::nullopt;
    }
    // Only the file name is kept and its extension dropped, so the outputs land in the current
    // directory: "src/prog.a51" gives prog.hex and prog.lst.
    const std::string base = cl.source.filename().replace_extension().string();
    if (cl.hexPath.empty()) cl.hexPath = base + ".hex";
    if (cl.listPath.empty()) cl.listPath = base + ".lst";
    return cl;
}

} // namespace vesk::asem
