/*
 * Models the chip's serial programming protocol on top of SerialShifter. setPins tracks RST edges
 * and feeds SCK and MOSI to the shifter; onByte assembles 4-byte frames or page transfers; decode
 * picks the reply after byte 3; and execute applies any change after byte 4. Writes and erases
 * start a self-timed cycle measured on the model clock, and while it runs busy() makes decode
 * ignore frames. Memory changes set dirty_, and saveIfDirty writes them to the attached file on
 * erase, on RST fall and on destruction.
 */
#include "simulated_chip.h"

#include "chipsim/memory_image_file.h"

#include <algorithm>

namespace vesk {
namespace {

// Serial programming instructions (first byte, and second byte of the AC group).
constexpr std::uint8_t GroupAC = 0xAC;
constexpr std::uint8_t ProgrammingEnable = 0x53;
constexpr std::uint8_t ReadByte = 0x20;
constexpr std::uint8_t WriteByte = 0x40;
constexpr std::uint8_t ReadLockBits = 0x24;
constexpr std::uint8_t ReadSignature = 0x28;
constexpr std::uint8_t ReadPage = 0x30;
constexpr std::uint8_t WritePage = 0x50;
constexpr std::uint8_t EnableEcho = 0x69;
constexpr int PageSize = 256;
// The opcode and the address-high byte; data bytes start at frame index 2.
constexpr int PageHeaderBytes = 2;

// Any second byte of the form 100x xxxx erases, for example 80H or 9FH.
bool isChipErase(std::uint8_t second) { return (second & 0xE0) == 0x80; }   // 100x xxxx
bool isWriteLockBits(std::uint8_t second) { return (second & 0xFC) == 0xE0; } // 1110 00B1B2

} // namespace

// At 12 MHz the minimum SCK phase is 8e6 / 12e6 = 0.67 us. A fault of unplug-after=0 starts the
// chip already unplugged.
SimulatedChip::SimulatedChip(ChipModel model, ModelClock& clock, SimFault fault, double crystalHz)
    : model_(model)
    , clock_(clock)
    , fault_(fault)
    , crystalHz_(crystalHz)
    , memory_(codeMemorySize(model), 0xFF)
    // SCK high and low must each last at least 8 tCLCL.
    , shifter_(8e6 / crystalHz)
    , unplugged_(fault.kind == SimFault::Kind::UnplugAfter && fault.value <= 0)
{
}

SimulatedChip::~SimulatedChip()
{
    // Flushes changes made since the last save point, including direct pokes.
    saveIfDirty();
}

void SimulatedChip::setMemory(std::size_t address, std::uint8_t value)
{
    // at() throws on an address past the memory instead of writing out of bounds.
    memory_.at(address) = value;
    dirty_ = true;
}

bool SimulatedChip::attachFile(const std::filesystem::path& file, std::string* error)
{
    if (!loadOrCreateImage(file, memory_, error))
        return false;
    file_ = file;
    // The loaded image matches the file, so nothing is pending.
    dirty_ = false;
    return true;
}

double SimulatedChip::writeCycleUs() const
{
    if (fault_.kind == SimFault::Kind::SlowWrite)
        return fault_.value > 0 ? fault_.value : 1500;
    // At 12 MHz this gives 64e6 / 12e6 + 400 = 405.3 us.
    return 64e6 / crystalHz_ + 400;
}

bool SimulatedChip::miso() const
{
    switch (fault_.kind) {
    case SimFault::Kind::NoChip:
        return true;
    case SimFault::Kind::MisoLow:
        return false;
    default:
        return unplugged_ || shifter_.miso();
    }
}

void SimulatedChip::setPins(bool rst, bool sck, bool mosi, bool enabled)
{
    // While absent or unplugged, the chip keeps its last state and sees no edges at all.
    if (fault_.kind == SimFault::Kind::NoChip || unplugged_)
        return;
    const std::int64_t now = clock_.nowUs();
    // RST counts as high only while the cable drives it; a floating line is held low by the reset
    // resistor.
    const bool rstDriven = rst && enabled;
    if (rstDriven && !rst_)
        onResetRise(now);
    else if (!rstDriven && rst_)
        onResetFall();
    const bool poweredUp = rst_ && now - rstRiseUs_ >= PowerUpUs;
    // The shifter is clocked even before power-up so that it keeps tracking edge times, but it
    // takes no bits until 10 ms after RST rose. SCK counts only while the cable is enabled.
    if (auto byte = shifter_.clock(sck && enabled, mosi, now, poweredUp))
        onByte(*byte);
}

void SimulatedChip::onResetRise(std::int64_t nowUs)
{
    rst_ = true;
    rstRiseUs_ = nowUs;
    byteIndex_ = 0;
    shifter_.reset();
}

void SimulatedChip::onResetFall()
{
    rst_ = false;
    // An index above 2 means at least one data byte arrived, so a page write cut short by RST
    // still programs what it received.
    if (pageInstruction_ == WritePage && byteIndex_ > PageHeaderBytes)
        programReceivedPage();
    pageInstruction_ = 0;
    byteIndex_ = 0;
    programmingEnabled_ = false;
    shifter_.reset();
    saveIfDirty();
}

void SimulatedChip::onByte(std::uint8_t byte)
{
    // Page data bytes beyond index 3 are not stored in frame_; they go to pageBuffer_.
    const int index = byteIndex_++;
    if (index < int(frame_.size()))
        frame_[index] = byte;
    if (index == 0) {
        const bool page = byte == ReadPage || byte == WritePage;
        // A page opcode sent before Programming Enable, or during a cycle, becomes an ordinary
        // 4-byte frame that decode then ignores.
        pageInstruction_ = page && acceptsInstructions() ? byte : 0;
        pageBuffer_.clear();
    }
    if (pageInstruction_) {
        onPageByte(index, byte);
        return;
    }
    // The reply is loaded after byte 3 so that it shifts out on MISO while byte 4 clocks in.
    if (index == 2)
        shifter_.load(decode());
    if (index == 3) {
        execute();
        endInstruction();
    }
}

void SimulatedChip::onPageByte(int index, std::uint8_t byte)
{
    // Index 0 (the opcode) stops here; at index 1 a read preloads data byte 0, and a write stores
    // nothing because dataIndex is -1.
    if (index < PageHeaderBytes - 1)
        return;
    const int dataIndex = index - PageHeaderBytes; // -1 after the header
    if (pageInstruction_ == ReadPage) {
        // Each byte preloads the next one, so data byte n shifts out while frame byte n+2 clocks
        // in.
        if (dataIndex + 1 < PageSize)
            shifter_.load(readCode(std::uint16_t(pageBase() + dataIndex + 1)));
    } else if (dataIndex >= 0) {
        pageBuffer_.push_back(byte);
    }
    // The 256th data byte is frame index 257, which ends the transfer.
    if (dataIndex + 1 == PageSize) {
        if (pageInstruction_ == WritePage)
            programReceivedPage();
        pageInstruction_ = 0;
        endInstruction();
    }
}

// Bytes 1-3 of a 4-byte frame are in: decides whether the instruction is carried out and
// returns the byte shifted out while byte 4 is clocked.
std::uint8_t SimulatedChip::decode()
{
    accepted_ = false;
    const std::uint8_t op = frame_[0];
    const std::uint8_t second = frame_[1];
    if (busy()) {
        // Data polling: a read of the address being written returns its data with bit 7 inverted
        // until the cycle ends, so writing 3CH polls as BCH.
        const bool polling = polled_ && op == ReadByte && frameAddress() == polled_->address;
        return polling ? std::uint8_t(polled_->data ^ 0x80) : 0xFF;
    }
    // Checked before the enable test because it is the only instruction accepted while programming
    // is disabled; it echoes 69H during byte 4.
    if (op == GroupAC && second == ProgrammingEnable) {
        accepted_ = true;
        return EnableEcho;
    }
    if (!programmingEnabled_)
        return 0xFF;
    switch (op) {
    case GroupAC:
        accepted_ = isChipErase(second) || isWriteLockBits(second);
        return 0xFF;
    case WriteByte:
        accepted_ = true;
        return 0xFF;
    case ReadByte:
        return readCode(frameAddress());
    case ReadSignature:
        return signatureByte(model_, frameAddress());
    case ReadLockBits:
        // LB1..LB3 are returned in bits 2..4.
        return std::uint8_t(lockBits_ << 2);
    default:
        return 0xFF;
    }
}

// Byte 4 is in: carries out an accepted instruction that changes the chip.
void SimulatedChip::execute()
{
    if (!accepted_)
        return;
    const std::uint8_t second = frame_[1];
    if (frame_[0] == WriteByte) {
        const std::uint16_t address = frameAddress();
        // A refused write starts no cycle, so the chip does not turn busy.
        if (programCode(address, frame_[3]))
            startCycle(writeCycleUs(), PolledByte{address, frame_[3]});
    } else if (second == ProgrammingEnable) {
        programmingEnabled_ = true;
    } else if (isChipErase(second)) {
        erase();
    } else if (const int mode = second & 0x03) {
        // Mode bits 01 set LB1, 10 set LB2 and 11 set LB3; each takes a byte write cycle.
        lockBits_ |= std::uint8_t(1 << (mode - 1));
        startCycle(writeCycleUs());
    }
}

void SimulatedChip::endInstruction()
{
    byteIndex_ = 0;
    ++instructions_;
    // With unplug-after=3, the third completed instruction pulls the cable.
    if (fault_.kind == SimFault::Kind::UnplugAfter && instructions_ >= std::uint64_t(fault_.value))
        unplug();
}

// The cable comes off: the chip sees RST fall and nothing more; MISO floats high.
void SimulatedChip::unplug()
{
    // RST falls first, so a page in progress is programmed and memory saved before the chip stops
    // responding.
    onResetFall();
    unplugged_ = true;
}

std::uint16_t SimulatedChip::frameAddress() const
{
    // The memory size is a power of two, so the mask wraps addresses: on the 4 KB chip, 1234H
    // becomes 0234H.
    return std::uint16_t((frame_[1] << 8 | frame_[2]) & (memory_.size() - 1));
}

std::uint16_t SimulatedChip::pageBase() const
{
    // frame_[2] is ignored, so pages are 256-byte aligned.
    return std::uint16_t((frame_[1] << 8) & (memory_.size() - 1));
}

int SimulatedChip::lockMode() const
{
    // The highest set lock bit decides: LB3 gives mode 4, LB2 mode 3, LB1 mode 2, and none mode 1.
    if (lockBits_ & 0x04)
        return 4;
    if (lockBits_ & 0x02)
        return 3;
    return lockBits_ & 0x01 ? 2 : 1;
}

std::uint8_t SimulatedChip::readCode(std::uint16_t address) const
{
    return lockMode() >= 3 ? 0xFF : memory_[address & (memory_.size() - 1)];
}

bool SimulatedChip::programCode(std::uint16_t address, std::uint8_t value)
{
    if (lockMode() >= 2)
        return false;
    address &= std::uint16_t(memory_.size() - 1);
    const bool stuck = fault_.kind == SimFault::Kind::StuckByte &&
                       address == (fault_.value & int(memory_.size() - 1));
    // AND only clears bits, so writing 0FH over F0H leaves 00H; a stuck address keeps its value
    // but the write still reports success.
    if (!stuck)
        memory_[address] &= value;
    dirty_ = true;
    return true;
}

void SimulatedChip::startCycle(double lengthUs, std::optional<PolledByte> polled)
{
    // Kept as a double so that fractional cycle lengths such as 405.3 us are not rounded.
    busyUntilUs_ = double(clock_.nowUs()) + lengthUs;
    polled_ = polled;
}

void SimulatedChip::programReceivedPage()
{
    bool programmed = false;
    for (std::size_t i = 0; i < pageBuffer_.size(); ++i)
        programmed = programCode(std::uint16_t(pageBase() + i), pageBuffer_[i]) || programmed;
    pageBuffer_.clear();
    if (programmed)
        startCycle(writeCycleUs());
}

void SimulatedChip::erase()
{
    std::fill(memory_.begin(), memory_.end(), 0xFF);
    lockBits_ = 0;
    startCycle(EraseCycleUs);
    dirty_ = true;
    // Erase saves at once instead of waiting for RST to fall.
    saveIfDirty();
}

void SimulatedChip::saveIfDirty()
{
    if (!dirty_ || !file_)
        return;
    // After a failed save dirty_ stays set, so the next save point tries again.
    if (saveImage(*file_, memory_, nullptr))
        dirty_ = false;
}

} // namespace vesk
