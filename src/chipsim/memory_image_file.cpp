/*
 * Keeps a chip's code memory as a raw file of exactly the image's size. When the file is missing
 * or has the wrong size, it is replaced by an erased image, and every save goes through a
 * temporary file.
 */
#include "memory_image_file.h"

#include "platform/file_read.h"

#include <QSaveFile>

#include <algorithm>

namespace vesk {

bool loadOrCreateImage(const std::filesystem::path& file, std::vector<std::uint8_t>& image,
                       std::string* error)
{
    std::error_code ec;
    // A missing file sets ec and fails the size comparison, so missing and wrong-sized files both
    // take the erase-and-create path below.
    if (std::filesystem::file_size(file, ec) == image.size() && !ec) {
        std::string reason;
        // The read is bounded to image.size() and its length is checked again, because the file
        // can change between the size check and the read.
        const auto bytes = readFileBounded(file, image.size(), &reason);
        if (bytes && bytes->size() == image.size()) {
            std::copy(bytes->begin(), bytes->end(), image.begin());
            return true;
        }
        if (error)
            *error = "cannot read " + file.string() + ": " + reason;
        return false;
    }
    std::fill(image.begin(), image.end(), 0xFF);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    return saveImage(file, image, error);
}

bool saveImage(const std::filesystem::path& file, const std::vector<std::uint8_t>& image,
               std::string* error)
{
    // A temporary of its own for every save, renamed over the file: two programs
    // saving the same chip never write into each other's temporary.
    QSaveFile out(QString::fromStdString(file.string()));
    // commit() renames the temporary over the file; a short write never reaches it, so the old
    // file stays as it was.
    if (out.open(QIODevice::WriteOnly)
        && out.write(reinterpret_cast<const char*>(image.data()), qint64(image.size())) == qint64(image.size())
        && out.commit())
        return true;
    if (error)
        *error = "cannot write " + file.string() + ": " + out.errorString().toStdString();
    return false;
}

} // namespace vesk
