/*
 * Fakes the ppdev system calls for the port tests. open records the device and hands back
 * descriptor 7, or the negated openError, and ioctl turns each request into its name through a
 * fixed table. A request named in failing returns failure before anything is recorded. Other read
 * requests are answered from data, status or control, and writes are logged with their value.
 * Tests clear calls between phases and change status to steer what reads return.
 */
#pragma once
#include "platform/ppdev_calls.h"

#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace vesk::test {

// ppdev calls against a pretend port: records each ioctl as "NAME" or "NAME=value",
// answers reads from the registers set here, and fails the call named in failing.
class RecordingPpdev final : public PpdevCalls {
public:
    int open(const std::string& device) override
    {
        calls.push_back("open " + device);
        return openError ? -openError : 7;
    }
    int ioctl(int, unsigned long request, void* argument) override
    {
        const std::string name = nameOf(request);
        if (name == failing)
            return failure;
        auto* byte = static_cast<unsigned char*>(argument);
        if (name == "PPRDATA")
            *byte = data;
        else if (name == "PPRSTATUS")
            *byte = status;
        else if (name == "PPRCONTROL")
            *byte = control;
        // PPDATADIR takes an int direction; the other two writes take one byte.
        if (name == "PPWDATA" || name == "PPWCONTROL")
            calls.push_back(name + "=" + hex(*byte));
        else if (name == "PPDATADIR")
            calls.push_back(name + "=" + std::to_string(*static_cast<int*>(argument)));
        else
            calls.push_back(name);
        return 0;
    }
    void close(int) override { calls.push_back("close"); }

    std::vector<std::string> calls;
    unsigned char data = 0x5A, status = 0x40, control = 0x0C;
    std::string failing; // the call that fails, e.g. "PPRSTATUS"
    int failure = EIO;
    int openError = 0;

private:
    static std::string nameOf(unsigned long request)
    {
        static const std::map<unsigned long, std::string> names = {
            {PPCLAIM, "PPCLAIM"},       {PPRELEASE, "PPRELEASE"},   {PPRDATA, "PPRDATA"},
            {PPWDATA, "PPWDATA"},       {PPRSTATUS, "PPRSTATUS"},   {PPRCONTROL, "PPRCONTROL"},
            {PPWCONTROL, "PPWCONTROL"}, {PPDATADIR, "PPDATADIR"}};
        const auto found = names.find(request);
        // Requests outside the table are logged as "?".
        return found == names.end() ? "?" : found->second;
    }
    static std::string hex(unsigned char value)
    {
        static const char digits[] = "0123456789ABCDEF";
        // 0xA5 gives digits[10] and digits[5], that is "A5".
        return {digits[value >> 4], digits[value & 15]};
    }
};

} // namespace vesk::test
