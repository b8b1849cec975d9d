/*
 * Runs commands as root by spawning pkexec with the command words as its arguments and waiting for
 * it to end. System tools are found in fixed directories rather than through the user's PATH.
 */
#include "privileged.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vesk::loaddrv {

namespace fs = std::filesystem;

fs::path systemTool(const std::string& name)
{
    // The first directory that holds the name wins: if there is no /usr/sbin/udevadm but there is
    // a /usr/bin/udevadm, the latter is returned.
    for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        std::error_code ec;
        if (fs::exists(fs::path(dir) / name, ec))
            return fs::path(dir) / name;
    }
    return fs::path("/usr/sbin") / name; // pkexec then reports that it is missing
}

bool runPrivileged(const std::vector<std::string>& command, std::string* error)
{
    const char* overridden = std::getenv("VESKATRA_PKEXEC");
    const std::string pkexec = overridden && *overridden ? overridden : "pkexec";

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(pkexec.c_str()));
    for (const auto& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (const int failure = posix_spawnp(&pid, pkexec.c_str(), nullptr, nullptr, argv.data(), environ)) {
        *error = pkexec + ": " + std::strerror(failure);
        return false;
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other failure ends the wait with that
    // error.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = pkexec + ": " + std::strerror(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    // Messages name the tool by file name only, so /usr/sbin/modprobe is reported as modprobe,
    // along with its exit status or the signal that ended it.
    const std::string tool = fs::path(command.front()).filename().string();
    if (WIFEXITED(status))
        *error = tool + " gagal (status " + std::to_string(WEXITSTATUS(status)) + ")";
    else
        *error = tool + " terhenti (sinyal " + std::to_string(WTERMSIG(status)) + ")";
    return false;
}

} // namespace vesk::loaddrv
