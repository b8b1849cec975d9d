/*
 * Carries out the loader's install, start and boot-load steps, each of which runs its root work
 * through runPrivileged. Install runs twice. As the user, it checks the rule file in the driver
 * directory and reruns this same executable under pkexec. As root, told apart by PKEXEC_UID, it
 * checks the file again for that caller and writes the built-in rule. Start loads the port
 * modules, and boot-load places a modules-load file that lists them.
 */
#include "driver_steps.h"

#include "platform/paths.h"
#include "privileged.h"
#include "rule_file.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace vesk::loaddrv {

namespace fs = std::filesystem;

namespace {

// Copies from to target as root, readable by all (udev and the module loader read them).
bool placeFile(const fs::path& from, const fs::path& target, std::string* error)
{
    return runPrivileged({systemTool("install").string(), "-D", "-m", "0644", "-T", from.string(), target.string()},
                         error);
}

// A private temporary file holding text; empty path and error set when it fails.
fs::path temporaryFile(const std::string& text, std::string* error)
{
    std::string pattern = (fs::temp_directory_path() / "veskatra-loaddrv-XXXXXX").string();
    // mkstemp replaces the six X characters in place, so pattern ends up holding the real file
    // name that is used in messages and returned.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        *error = pattern + ": " + std::strerror(errno);
        return {};
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // errno is saved before close, which could change it, so the message reports the write's own
    // failure.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        *error = pattern + ": " + std::strerror(writeErrno);
        fs::remove(pattern);
        return {};
    }
    return pattern;
}

std::string modulesLoadText()
{
    std::string text = "# Veskatra Loader: the parallel port and its user-space access, loaded at boot.\n";
    for (const char* module : PortModules)
        text += std::string(module) + "\n";
    return text;
}

} // namespace

std::optional<uid_t> pkexecCaller()
{
    const char* text = std::getenv("PKEXEC_UID");
    uid_t uid = 0;
    if (!text || !*text)
        return std::nullopt;
    const auto end = text + std::strlen(text);
    // The whole value must be a number: "1000" gives 1000, while "1000x" stops early and gives
    // nothing, as does an unset or empty variable.
    const auto [stop, failure] = std::from_chars(text, end, uid);
    if (failure != std::errc() || stop != end)
        return std::nullopt;
    return uid;
}

bool installRule(const fs::path& rule, std::string* error)
{
    if (!isStationRuleFile(rule, ::getuid(), driverDirectory(), error))
        return false;
    std::error_code ec;
    // The rerun uses the path the kernel reports for the running executable rather than argv[0],
    // so the root step runs the binary that did the check.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *error = "/proc/self/exe: " + ec.message();
        return false;
    }
    return runPrivileged({self.string(), "install", "giveio", rule.string()}, error);
}

bool installRuleAsRoot(const fs::path& rule, uid_t caller, const fs::path& target, std::string* error)
{
    if (!isStationRuleFile(rule, caller, std::nullopt, error))
        return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    return writeRule(target, error);
}

bool startPortModules(std::string* error)
{
    std::error_code ec;
    // This is checked before modprobe runs, since afterwards the module would be present either
    // way.
    const bool loadedBefore = fs::exists("/sys/module/ppdev", ec);
    std::vector<std::string> modprobe = {systemTool("modprobe").string(), "-a"};
    modprobe.insert(modprobe.end(), std::begin(PortModules), std::end(PortModules));
    if (!runPrivileged(modprobe, error))
        return false;
    // Devices that ppdev made before the rule existed keep their old access until udev looks again.
    return !loadedBefore
        || runPrivileged({systemTool("udevadm").string(), "trigger", "--action=add", "--subsystem-match=ppdev"},
                         error);
}

bool loadPortModulesAtBoot(std::string* error)
{
    const fs::path text = temporaryFile(modulesLoadText(), error);
    if (text.empty())
        return false;
    const bool placed = placeFile(text, ModulesLoadTarget, error);
    std::error_code ec;
    // The temporary file is removed whether or not placing it worked.
    fs::remove(text, ec);
    return placed;
}

} // namespace vesk::loaddrv
