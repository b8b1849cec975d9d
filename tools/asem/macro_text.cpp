/*
 * Splits the argument text of a macro call into separate strings, and rewrites a body line with
 * the argument values in place of the parameter names. splitMacroArguments scans one character at
 * a time and closes the current argument at each comma. substituteParameters walks the line one
 * word at a time and looks each name up through parameterIndex, sending all output through a
 * helper that stops at a length cap. Neither function keeps state between calls.
 */
#include "macro_text.h"

namespace vesk::asem {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '?';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Index of the parameter `name` stands for, or -1.
int parameterIndex(std::string_view name, const Substitution& substitution)
{
    for (std::size_t i = 0; i < substitution.names.size(); ++i) {
        const std::string& p = substitution.names[i];
        if (p.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < p.size() && same; ++k) {
            const char c = name[k];
            // Subtracting 32 turns an ASCII lower-case letter into upper case.
            same = (c >= 'a' && c <= 'z' ? char(c - 32) : c) == p[k];
        }
        if (same) return int(i);
    }
    return -1;
}

} // namespace

std::vector<std::string> splitMacroArguments(std::string_view text)
{
    std::vector<std::string> args;
    // An empty text, or one that is only a comment, gives no arguments at all, while "," gives two
    // empty ones: one from the comma and one from the final finish().
    if (trimmed(text).empty() || trimmed(text).front() == ';') return args;
    std::string current;
    bool literal = false; // the current argument came from <...> or holds quotes: keep its blanks
    std::size_t i = 0;
    auto finish = [&] {
        args.push_back(literal ? current : std::string(trimmed(current)));
        current.clear();
        literal = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == ';') break;
        if (c == ',') {
            finish();
            ++i;
        } else if (c == '!' && i + 1 < text.size()) {
            current.push_back(text[i + 1]);
            i += 2;
        } else if (c == '<') {
            int depth = 1;
            ++i;
            // Blanks before '<' are dropped, so " <a, b>" gives "a, b". Text after the closing '>'
            // still joins the same argument.
            if (trimmed(current).empty()) current.clear();
            while (i < text.size() && depth > 0) {
                if (text[i] == '<') ++depth;
                if (text[i] == '>' && --depth == 0) break;
                current.push_back(text[i++]);
            }
            // Skips the closing '>'. If the bracket is never closed, i simply passes the end.
            ++i;
            literal = true;
        } else if (c == '\'' || c == '"') {
            // An unclosed quote runs to the end of the text. substr clamps the length, so the rest
            // of the text is copied.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != c) ++end;
            current.append(text.substr(i, end + 1 - i));
            i = end + 1;
        } else {
            current.push_back(c);
            ++i;
        }
    }
    finish();
    return args;
}

bool substituteParameters(std::string_view line, const Substitution& substitution, std::string& out,
                          std::size_t maxLength)
{
    out.clear();
    char quote = 0;
    std::size_t i = 0;
    auto append = [&](std::string_view piece) {
        // Keeps out.size() at or below maxLength. With maxLength 10, out 8 long and piece "ABC",
        // only "AB" is appended and false is returned.
        if (out.size() + piece.size() > maxLength) {
            out.append(piece.substr(0, maxLength - out.size()));
            return false;
        }
        out.append(piece);
        return true;
    };
    while (i < line.size()) {
        const char c = line[i];
        // Outside quotes, a single ';' copies the rest of the line unchanged, with no
        // substitution. ";;" drops it.
        if (quote == 0 && c == ';') {
            if (i + 1 < line.size() && line[i + 1] == ';') return true;
            return append(line.substr(i));
        }
        if (c == '\'' || c == '"') {
            if (quote == 0) quote = c;
            else if (quote == c) quote = 0;
        }
        if (isNameStart(c)) {
            std::size_t end = i;
            while (end < line.size() && isNameChar(line[end])) ++end;
            const std::string_view name = line.substr(i, end - i);
            const int index = parameterIndex(name, substitution);
            // The '&' was appended on an earlier step, so it sits at the end of out. With X="5",
            // "A&X" gives "A", then "&", then "5" in place of the popped '&': "A5". Inside quotes,
            // "'&X'" gives "'5'".
            const bool joinedBefore = !out.empty() && out.back() == '&';
            const bool joinedAfter = end < line.size() && line[end] == '&';
            if (index >= 0 && (quote == 0 || joinedBefore || joinedAfter)) {
                if (joinedBefore) out.pop_back();
                if (joinedAfter) ++end;
                if (!append(substitution.values[std::size_t(index)])) return false;
            } else if (!append(name)) {
                return false;
            }
            // end already includes a consumed trailing '&'.
            i = end;
        } else if (c >= '0' && c <= '9') {
            // a number such as 0FH is one word, never a parameter's name
            std::size_t end = i;
            while (end < line.size() && isNameChar(line[end])) ++end;
            if (!append(line.substr(i, end - i))) return false;
            i = end;
        } else {
            if (!append(line.substr(i, 1))) return false;
            ++i;
        }
    }
    return true;
}

} // namespace vesk::asem
