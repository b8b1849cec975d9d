#include "commands.h"

// Replaced by the download's own command; until then the command says so.
int programCommand(vesk::Programmer&, const std::vector<std::string>&, std::ostream&, std::ostream& err)
{
    err << "veskatra-cli: program is not available yet\n";
    return ExitUsage;
}
