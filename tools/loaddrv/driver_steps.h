#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vesk::loaddrv {

// Where the steps put their files.
inline const std::filesystem::path RuleTarget = "/etc/udev/rules.d/70-veskatra-parport.rules";
inline const std::filesystem::path ModulesLoadTarget = "/etc/modules-load.d/veskatra-parport.conf";

// The kernel modules behind the cable's device: the PC port and its user-space access.
inline constexpr const char* PortModules[] = {"parport_pc", "ppdev"};

// install, as the user: checks that rule is the station's access rule in the
// user's driver directory, then runs this program as root through pkexec to put it
// in place, so the user at the seat may open the port.
bool installRule(const std::filesystem::path& rule, std::string* error);
// install, as root under pkexec: checks rule again for the calling user and
// writes the built-in rule (never the file's bytes) to target as a whole.
bool installRuleAsRoot(const std::filesystem::path& rule, uid_t caller, const std::filesystem::path& target,
                       std::string* error);
// The user who ran pkexec, when this program runs under it.
std::optional<uid_t> pkexecCaller();
// start: loads the port modules; when they were loaded already, lets udev apply
// the rule to the devices that exist.
bool startPortModules(std::string* error);
// starttype auto: loads the port modules at every boot.
bool loadPortModulesAtBoot(std::string* error);

} // namespace vesk::loaddrv
