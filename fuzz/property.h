// What every fuzz entry does with its check's answer: a broken property stops
// the fuzzer, which keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vesk::fuzz {

inline void requireProperty(const char* target, const std::string& problem)
{
    if (problem.empty())
        return;
    std::fprintf(stderr, "%s property broken: %s\n", target, problem.c_str());
    std::abort();
}

} // namespace vesk::fuzz
