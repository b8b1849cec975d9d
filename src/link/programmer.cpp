#include "programmer.h"

namespace vesk {

namespace {
constexpr std::uint8_t ReadByteInstruction = 0x20;
constexpr std::uint8_t WriteByteInstruction = 0x40;
constexpr std::uint8_t Erased = 0xFF;

Programmer::Instruction addressed(std::uint8_t opcode, int address, std::uint8_t data = 0)
{
    return {opcode, std::uint8_t(address >> 8), std::uint8_t(address), data};
}
} // namespace

std::uint8_t Programmer::readByte(int address)
{
    return instruction(addressed(ReadByteInstruction, address));
}

// While the write cycle runs, a read of the byte gives the complement of its bit 7:
// once bit 7 reads true the cycle is over and the read is the byte itself.
std::uint8_t Programmer::writeByte(int address, std::uint8_t value)
{
    instruction(addressed(WriteByteInstruction, address, value));
    const auto writtenUs = clock().nowUs();
    std::uint8_t readBack = readByte(address);
    while ((readBack ^ value) & 0x80) {
        const auto nowUs = clock().nowUs();
        // A clock that does not move while the link works (a port without cost)
        // would never see the cycle end: waiting longer cannot help then.
        if (nowUs - writtenUs >= WriteCycleLimitUs || nowUs == writtenUs)
            break;
        readBack = readByte(address);
    }
    return readBack;
}

void Programmer::readPage(int page, Page& data)
{
    for (int i = 0; i < PageSize; ++i)
        data[i] = readByte(page * PageSize + i);
}

void Programmer::writePage(int page, const Page& data)
{
    for (int i = 0; i < PageSize; ++i) {
        if (data[i] != Erased)
            writeByte(page * PageSize + i, data[i]);
    }
}

void Programmer::programPage(int page, const Page& data, Page& readBack)
{
    writePage(page, data);
    readPage(page, readBack);
}

} // namespace vesk
