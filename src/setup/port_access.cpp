#include "port_access.h"

namespace vesk {

PortOpener portOpener(const PortSelection& selection, const ProgrammerOptions& options)
{
    return [selection, options](std::string* error) { return Programmer::open(selection, options, error); };
}

std::unique_ptr<Programmer> released(std::unique_ptr<Programmer> programmer)
{
    programmer->link().Release();
    return programmer;
}

} // namespace vesk
