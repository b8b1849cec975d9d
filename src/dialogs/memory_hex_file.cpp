/*
 * Proposes a save path for a memory read, and writes the bytes as Intel HEX text through
 * QSaveFile.
 */
#include "memory_hex_file.h"

#include "intelhex/intel_hex.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vesk {

namespace {
constexpr std::uint8_t Erased = 0xFF;
} // namespace

QString proposedMemoryHexPath(const QString& sourceFile)
{
    // An untitled window's name is no path: its file lives nowhere yet.
    const QFileInfo source(sourceFile);
    if (!sourceFile.isEmpty() && source.isAbsolute() && source.dir().exists())
        return source.dir().filePath(source.completeBaseName() + QStringLiteral("-rom.hex"));
    return QDir::home().filePath(QStringLiteral("rom.hex"));
}

bool writeMemoryHex(const QString& path, std::span<const std::uint8_t> bytes, bool keepErasedRows, QString* reason)
{
    const std::string text = intelhex::imageText(0, bytes, "\n", keepErasedRows ? std::nullopt : std::optional(Erased));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size())
        && file.commit())
        return true;
    *reason = file.errorString();
    return false;
}

} // namespace vesk
