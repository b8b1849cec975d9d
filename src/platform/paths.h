#pragma once
#include <filesystem>
#include <string>

namespace vesk {

// The fixed places of the station. The root is $VESKATRA_ROOT, else
// $XDG_DATA_HOME/veskatra, else ~/.local/share/veskatra.
std::filesystem::path rootDirectory();
// <root>/Veskatra System: the assembler, the icons and the temporary build files.
std::filesystem::path installDirectory();
// <root>/Vesk_io: the port driver loader and its access rule.
std::filesystem::path driverDirectory();

// Creates dir (and missing parents) with dir private to the user (0700). An
// existing folder keeps its mode: the user may have chosen a shared one on
// purpose. Returns false and sets error when it cannot.
bool makePrivateDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

} // namespace vesk
