#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vesk::test {

struct CommandRun {
    int status;      // exit status, -1 when the program did not exit normally
    std::string out; // what it printed
};

// Runs a command line of the test's own making and collects its output.
inline CommandRun runCommand(const std::string& commandLine)
{
    CommandRun result{-1, {}};
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace vesk::test
