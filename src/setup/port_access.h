#pragma once
#include "link/programmer.h"

#include <functional>
#include <memory>
#include <string>

namespace vesk {

// Opens the station's port and claims it: the Linux form of "the driver opens".
// Null with error set to the reason when it cannot.
using PortOpener = std::function<std::unique_ptr<Programmer>(std::string* error)>;

// The opener of the selected backend.
PortOpener portOpener(const PortSelection& selection, const ProgrammerOptions& options);

// Runs the release sequence on a freshly opened port, so the programming lines
// rest in their idle state, and hands it on.
std::unique_ptr<Programmer> released(std::unique_ptr<Programmer> programmer);

} // namespace vesk
