/*
 * Turns the tool's arguments into one of the three accepted requests by matching each form word
 * for word, and gives an error text for anything else.
 */
#include "command_line.h"

namespace vesk::loaddrv {

namespace fs = std::filesystem;

const char* const Usage =
    "pemakaian: loaddrv install giveio FILE | loaddrv start giveio | loaddrv starttype giveio auto";

namespace {

std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const auto& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

} // namespace

std::optional<Request> parseCommandLine(const std::vector<std::string>& arguments, std::string* error)
{
    // Matches only when the word count and every word agree, so "start giveio extra" fails on its
    // three words and falls through to the unknown-command error.
    const auto is = [&](std::initializer_list<const char*> words) {
        if (arguments.size() != words.size())
            return false;
        auto argument = arguments.begin();
        for (const char* word : words)
            if (*argument++ != word)
                return false;
        return true;
    };
    if (is({"start", "giveio"}))
        return Request{Command::Start, {}};
    if (is({"starttype", "giveio", "auto"}))
        return Request{Command::StartTypeAuto, {}};
    if (arguments.size() == 3 && arguments[0] == "install" && arguments[1] == "giveio") {
        std::error_code ec;
        // Here the rule path is only made absolute, with no check that the file exists; the
        // install step checks it later.
        const fs::path rule = fs::absolute(arguments[2], ec);
        if (ec) {
            *error = "berkas aturan tidak ada: " + arguments[2];
            return std::nullopt;
        }
        return Request{Command::Install, rule};
    }
    *error = "perintah tidak dikenal: \"" + joined(arguments) + "\"\n" + Usage;
    return std::nullopt;
}

} // namespace vesk::loaddrv
