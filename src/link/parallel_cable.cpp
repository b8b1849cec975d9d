#include "parallel_cable.h"

namespace vesk {

namespace {

const std::uint8_t Mosi = std::uint8_t(IO::BitWeight(Prog51::MosiBit));
const std::uint8_t Sck = std::uint8_t(IO::BitWeight(Prog51::SckBit));
const std::uint8_t Rst = std::uint8_t(IO::BitWeight(Prog51::RstBit));
const std::uint8_t Enable = std::uint8_t(IO::BitWeight(Prog51::EnableBit));
const std::uint8_t Miso = std::uint8_t(IO::BitWeight(Prog51::MisoBit));

constexpr Programmer::Instruction EnableInstruction = {0xAC, 0x53, 0x00, 0x00};
constexpr std::uint8_t EnableEcho = 0x69;
constexpr std::uint8_t ReadPageInstruction = 0x30;
constexpr std::uint8_t WritePageInstruction = 0x50;

} // namespace

ParallelCable::ParallelCable(PortBackend& port, Clock& clock)
    : io_(port)
    , link_(io_, clock)
    , clock_(clock)
{
}

void ParallelCable::open()
{
    io_.port().claim();
    open_ = true;
    try {
        link_.PortOpen();
        data_ = io_.PortRead(DataPort);
    } catch (const PortError&) {
        close();
        throw;
    }
}

void ParallelCable::close() noexcept
{
    if (!open_)
        return;
    open_ = false;
    try {
        release();
        link_.PortClose();
    } catch (const PortError&) {
        // The port is going away anyway; it is given back below.
    }
    try {
        io_.port().unclaim();
    } catch (const PortError&) {
    }
}

void ParallelCable::release()
{
    link_.Release();
    data_ = std::uint8_t((data_ & ~Rst) | Enable);
}

void ParallelCable::setLines(std::uint8_t data)
{
    data_ = data;
    io_.PortWrite(DataPort, data);
}

bool ParallelCable::programmingEnable()
{
    return instruction(EnableInstruction) == EnableEcho;
}

// The cable drives, SCK low, then RST rises; the chip sees instructions once it has
// been in reset for the power-up time. A chip that does not echo gets one reset pulse
// and a second try.
bool ParallelCable::enterProgrammingMode()
{
    const std::uint8_t idle = std::uint8_t(data_ & ~(Sck | Mosi | Enable | Rst));
    setLines(idle);
    setLines(idle | Rst);
    clock_.sleepMs(PowerUpMs);
    if (programmingEnable())
        return true;
    setLines(idle);
    clock_.sleepMs(PowerUpMs);
    setLines(idle | Rst);
    clock_.sleepMs(PowerUpMs);
    return programmingEnable();
}

void ParallelCable::sendByte(std::uint8_t byte)
{
    for (int bit = 7; bit >= 0; --bit) {
        const std::uint8_t low = std::uint8_t((data_ & ~(Sck | Mosi)) | ((byte >> bit) & 1 ? Mosi : 0));
        setLines(low);
        setLines(low | Sck);
    }
}

// The chip moves MISO on the falling edge: each bit is read with SCK low, the rising
// edge after it samples MOSI.
std::uint8_t ParallelCable::exchangeByte(std::uint8_t out)
{
    std::uint8_t in = 0;
    for (int bit = 7; bit >= 0; --bit) {
        const std::uint8_t low = std::uint8_t((data_ & ~(Sck | Mosi)) | ((out >> bit) & 1 ? Mosi : 0));
        setLines(low);
        in = std::uint8_t(in << 1 | ((io_.PortRead(StatusPort) & Miso) ? 1 : 0));
        setLines(low | Sck);
    }
    return in;
}

// The falling edge after the last bit completes the byte on the chip's side.
void ParallelCable::endTransfer()
{
    setLines(std::uint8_t(data_ & ~Sck));
}

std::uint8_t ParallelCable::instruction(const Instruction& bytes)
{
    sendByte(bytes[0]);
    sendByte(bytes[1]);
    sendByte(bytes[2]);
    const std::uint8_t reply = exchangeByte(bytes[3]);
    endTransfer();
    return reply;
}

void ParallelCable::readPage(int page, Page& data)
{
    sendByte(ReadPageInstruction);
    sendByte(std::uint8_t(page));
    for (auto& byte : data)
        byte = exchangeByte(0);
    endTransfer();
}

void ParallelCable::writePage(int page, const Page& data)
{
    int toProgram = 0;
    for (std::uint8_t byte : data)
        toProgram += byte != 0xFF;
    if (toProgram < PageWriteFromBytes) {
        Programmer::writePage(page, data);
        return;
    }
    sendByte(WritePageInstruction);
    sendByte(std::uint8_t(page));
    for (std::uint8_t byte : data)
        sendByte(byte);
    endTransfer();
    clock_.sleepMs(PageWriteCycleMs);
}

} // namespace vesk
