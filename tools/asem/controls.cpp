// Control lines: '$' and words, each with an optional "(argument)":
// $INCLUDE, $LIST/$NOLIST, $MOD51/$MOD52/$NOMOD51, $TITLE; others are
// accepted and change nothing.
#include "assembler_run.h"

#include <algorithm>

namespace vesk::asem {
namespace {

constexpr int kMaxIncludeDepth = 32;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '"' || text.front() == '\'')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '"' || text.back() == '\'')) text.remove_suffix(1);
    return text;
}

// The end of a "(argument)" starting at text[open]: the ')' after it, not
// one inside quotes. npos when there is none.
std::size_t argumentEnd(std::string_view text, std::size_t open)
{
    char quote = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ')') {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace

// The whole line is read before any file it names is included, so an error
// anywhere on it is listed with it, above the included lines.
void AssemblerRun::control(std::string_view text)
{
    std::vector<const SourceFile*> includes;
    std::optional<AsmError> problem;
    std::size_t i = text.find('$') + 1;
    while (i < text.size() && !problem) {
        while (i < text.size() && (isBlank(text[i]) || text[i] == '$')) ++i;
        if (i >= text.size() || text[i] == ';') break;
        const std::size_t start = i;
        while (i < text.size() && isWordChar(text[i])) ++i;
        if (i == start) {
            problem = AsmError{Message::IllegalSyntax, std::string(text.substr(start, 1))};
            break;
        }
        const std::string word = upperCase(text.substr(start, i - start));
        while (i < text.size() && isBlank(text[i])) ++i;
        std::string_view argument;
        if (i < text.size() && text[i] == '(') {
            const std::size_t close = argumentEnd(text, i);
            if (close == std::string_view::npos) {
                problem = AsmError{Message::IllegalSyntax, word};
                break;
            }
            argument = trimmed(text.substr(i + 1, close - i - 1));
            i = close + 1;
        }
        try {
            if (word == "INCLUDE" || word == "IC") {
                includes.push_back(resolveInclude(argument));
            } else if (word == "NOLIST" || word == "NOLI") {
                listOn_ = false;
            } else if (word == "LIST" || word == "LI") {
                listOn_ = true;
            } else if (word == "MOD51") {
                model_ = ChipModel::Mcs51;
            } else if (word == "MOD52") {
                model_ = ChipModel::Mcs52;
            } else if (word == "NOMOD51" || word == "NOMOD52" || word == "NOMOD") {
                model_ = ChipModel::None;
            } else if ((word == "TITLE" || word == "TT") && title_.empty()) {
                title_ = argument;
            }
            // Every other control only tunes output we do not make; it is accepted.
        } catch (const AsmError& e) {
            problem = e;
        }
    }
    if (problem) error(*problem);
    if (includes.empty()) return;
    finishLine(); // the line and its errors are listed before the lines it brings in
    for (const SourceFile* file : includes) processFile(*file);
}

const SourceFile* AssemblerRun::resolveInclude(std::string_view name)
{
    if (name.empty()) throw AsmError{Message::IllegalSyntax, "INCLUDE"};
    const SourceFile* file = sources_.openInclude(std::string(name), *file_);
    if (!file) throw AsmError{Message::IncludeNotFound, std::string(name)};
    const bool cycle = std::any_of(active_.begin(), active_.end(),
                                   [&](const SourceFile* open) { return open->identity == file->identity; });
    if (cycle || active_.size() > kMaxIncludeDepth) throw AsmError{Message::IncludeRecursion, std::string(name)};
    return file;
}

} // namespace vesk::asem
