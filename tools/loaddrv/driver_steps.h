#pragma once
#include <filesystem>
#include <string>

namespace vesk::loaddrv {

// Where the steps put their files.
inline const std::filesystem::path RuleTarget = "/etc/udev/rules.d/70-veskatra-parport.rules";
inline const std::filesystem::path ModulesLoadTarget = "/etc/modules-load.d/veskatra-parport.conf";

// The kernel modules behind the cable's device: the PC port and its user-space access.
inline constexpr const char* PortModules[] = {"parport_pc", "ppdev"};

// install: puts the access rule in place, so the user at the seat may open the port.
bool installRule(const std::filesystem::path& rule, std::string* error);
// start: loads the port modules; when they were loaded already, lets udev apply
// the rule to the devices that exist.
bool startPortModules(std::string* error);
// starttype auto: loads the port modules at every boot.
bool loadPortModulesAtBoot(std::string* error);

} // namespace vesk::loaddrv
