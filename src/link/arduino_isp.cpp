/*
 * Runs the host side of an AT89S51/52 programmer that speaks STK500 version 1 to an ArduinoISP
 * sketch over a serial channel. Each public operation builds a list of Command byte strings, each
 * carrying the payload length its reply should have, and hands the list to transact. transact
 * streams the commands within a byte window and matches replies in order through receiveReply and
 * readByte, which draw from the received_ buffer at readPos_. A successful operation ends in
 * finish, which records lastStatus_. A failure ends in abandon, which tries to leave programming
 * mode and closes the port. The usual order is open, enterProgrammingMode, chip operations, then
 * release or close; programming_ tracks where the sketch stands.
 */
#include "arduino_isp.h"

#include <algorithm>
#include <utility>

namespace vesk {
namespace {

// STK500 version 1.
constexpr std::uint8_t StkOk = 0x10;
constexpr std::uint8_t StkInSync = 0x14;
constexpr std::uint8_t CrcEop = 0x20;
constexpr std::uint8_t CmdSync = 0x30;
constexpr std::uint8_t CmdSignOn = 0x31;
constexpr std::uint8_t CmdGetParameter = 0x41;
constexpr std::uint8_t CmdSetDevice = 0x42;
constexpr std::uint8_t CmdEnterProgMode = 0x50;
constexpr std::uint8_t CmdLeaveProgMode = 0x51;
constexpr std::uint8_t CmdLoadAddress = 0x55;
constexpr std::uint8_t CmdUniversal = 0x56;
constexpr std::uint8_t CmdReadPage = 0x74;
constexpr std::uint8_t ParamSoftwareMajor = 0x81;
constexpr std::uint8_t ParamSoftwareMinor = 0x82;
constexpr std::size_t SignOnLength = 7; // "AVR ISP"

// Device codes the sketch takes as "RST active high".

constexpr std::uint8_t EnableEcho = 0x69;
// Each try that gets no 69H echo costs a leave and a new enter, which pulses RST again.
constexpr int EnterAttempts = 2;
// Code bytes per read page command (its reply carries twice as many).
constexpr std::size_t ReadChunk = 256;
// 16-bit code addresses: 256 pages of PageSize, and the bound every address plus length is checked
// against.
constexpr std::size_t AddressSpace = 0x10000;
// After a reply out of step: how long to let stray bytes come, and how often to try syncing.
constexpr int SettleMs = 100;
constexpr int ResyncAttempts = 3;

} // namespace

// Returns the header's display text; the trailing return covers values outside the enumerators.
std::string_view arduinoIspStatusText(ArduinoIspStatus status)
{
    switch (status) {
    case ArduinoIspStatus::Ok: return {};
    case ArduinoIspStatus::PortNotFound: return ArduinoIspPortNotFoundText;
    case ArduinoIspStatus::PortBusy: return ArduinoIspPortBusyText;
    case ArduinoIspStatus::PortNoAccess: return ArduinoIspPortNoAccessText;
    case ArduinoIspStatus::PortFailed: return ArduinoIspPortFailedText;
    case ArduinoIspStatus::NoSync: return ArduinoIspNoSyncText;
    case ArduinoIspStatus::NoChipEcho: return ArduinoIspNoChipEchoText;
    case ArduinoIspStatus::OutOfSync: return ArduinoIspOutOfSyncText;
    case ArduinoIspStatus::HungUp: return ArduinoIspHungUpText;
    case ArduinoIspStatus::NotReady: return ArduinoIspNotReadyText;
    }
    return {};
}

// Stable lower-case names, with "?" for a value outside the enumerators.
std::string_view arduinoIspStatusName(ArduinoIspStatus status)
{
    switch (status) {
    case ArduinoIspStatus::Ok: return "ok";
    case ArduinoIspStatus::PortNotFound: return "port-not-found";
    case ArduinoIspStatus::PortBusy: return "port-busy";
    case ArduinoIspStatus::PortNoAccess: return "port-no-access";
    case ArduinoIspStatus::PortFailed: return "port-failed";
    case ArduinoIspStatus::NoSync: return "no-sync";
    case ArduinoIspStatus::NoChipEcho: return "no-chip-echo";
    case ArduinoIspStatus::OutOfSync: return "out-of-sync";
    case ArduinoIspStatus::HungUp: return "hung-up";
    case ArduinoIspStatus::NotReady: return "not-ready";
    }
    return "?";
}

// The channel and clock are held by reference and must outlive this object; the settings are moved
// in.
ArduinoIsp::ArduinoIsp(SerialChannel& channel, Clock& clock, ArduinoIspSettings settings)
    : channel_(channel)
    , clock_(clock)
    , settings_(std::move(settings))
{
}

ArduinoIsp::~ArduinoIsp()
{
    // Ends like close, so a session still in programming mode sends leave before the port shuts.
    close();
}

// ---- commands ----

ArduinoIsp::Command ArduinoIsp::command(std::initializer_list<std::uint8_t> bytes, std::uint16_t payload)
{
    // The list must fit the 24-byte array; the unused tail stays zero, and size decides how many
    // bytes go out.
    Command c;
    std::copy(bytes.begin(), bytes.end(), c.bytes.begin());
    c.size = std::uint8_t(bytes.size());
    c.payload = payload;
    return c;
}

ArduinoIsp::Command ArduinoIsp::universal(const Instruction& bytes)
{
    // Always 6 bytes on the wire with a 1-byte payload: the chip's answer during instruction byte
    // 4.
    return command({CmdUniversal, bytes[0], bytes[1], bytes[2], bytes[3], CrcEop}, 1);
}

// STK_SET_DEVICE: device code, revision, programming type, parallel mode, polling,
// self-timed, lock bytes, fuse bytes, flash poll (2), EEPROM poll (2), page size (2),
// EEPROM size (2), flash size (4). The sketch uses the device code (E0H and up: RST active
// high), the page size and the EEPROM size.
ArduinoIsp::Command ArduinoIsp::setDevice() const
{
    // For example, E1H gives 0x2000, sent big-endian as 00 00 20 00; page size goes out as 01 00
    // (256) and EEPROM size as 00 00. The whole command is 22 bytes.
    const auto flash = std::uint32_t(codeMemoryForDeviceCode(settings_.deviceCode));
    return command({CmdSetDevice, settings_.deviceCode, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
                    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, std::uint8_t(flash >> 24),
                    std::uint8_t(flash >> 16), std::uint8_t(flash >> 8), std::uint8_t(flash), CrcEop});
}

std::int64_t ArduinoIsp::wireUs(std::size_t bytes) const
{
    // Ten bit times per byte: 63 bytes at 19200 baud is 630,000,000 / 19200 = 32,812 µs. The max
    // keeps a zero or negative baud from dividing by zero.
    return std::int64_t(bytes) * 10 * 1'000'000 / std::max(settings_.baud, 1);
}

// ---- the seam ----

ArduinoIspStatus ArduinoIsp::open()
{
    // Closing first leaves programming mode of an earlier session, and the clears make a failed
    // open report an empty sign-on and version.
    close();
    received_.clear();
    readPos_ = 0;
    signOn_.clear();
    softwareVersion_.clear();
    switch (channel_.open(settings_.port, settings_.baud)) {
    case SerialChannel::OpenResult::Ok:
        break;
    case SerialChannel::OpenResult::NotFound:
        // Port errors go through finish rather than abandon, since there is no port to close.
        return finish(ArduinoIspStatus::PortNotFound);
    case SerialChannel::OpenResult::Busy:
        return finish(ArduinoIspStatus::PortBusy);
    case SerialChannel::OpenResult::NoAccess:
        return finish(ArduinoIspStatus::PortNoAccess);
    case SerialChannel::OpenResult::Failed:
        return finish(ArduinoIspStatus::PortFailed);
    }
    // Opening the port resets the board: the bootloader, then the sketch's start-up.
    clock_.sleepMs(settings_.resetWaitMs);
    // Drops whatever the bootloader or the sketch's start-up sent, so sync starts from an empty
    // buffer.
    discardInput();
    if (const auto status = sync(settings_.syncAttempts); status != ArduinoIspStatus::Ok)
        return abandon(status);

    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    // One stream of three commands with payloads of 7, 1 and 1 bytes.
    const Command identify[] = {command({CmdSignOn, CrcEop}, SignOnLength),
                                command({CmdGetParameter, ParamSoftwareMajor, CrcEop}, 1),
                                command({CmdGetParameter, ParamSoftwareMinor, CrcEop}, 1)};
    const auto status = transact(identify, [&](std::size_t index, std::span<const std::uint8_t> payload) {
        if (index == 0)
            signOn_.assign(payload.begin(), payload.end());
        else
            (index == 1 ? major : minor) = payload[0];
        return true;
    });
    if (status != ArduinoIspStatus::Ok)
        return abandon(status);
    // For example, major 1 and minor 18 give "1.18".
    softwareVersion_ = std::to_string(major) + "." + std::to_string(minor);
    return finish(ArduinoIspStatus::Ok);
}

void ArduinoIsp::close()
{
    if (channel_.isOpen()) {
        // The leave's result is ignored: the port closes either way.
        if (programming_ && !channel_.failed()) {
            const Command leave = command({CmdLeaveProgMode, CrcEop});
            transact({&leave, 1}, {});
        }
        channel_.close();
    }
    programming_ = false;
}

ArduinoIspStatus ArduinoIsp::enterProgrammingMode()
{
    // These refusals send nothing and skip finish, so lastStatus keeps the previous outcome.
    if (!channel_.isOpen())
        return ArduinoIspStatus::NotReady;
    if (programming_)
        return ArduinoIspStatus::Ok;
    for (int attempt = 0; attempt < EnterAttempts; ++attempt) {
        // Set device first: a board that was reset has forgotten it, and without it the
        // sketch drives RST active low. Enter ends the burst: the sketch reads nothing for
        // the next 70 ms.
        const Command enter[] = {setDevice(), command({CmdEnterProgMode, CrcEop})};
        if (const auto status = transact(enter, {}); status != ArduinoIspStatus::Ok)
            return abandon(status);
        // Set before the enable so that any failure from here on makes abandon send a leave.
        programming_ = true;
        std::uint8_t echo = 0;
        const Command enable = universal({0xAC, 0x53, 0x00, 0x00});
        const auto status = transact({&enable, 1}, [&](std::size_t, std::span<const std::uint8_t> payload) {
            echo = payload[0];
            return true;
        });
        if (status != ArduinoIspStatus::Ok)
            return abandon(status);
        // When both tries miss 69H, programming_ is false again by the end of the loop, so
        // abandon(NoChipEcho) only closes the port.
        if (echo == EnableEcho)
            return finish(ArduinoIspStatus::Ok);
        // Leave and enter again: the sketch pulses RST once more.
        const Command leave = command({CmdLeaveProgMode, CrcEop});
        if (const auto left = transact({&leave, 1}, {}); left != ArduinoIspStatus::Ok)
            return abandon(left);
        programming_ = false;
    }
    return abandon(ArduinoIspStatus::NoChipEcho);
}

ArduinoIspStatus ArduinoIsp::instruction(const Instruction& bytes, std::uint8_t& reply)
{
    std::vector<std::uint8_t> replies;
    // Through instructions, so it is refused outside programming mode; a lone Chip Erase is last
    // in its list, so nothing waits after it.
    const auto status = instructions({&bytes, 1}, replies);
    if (status == ArduinoIspStatus::Ok)
        reply = replies.front();
    return status;
}

ArduinoIspStatus ArduinoIsp::readPage(int page, std::span<std::uint8_t, PageSize> data)
{
    // Pages 0 to 255; page 3, for instance, starts at 0x300.
    if (page < 0 || std::size_t(page) >= AddressSpace / PageSize)
        return ArduinoIspStatus::NotReady;
    std::vector<std::uint8_t> bytes;
    const auto status = readCode(std::uint16_t(page * PageSize), PageSize, bytes);
    // data is touched only on Ok; on failure it keeps its old contents.
    if (status == ArduinoIspStatus::Ok)
        std::copy(bytes.begin(), bytes.end(), data.begin());
    return status;
}

ArduinoIspStatus ArduinoIsp::writePage(int page, std::span<const std::uint8_t, PageSize> data)
{
    if (page < 0 || std::size_t(page) >= AddressSpace / PageSize)
        return ArduinoIspStatus::NotReady;
    // writeCode skips FFH bytes, so a page of all FFH sends no commands and returns Ok.
    return writeCode(std::uint16_t(page * PageSize), data);
}

ArduinoIspStatus ArduinoIsp::release()
{
    if (!channel_.isOpen())
        return ArduinoIspStatus::NotReady;
    if (!programming_)
        return ArduinoIspStatus::Ok;
    const Command leave = command({CmdLeaveProgMode, CrcEop});
    const auto status = transact({&leave, 1}, {});
    if (status != ArduinoIspStatus::Ok)
        return abandon(status);
    programming_ = false;
    return finish(ArduinoIspStatus::Ok);
}

// ---- bulk operations ----

// Per chunk: load address, then read page of twice the length: per address the sketch sends
// the code byte (20H) and a signature read (28H), so the even bytes are the code.
void ArduinoIsp::addReadCommands(std::uint16_t address, std::size_t length, std::vector<Command>& commands) const
{
    // For example, address 0x1F80 and length 384 give two chunks: 0x1F80 with a 512-byte reply,
    // then 0x2080 with 2 × 128 = 256.
    for (std::size_t offset = 0; offset < length; offset += ReadChunk) {
        const std::uint32_t at = address + std::uint32_t(offset);
        const std::uint16_t replyBytes = std::uint16_t(2 * std::min(ReadChunk, length - offset));
        // Load address takes the low byte first, then the high byte.
        commands.push_back(command({CmdLoadAddress, std::uint8_t(at), std::uint8_t(at >> 8), CrcEop}));
        commands.push_back(command(
            {CmdReadPage, std::uint8_t(replyBytes >> 8), std::uint8_t(replyBytes), 'F', CrcEop}, replyBytes));
    }
}

// Write Program Memory through universal for every byte but FFH (offsets: each command's byte).
// No polling: at 19200 baud the next command arrives 3 ms later, the write cycle takes 0.4 ms.
void ArduinoIsp::addWriteCommands(std::uint16_t address, std::span<const std::uint8_t> data,
                                  std::vector<Command>& commands, std::vector<std::size_t>* offsets) const
{
    // For example, bytes {12H, FFH, 34H} at 0x0100 give 40 01 00 12 and 40 01 02 34, with offsets
    // {0, 2}.
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == 0xFF)
            continue;
        const std::uint32_t at = address + std::uint32_t(i);
        commands.push_back(universal({0x40, std::uint8_t(at >> 8), std::uint8_t(at), data[i]}));
        if (offsets)
            offsets->push_back(i);
    }
}

ArduinoIspStatus ArduinoIsp::programPage(int page, std::span<const std::uint8_t, PageSize> data,
                                         std::span<std::uint8_t, PageSize> readBack)
{
    if (!channel_.isOpen() || !programming_ || page < 0 || std::size_t(page) >= AddressSpace / PageSize)
        return ArduinoIspStatus::NotReady;
    const auto address = std::uint16_t(page * PageSize);
    std::vector<Command> commands;
    addWriteCommands(address, data, commands, nullptr);
    // Commands before this index are the writes; a reply index at or past it belongs to the
    // read-back pair.
    const std::size_t writes = commands.size();
    addReadCommands(address, PageSize, commands);
    const auto status = transact(commands, [&](std::size_t index, std::span<const std::uint8_t> payload) {
        // PageSize equals ReadChunk, so there is one pair: load address at writes, read page at
        // writes + 1, whose even bytes fill readBack.
        if (index >= writes && (index - writes) % 2 == 1) {
            for (std::size_t i = 0; i < payload.size() / 2; ++i)
                readBack[i] = payload[2 * i];
        }
        return true;
    });
    return status == ArduinoIspStatus::Ok ? finish(status) : abandon(status);
}

ArduinoIspStatus ArduinoIsp::instructions(std::span<const Instruction> list, std::vector<std::uint8_t>& replies)
{
    // Cleared before the checks, so a refused call still returns an empty list.
    replies.clear();
    if (!channel_.isOpen() || !programming_)
        return ArduinoIspStatus::NotReady;
    const auto status = runInstructions(list, replies);
    return status == ArduinoIspStatus::Ok ? finish(status) : abandon(status);
}

ArduinoIspStatus ArduinoIsp::runInstructions(std::span<const Instruction> list, std::vector<std::uint8_t>& replies)
{
    std::size_t start = 0;
    std::vector<Command> commands;
    while (start < list.size()) {
        // Up to and including the next Chip Erase: what follows it waits 500 ms.
        std::size_t end = start;
        // isChipErase matches ACH followed by a second byte of 80H to 9FH.
        while (end < list.size() && !isChipErase(list[end]))
            ++end;
        const bool erase = end < list.size();
        if (erase)
            ++end;
        commands.clear();
        for (std::size_t i = start; i < end; ++i)
            commands.push_back(universal(list[i]));
        const auto status = transact(commands, [&](std::size_t, std::span<const std::uint8_t> payload) {
            replies.push_back(payload[0]);
            return true;
        });
        if (status != ArduinoIspStatus::Ok)
            return status;
        // The wait starts after the erase is answered and is skipped when the erase is last, since
        // nothing queued behind it needs the chip.
        if (erase && end < list.size())
            clock_.sleepMs(EraseWaitMs); // tERASE: the sketch replied at once, the chip is busy
        start = end;
    }
    return ArduinoIspStatus::Ok;
}

ArduinoIspStatus ArduinoIsp::readChunks(std::uint16_t address, std::size_t length, const Progress& progress,
                                        const std::function<bool(std::uint32_t, std::uint8_t)>& onByte)
{
    // A length of 0 builds no commands; transact then returns Ok without calling progress.
    if (!channel_.isOpen() || !programming_ || address + length > AddressSpace)
        return ArduinoIspStatus::NotReady;
    std::vector<Command> commands;
    addReadCommands(address, length, commands);
    std::size_t done = 0;
    bool stopped = false;
    const auto status = transact(commands, [&](std::size_t index, std::span<const std::uint8_t> payload) {
        // Even indices answer load address and carry no code. Once stopped, every later reply
        // returns false without calling onByte.
        if (index % 2 == 0 || stopped)
            return !stopped;
        // Chunk index / 2 sets the base: reply 3 belongs to chunk 1, at address + 256.
        const std::uint32_t base = address + std::uint32_t(index / 2 * ReadChunk);
        for (std::size_t i = 0; i < payload.size() / 2; ++i) {
            // A false from onByte stops sending, but commands already in flight are still read and
            // their data dropped.
            if (!onByte(base + std::uint32_t(i), payload[2 * i])) {
                stopped = true;
                return false;
            }
        }
        done += payload.size() / 2;
        if (progress)
            progress(done, length);
        return true;
    });
    return status == ArduinoIspStatus::Ok ? finish(status) : abandon(status);
}

ArduinoIspStatus ArduinoIsp::readCode(std::uint16_t address, std::size_t length, std::vector<std::uint8_t>& data,
                                      const Progress& progress)
{
    data.clear();
    // Grows by value only, so a refused call leaves data empty.
    data.reserve(length);
    return readChunks(address, length, progress, [&](std::uint32_t, std::uint8_t value) {
        data.push_back(value);
        return true;
    });
}

ArduinoIspStatus ArduinoIsp::findProgrammed(std::uint16_t address, std::size_t length,
                                            std::optional<std::uint32_t>& first, const Progress& progress)
{
    first.reset();
    return readChunks(address, length, progress, [&](std::uint32_t at, std::uint8_t value) {
        if (value == 0xFF)
            return true;
        // Ok with first left empty means every byte in the range was FFH.
        first = at;
        return false;
    });
}

ArduinoIspStatus ArduinoIsp::writeCode(std::uint16_t address, std::span<const std::uint8_t> data,
                                       const Progress& progress)
{
    if (!channel_.isOpen() || !programming_ || address + data.size() > AddressSpace)
        return ArduinoIspStatus::NotReady;
    std::vector<Command> commands;
    std::vector<std::size_t> offsets;
    addWriteCommands(address, data, commands, &offsets);
    const auto status = transact(commands, [&](std::size_t index, std::span<const std::uint8_t>) {
        // With offsets {0, 2} over three bytes, progress gets (1, 3) and then (3, 3).
        if (progress)
            progress(offsets[index] + 1, data.size());
        return true;
    });
    if (status != ArduinoIspStatus::Ok)
        return abandon(status);
    // This closing call also reports completion when trailing or all bytes were FFH and sent
    // nothing.
    if (progress)
        progress(data.size(), data.size());
    return finish(status);
}

ArduinoIspStatus ArduinoIsp::eraseChip()
{
    std::uint8_t reply = 0;
    // Waits only when the erase was answered; on failure the port has already been closed.
    const auto status = instruction({0xAC, 0x80, 0x00, 0x00}, reply);
    if (status == ArduinoIspStatus::Ok)
        clock_.sleepMs(EraseWaitMs);
    return status;
}

ArduinoIspStatus ArduinoIsp::readSignature(std::array<std::uint8_t, 3>& signature)
{
    // Byte 2 of each read is the high address byte, giving 000H, 100H and 200H; replies come back
    // in list order.
    const Instruction reads[] = {{0x28, 0x00, 0x00, 0x00}, {0x28, 0x01, 0x00, 0x00}, {0x28, 0x02, 0x00, 0x00}};
    std::vector<std::uint8_t> replies;
    const auto status = instructions(reads, replies);
    if (status == ArduinoIspStatus::Ok)
        std::copy(replies.begin(), replies.end(), signature.begin());
    return status;
}

ArduinoIspStatus ArduinoIsp::writeLockBits(int mode)
{
    // An out-of-range mode is refused without touching the port or lastStatus.
    if (mode < 1 || mode > 4)
        return ArduinoIspStatus::NotReady;
    if (mode == 1)
        return channel_.isOpen() && programming_ ? ArduinoIspStatus::Ok : ArduinoIspStatus::NotReady;
    std::uint8_t reply = 0;
    // Mode 3, for example, sends AC E2 00 00.
    return instruction({0xAC, std::uint8_t(0xE0 | (mode - 1)), 0x00, 0x00}, reply);
}

ArduinoIspStatus ArduinoIsp::readLockBits(std::uint8_t& bits)
{
    return instruction({0x24, 0x00, 0x00, 0x00}, bits);
}

// ---- the pipeline ----

// Sends the commands keeping every unanswered byte within the sketch's receive buffer, and
// takes the replies in order: 14, the payload, 10.
ArduinoIspStatus ArduinoIsp::transact(std::span<const Command> commands, const ReplyHandler& onReply)
{
    // With the default 63 bytes, ten 6-byte universal commands fit (60); an eleventh would make
    // 66.
    const std::size_t window = std::min(settings_.windowBytes, ReceiveBufferBytes);
    std::size_t next = 0;
    std::size_t head = 0;
    std::size_t inFlight = 0;
    bool stopped = false;
    std::vector<std::uint8_t> burst;
    std::vector<std::uint8_t> payload;
    while (head < commands.size()) {
        burst.clear();
        while (!stopped && next < commands.size() &&
               (inFlight == 0 || inFlight + commands[next].size <= window)) {
            const Command& c = commands[next++];
            burst.insert(burst.end(), c.bytes.begin(), c.bytes.begin() + c.size);
            inFlight += c.size;
            ++traffic_.commands;
        }
        if (!burst.empty()) {
            if (const auto status = sendBytes(burst); status != ArduinoIspStatus::Ok)
                return status;
            traffic_.mostInFlight = std::max(traffic_.mostInFlight, inFlight);
        }
        // Reached once a handler has stopped and every sent command has been answered; an empty
        // list never enters the loop.
        if (head == next)
            break; // stopped, nothing left in flight
        const Command& c = commands[head];
        // The deadline allows the timeout plus wire time for all unanswered command bytes, this
        // reply's payload and its 14 and 10.
        const std::int64_t deadline =
            clock_.nowUs() + std::int64_t(settings_.replyTimeoutMs) * 1000 + wireUs(inFlight + c.payload + 2);
        if (const auto status = receiveReply(c.payload, payload, deadline); status != ArduinoIspStatus::Ok)
            return status;
        // Each answered command frees its bytes, so the next pass can send that many more.
        inFlight -= c.size;
        if (onReply && !onReply(head, payload))
            stopped = true;
        ++head;
    }
    return ArduinoIspStatus::Ok;
}

ArduinoIspStatus ArduinoIsp::receiveReply(std::size_t payload, std::vector<std::uint8_t>& data, std::int64_t deadlineUs)
{
    std::uint8_t byte = 0;
    if (const auto status = readByte(byte, deadlineUs); status != ArduinoIspStatus::Ok)
        return status;
    if (byte != StkInSync)
        return ArduinoIspStatus::OutOfSync;
    // Every byte of the reply shares one deadline.
    data.resize(payload);
    for (std::uint8_t& value : data)
        if (const auto status = readByte(value, deadlineUs); status != ArduinoIspStatus::Ok)
            return status;
    if (const auto status = readByte(byte, deadlineUs); status != ArduinoIspStatus::Ok)
        return status;
    return byte == StkOk ? ArduinoIspStatus::Ok : ArduinoIspStatus::OutOfSync;
}

// One byte by the deadline: OutOfSync when none came, HungUp when the port went away.
ArduinoIspStatus ArduinoIsp::readByte(std::uint8_t& byte, std::int64_t deadlineUs)
{
    // Refills only once the buffer is used up; a read replaces received_ entirely.
    while (readPos_ >= received_.size()) {
        received_.clear();
        readPos_ = 0;
        if (!channel_.isOpen() || channel_.failed())
            return ArduinoIspStatus::HungUp;
        const std::int64_t remainingUs = deadlineUs - clock_.nowUs();
        if (remainingUs <= 0)
            return ArduinoIspStatus::OutOfSync;
        // Rounds the wait up to whole milliseconds (1,500 µs becomes 2 ms). A wait that returns
        // false loops back to check the deadline and the port again.
        if (!channel_.waitForReadyRead(int((remainingUs + 999) / 1000)))
            continue;
        received_ = channel_.readAvailable();
        traffic_.bytesReceived += received_.size();
    }
    byte = received_[readPos_++];
    return ArduinoIspStatus::Ok;
}

ArduinoIspStatus ArduinoIsp::sendBytes(std::span<const std::uint8_t> bytes)
{
    // A failed write means the port is gone, so it reports HungUp.
    if (!channel_.write(bytes.data(), bytes.size()))
        return ArduinoIspStatus::HungUp;
    traffic_.bytesSent += bytes.size();
    ++traffic_.writes;
    return ArduinoIspStatus::Ok;
}

void ArduinoIsp::discardInput()
{
    received_.clear();
    readPos_ = 0;
    // Only what is already available is dropped; bytes still on the wire are quietFor's job.
    if (channel_.isOpen())
        traffic_.bytesReceived += channel_.readAvailable().size();
}

// Lets whatever is still on its way come in for ms, and drops it.
void ArduinoIsp::quietFor(int ms)
{
    // Drains everything that arrives until the deadline, so late replies cannot be mistaken for
    // later answers.
    const std::int64_t deadline = clock_.nowUs() + std::int64_t(ms) * 1000;
    while (channel_.isOpen() && !channel_.failed()) {
        const std::int64_t remainingUs = deadline - clock_.nowUs();
        if (remainingUs <= 0)
            break;
        if (channel_.waitForReadyRead(int((remainingUs + 999) / 1000)))
            discardInput();
    }
    discardInput();
}

// 30 20 until the sketch answers 14 10. An answer after unanswered tries may be followed by
// late answers to those: then the line has to stay quiet for a while and one more exchange
// has to come out exactly 14 10.
ArduinoIspStatus ArduinoIsp::sync(int attempts)
{
    // Returns Ok, HungUp or NoSync; an OutOfSync exchange only moves on to the next attempt.
    const std::uint8_t getSync[] = {CmdSync, CrcEop};
    // Ok: 14 10 and nothing else so far; OutOfSync: anything else or nothing in time.
    auto exchange = [&]() {
        discardInput();
        if (const auto status = sendBytes(getSync); status != ArduinoIspStatus::Ok)
            return status;
        const std::int64_t deadline = clock_.nowUs() + std::int64_t(settings_.syncReplyMs) * 1000;
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        auto status = readByte(first, deadline);
        if (status == ArduinoIspStatus::Ok && first == StkInSync)
            status = readByte(second, deadline);
        if (status != ArduinoIspStatus::Ok)
            return status;
        // Clean also requires that nothing followed the 10 in the same read.
        const bool clean = first == StkInSync && second == StkOk && readPos_ >= received_.size();
        return clean ? ArduinoIspStatus::Ok : ArduinoIspStatus::OutOfSync;
    };
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const auto status = exchange();
        if (status == ArduinoIspStatus::HungUp)
            return status;
        if (status != ArduinoIspStatus::Ok)
            continue;
        // A first-try answer cannot be a late reply to an earlier try, so it needs no
        // confirmation.
        if (attempt == 0)
            return status;
        quietFor(settings_.syncReplyMs);
        const auto confirmed = exchange();
        // A failed confirmation consumes no extra attempt count; the loop simply tries again.
        if (confirmed == ArduinoIspStatus::Ok || confirmed == ArduinoIspStatus::HungUp)
            return confirmed;
    }
    return ArduinoIspStatus::NoSync;
}

// ---- endings ----

ArduinoIspStatus ArduinoIsp::finish(ArduinoIspStatus status)
{
    // Records the outcome for lastStatus without touching the port.
    lastStatus_ = status;
    return status;
}

ArduinoIspStatus ArduinoIsp::abandon(ArduinoIspStatus status)
{
    // A call made while another is under way returns the status without recording it or touching
    // the port.
    if (abandoning_)
        return status;
    abandoning_ = true;
    // After HungUp nothing is sent, since the port has already been reported gone.
    const bool portWorks = channel_.isOpen() && !channel_.failed() && status != ArduinoIspStatus::HungUp;
    // Leave programming mode when the sketch is in it, or may be after replies out of step;
    // a board that never got in step has nothing to leave.
    if (portWorks && (programming_ || status == ArduinoIspStatus::OutOfSync)) {
        // The sync result is ignored; discardInput then drops anything it left, and the leave goes
        // out regardless.
        if (status == ArduinoIspStatus::OutOfSync) {
            // Get back in step first if the sketch lets us; the leave goes out either way.
            quietFor(SettleMs);
            sync(ResyncAttempts);
        }
        discardInput();
        const Command leave = command({CmdLeaveProgMode, CrcEop});
        transact({&leave, 1}, {});
    }
    programming_ = false;
    if (channel_.isOpen())
        channel_.close();
    abandoning_ = false;
    // lastStatus records the original failure, not the outcome of the cleanup exchanges.
    return finish(status);
}

} // namespace vesk
