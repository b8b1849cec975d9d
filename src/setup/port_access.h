#pragma once
#include "programmers/programmer_entries.h"

#include <functional>
#include <memory>
#include <string>

namespace vesk {

// Opens the station's programmer and runs one empty job on it, so the port is known to
// open and be claimed (the Linux form of "the driver opens") and its lines rest idle
// (target let go, cable closed). Null with error set to the reason when it cannot.
using PortOpener = std::function<std::unique_ptr<Hookup>(std::string* error)>;

// The opener of the selected backend.
PortOpener portOpener(const PortSelection& selection, const ProgrammerOptions& options);

} // namespace vesk
