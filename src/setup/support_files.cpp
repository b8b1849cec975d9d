/*
 * Checks that each shipped support file exists as a regular file, matching names
 * case-insensitively, and words the message for one that does not.
 */
#include "support_files.h"

#include "platform/files.h"

namespace vesk {

std::vector<std::string> missingSupportFiles(const std::filesystem::path& dir)
{
    std::vector<std::string> missing;
    for (const char* name : SupportFiles) {
        std::error_code ec;
        // A directory, or an entry whose status cannot be read, counts as missing too.
        if (!std::filesystem::is_regular_file(findIgnoringCase(dir, name), ec))
            missing.emplace_back(name);
    }
    return missing;
}

QString missingSupportFileMessage(const std::string& name)
{
    return QStringLiteral("File \" %1 \" tidak ditemukan pada Program").arg(QString::fromStdString(name));
}

} // namespace vesk
