#pragma once
#include <QString>

#include <optional>

namespace vesk {

// The source line number of a display entry ("Nomor 12 : ..."): the first six
// characters dropped, then the blank before the first ":" and all after it;
// nothing when what is left is not a whole decimal number.
std::optional<int> entryLineNumber(const QString& entry);

} // namespace vesk
