#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Which port backend the station uses, from the setting VESKATRA_PORT:
// "sim" the simulated cable and chip, "/dev/parportN" that device, unset or
// "auto" the machine's first parallel port when it has one, else "sim".
struct PortSelection {
    enum class Kind { Simulated, Device };
    Kind kind = Kind::Simulated;
    std::string device; // for Kind::Device
    bool automatic = false; // chosen by "auto" (or no setting)
};

// The parallel ports of the machine whose file system starts at root: root/dev/parport*,
// else the ones the kernel lists under root/sys/class/parport; in name order, named as
// the machine names them ("/dev/parportN").
std::vector<std::string> parallelPorts(const std::filesystem::path& root = "/");
// The first of them, or nothing.
std::optional<std::string> findParallelPort(const std::filesystem::path& root = "/");

// Parses a setting value; nothing for a value that names no backend. "auto"
// looks for a port under root.
std::optional<PortSelection> parsePortSetting(std::string_view value, const std::filesystem::path& root = "/");

// The selection from the environment (VESKATRA_PORT), or nothing when it is invalid.
std::optional<PortSelection> portSelectionFromEnvironment();

} // namespace vesk
