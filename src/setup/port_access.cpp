/*
 * Wraps openHookup in a lambda that holds copies of the selection and options, so each call opens
 * a fresh hookup.
 */
#include "port_access.h"

namespace vesk {

PortOpener portOpener(const PortSelection& selection, const ProgrammerOptions& options)
{
    return [selection, options](std::string* error) -> std::unique_ptr<Hookup> {
        auto hookup = openHookup(selection, options, error);
        if (!hookup)
            return nullptr;
        try {
            // An open followed by a close proves the port. A PortError from either call drops the
            // hookup and passes its text to error.
            hookup->programmer().open();
            hookup->programmer().close();
        } catch (const PortError& failure) {
            if (error)
                *error = failure.what();
            return nullptr;
        }
        return hookup;
    };
}

} // namespace vesk
