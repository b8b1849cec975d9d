/*
 * Reads the source line number from a build error entry as text, giving nothing when no clean
 * decimal remains.
 */
#include "error_positions.h"

namespace vesk {

namespace {

constexpr int EntryPrefixLength = 6; // "Nomor "

} // namespace

std::optional<int> entryLineNumber(const QString& entry)
{
    QString number = entry.mid(EntryPrefixLength);
    const qsizetype colon = number.indexOf(QLatin1Char(':'));
    // For example, "Nomor 12 : x" leaves "12 : x"; the colon at 3 truncates this to "12".
    if (colon >= 1)
        number.truncate(colon - 1);
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok || number.trimmed() != number)
        return std::nullopt;
    return value;
}

} // namespace vesk
