/*
 * Splits an entry at its first ':' and translates only what follows; an entry without ':' is
 * translated whole.
 */
#include "display_entry.h"

#include "translate_error.h"

namespace vesk {

std::string displayEntry(const std::string& entry)
{
    const auto colon = entry.find(':');
    if (colon == std::string::npos)
        return "Nomor : " + TranslateError(entry);
    return "Nomor " + entry.substr(0, colon) + ": " + TranslateError(entry.substr(colon + 1));
}

} // namespace vesk
