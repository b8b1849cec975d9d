#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vesk::loaddrv {

// Checks that file is the access rule the station wrote: opened once without
// following a link, a regular file of the calling user holding exactly the
// station's rule and, when directory is given, lying in it. False with error
// set to what is wrong with it.
bool isStationRuleFile(const std::filesystem::path& file, uid_t caller,
                       const std::optional<std::filesystem::path>& directory, std::string* error);

// Writes the station's rule to target as a whole (a temporary beside it, then a
// rename), readable by all (mode 0644): udev never sees half a rule.
bool writeRule(const std::filesystem::path& target, std::string* error);

} // namespace vesk::loaddrv
