// loaddrv: the station's port driver loader. It accepts exactly the three command
// lines the driver installation sends and does their Linux work through pkexec;
// for install it runs itself under pkexec and writes the rule as root.
#include "command_line.h"
#include "driver_steps.h"

#include <iostream>

using namespace vesk::loaddrv;

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto request = parseCommandLine(arguments, &error);
    if (!request) {
        std::cerr << "loaddrv: " << error << '\n';
        return 2;
    }
    bool done = false;
    switch (request->command) {
    case Command::Install:
        if (const auto caller = pkexecCaller())
            done = installRuleAsRoot(request->ruleFile, *caller, RuleTarget, &error);
        else
            done = installRule(request->ruleFile, &error);
        break;
    case Command::Start: done = startPortModules(&error); break;
    case Command::StartTypeAuto: done = loadPortModulesAtBoot(&error); break;
    }
    if (!done) {
        std::cerr << "loaddrv: " << arguments.front() << " giveio: " << error << '\n';
        return 1;
    }
    return 0;
}
