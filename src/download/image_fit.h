#pragma once
#include "hex_records.h"
#include "image_table.h"

#include <optional>
#include <string>
#include <vector>

namespace vesk {

// The code memory an image is checked against: the chip's name as the user knows it
// and its size in bytes (addresses 0 .. size - 1).
struct CodeMemory {
    std::string chipName;
    int size = 0;
};

// The code memory of the chip that answered with this signature reply; an unknown
// reply gives unknownSize under a name that quotes the reply.
CodeMemory codeMemoryForReply(const std::string& reply, int unknownSize);

// Why the image table does not fit the chip, naming the lowest address outside and
// the chip's range; nothing when every row's address lies inside. Rows without an
// address are not part of the image.
std::optional<std::string> imageFitProblem(const ImageTable& table, const CodeMemory& memory);

// True when two data records give one address different bytes (letter case aside).
bool hasConflictingBytes(const std::vector<HexRecord>& records);

} // namespace vesk
