/*
 * Creates the driver directory, private to the user, and copies the loader and the access rule
 * into it from the support directory. Both names are looked up ignoring case on each side, so
 * files cased differently on disk are still found.
 */
#include "driver_directory.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "support_files.h"

namespace vesk {

void prepareDriverDirectory(const std::filesystem::path& supportDir, const std::filesystem::path& driverDir)
{
    makePrivateDirectory(driverDir);
    copyWithoutOverwrite(findIgnoringCase(supportDir, LoaderSupportFile), findIgnoringCase(driverDir, LoaderFile));
    copyWithoutOverwrite(findIgnoringCase(supportDir, AccessRuleSupportFile),
                         findIgnoringCase(driverDir, AccessRuleFile));
}

} // namespace vesk
