#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::loaddrv {

// Runs command as root through pkexec (or the program named by VESKATRA_PKEXEC)
// and waits for it. The words go to the program as they are, one argument each;
// no shell ever sees them. False with error set when it could not run or failed.
bool runPrivileged(const std::vector<std::string>& command, std::string* error);

// The absolute path of a system tool (pkexec does not search the caller's PATH
// for us, and a user's PATH must not choose what runs as root).
std::filesystem::path systemTool(const std::string& name);

} // namespace vesk::loaddrv
