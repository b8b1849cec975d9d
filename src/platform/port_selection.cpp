/*
 * Turns a port setting, from VESKATRA_PORT or passed in directly, into a PortSelection. Devices
 * are looked up under a root folder, so tests can supply a fake tree. Names are listed from
 * root/dev, or else from the sysfs parport class, then sorted and returned as /dev paths.
 */
#include "port_selection.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vesk {

namespace fs = std::filesystem;

namespace {

// A missing or unreadable folder gives an empty list. Sorting is by text, so "parport10" comes
// before "parport2".
std::vector<std::string> entriesStartingWith(const fs::path& dir, std::string_view prefix)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<std::string> parallelPorts(const fs::path& root)
{
    auto names = entriesStartingWith(root / "dev", "parport");
    if (names.empty())
        names = entriesStartingWith(root / "sys/class/parport", "parport");
    // The /dev prefix is added without root: under root "/tmp/r", an entry parport0 becomes
    // "/dev/parport0".
    for (std::string& name : names)
        name = "/dev/" + name;
    return names;
}

std::optional<std::string> findParallelPort(const fs::path& root)
{
    const auto ports = parallelPorts(root);
    if (ports.empty())
        return std::nullopt;
    return ports.front();
}

std::optional<PortSelection> parsePortSetting(std::string_view value, const fs::path& root)
{
    PortSelection selection;
    // "sim" returns a default-constructed selection.
    if (value == "sim")
        return selection;
    // An empty setting or "auto" marks the selection automatic. If no port is found, only that
    // flag differs from the default.
    if (value.empty() || value == "auto") {
        selection.automatic = true;
        if (auto device = findParallelPort(root)) {
            selection.kind = PortSelection::Kind::Device;
            selection.device = *device;
        }
        return selection;
    }
    // "/dev/parport" is 12 characters, so at least one character must follow and all of them must
    // be digits. "/dev/parport0" is accepted, while "/dev/parport" and "/dev/parportX" give
    // nothing.
    if (value.rfind("/dev/parport", 0) == 0 && value.size() > 12
        && std::all_of(value.begin() + 12, value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        selection.kind = PortSelection::Kind::Device;
        selection.device = std::string(value);
        return selection;
    }
    return std::nullopt;
}

std::optional<PortSelection> portSelectionFromEnvironment()
{
    const char* value = std::getenv("VESKATRA_PORT");
    // An unset variable is treated like an empty one, which means automatic.
    return parsePortSetting(value ? value : "");
}

} // namespace vesk
