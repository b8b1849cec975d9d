/*
 * Simulates an Arduino running an STK500 version 1 ISP sketch with a chip on its SPI pins, on a
 * nanosecond timeline. The host side turns host microseconds into nanoseconds and delays each byte
 * by a USB frame and its UART time. It loses bytes sent during the bootloader or into a full
 * receive buffer, and queues the rest in waiting_. serve() then runs each complete command: getch
 * moves the sketch's time t_ to a byte's arrival, and put schedules replies through the transmit
 * buffer into output_. SPI transfers bit-bang the chip through drivePins, which first brings the
 * chip's clock up to t_.
 */
#include "arduino_isp_board.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace vesk {
namespace {

// STK500 version 1 bytes.
constexpr std::uint8_t StkOk = 0x10;
constexpr std::uint8_t StkFailed = 0x11;
constexpr std::uint8_t StkUnknown = 0x12;
constexpr std::uint8_t StkInSync = 0x14;
constexpr std::uint8_t StkNoSync = 0x15;
constexpr std::uint8_t CrcEop = 0x20;

// The sketch's commands.
constexpr std::uint8_t CmdSync = 0x30;
constexpr std::uint8_t CmdSignOn = 0x31;
constexpr std::uint8_t CmdGetParameter = 0x41;
constexpr std::uint8_t CmdSetDevice = 0x42;
constexpr std::uint8_t CmdSetDeviceExt = 0x45;
constexpr std::uint8_t CmdEnterProgMode = 0x50;
constexpr std::uint8_t CmdLeaveProgMode = 0x51;
constexpr std::uint8_t CmdLoadAddress = 0x55;
constexpr std::uint8_t CmdUniversal = 0x56;
constexpr std::uint8_t CmdProgFlash = 0x60;
constexpr std::uint8_t CmdProgData = 0x61;
constexpr std::uint8_t CmdProgPage = 0x64;
constexpr std::uint8_t CmdReadPage = 0x74;
constexpr std::uint8_t CmdReadSign = 0x75;

constexpr std::string_view SignOn = "AVR ISP";
constexpr std::uint8_t HardwareVersion = 2;
constexpr std::uint8_t SoftwareMajor = 1;
constexpr std::uint8_t SoftwareMinor = 18;

constexpr std::int64_t NsPerUs = 1000;
constexpr std::int64_t NsPerMs = 1'000'000;
constexpr std::int64_t PulseTimeNs = 30 * NsPerMs;  // PTIME: the LED pause after a page commit
constexpr std::int64_t EepromWriteNs = 45 * NsPerMs; // after each EEPROM byte
// writeEeprom reads and writes the data in chunks of this many bytes.
constexpr int EepromChunk = 32;

// Rounds up, so 1500 ns becomes 2 us and a byte is never reported before it has arrived.
std::int64_t ceilUs(std::int64_t ns) { return (ns + NsPerUs - 1) / NsPerUs; }

} // namespace

ArduinoIspBoard::ArduinoIspBoard(const ArduinoIspBoardSettings& settings)
    : settings_(settings)
    , chip_(settings.chip, chipClock_, settings.faults.chip, settings.crystalHz)
{
}

std::int64_t ArduinoIspBoard::byteNs() const
{
    // Ten bit times per byte: at 19200 baud that is 10'000'000'000 / 19200 = 520833 ns. A baud
    // below 1 counts as 1.
    return std::int64_t(10) * 1'000'000'000 / std::max(settings_.baud, 1);
}

// ---- the host's side ----

void ArduinoIspBoard::portOpened(std::int64_t nowUs)
{
    const std::int64_t now = nowUs * NsPerUs;
    open_ = true;
    ++stats_.resets;
    // DTR resets the board: every pin floats (the AT89S's RST falls), the sketch starts over.
    t_ = std::max(t_, now);
    hung_ = false;
    pmode_ = false;
    spiOn_ = false;
    rstActiveHigh_ = false;
    rstDriven_ = false;
    rstLevel_ = false;
    sck_ = false;
    mosi_ = false;
    here_ = 0;
    buff_.fill(0);
    deviceCode_ = 0;
    pageSize_ = 0;
    eepromSize_ = 0;
    drivePins();
    waiting_.clear();
    readAt_.clear();
    transmitStarts_.clear();
    transmitFreeNs_ = now;
    output_.clear();
    // Bytes arriving before the bootloader hands the serial line to the sketch are lost, and the
    // sketch begins reading only StartUpUs later.
    serialOpenNs_ = now + BootloaderUs * NsPerUs;
    t_ = std::max(t_, serialOpenNs_ + StartUpUs * NsPerUs);
}

void ArduinoIspBoard::portClosed(std::int64_t nowUs)
{
    open_ = false;
    // Replies that would arrive after the close are dropped.
    dropOutputAfter(nowUs * NsPerUs);
}

void ArduinoIspBoard::receive(std::span<const std::uint8_t> bytes, std::int64_t nowUs, bool speedMatches)
{
    if (!open_)
        return;
    const std::int64_t atBridge = (nowUs + UsbFrameUs) * NsPerUs;
    for (const std::uint8_t value : bytes) {
        ++stats_.bytesFromHost;
        // Bytes follow one another on the line. At 115200 baud (86805 ns a byte), three bytes sent
        // together on a free line arrive 86805, 173610 and 260415 ns after atBridge.
        const std::int64_t arrival = std::max(atBridge, lineFreeNs_) + byteNs();
        lineFreeNs_ = arrival;
        // A wrong speed still occupies the line, but no byte reaches the sketch.
        if (!speedMatches) {
            ++stats_.lostOnLine;
            continue;
        }
        arrive(value, arrival);
    }
}

void ArduinoIspBoard::arrive(std::uint8_t value, std::int64_t arrivalNs)
{
    if (arrivalNs < serialOpenNs_) {
        ++stats_.lostInBootloader;
        return;
    }
    // Counted from the first byte past the bootloader, dropped ones included, so drop-byte=3 loses
    // exactly the third byte to get this far.
    ++sketchBytes_;
    const ArduinoFault& fault = settings_.faults.board;
    if (fault.kind == ArduinoFault::Kind::NoSketch ||
        (fault.kind == ArduinoFault::Kind::DropByte && sketchBytes_ == std::uint64_t(fault.value))) {
        ++stats_.lostOnLine;
        return;
    }
    if (hangUpNs_)
        return;
    // Times in readAt_ at or before this arrival belong to bytes already taken out of the buffer.
    while (!readAt_.empty() && readAt_.front() <= arrivalNs)
        readAt_.pop_front();
    const std::size_t waiting = bytesWaiting(arrivalNs);
    // The byte is lost when the buffer already holds ReceiveBufferBytes.
    if (waiting >= ReceiveBufferBytes) {
        ++stats_.lostBufferFull;
        return;
    }
    stats_.mostBytesWaiting = std::max(stats_.mostBytesWaiting, waiting + 1);
    waiting_.push_back({value, arrivalNs});
    serve();
}

// Bytes in the receive buffer at time atNs: those read later than that, and those not read
// yet unless the sketch is idle in getch() (it then reads each byte as it comes).
std::size_t ArduinoIspBoard::bytesWaiting(std::int64_t atNs) const
{
    const bool sketchBusy = hung_ || t_ > atNs;
    return readAt_.size() + (sketchBusy ? waiting_.size() : 0);
}

std::optional<std::int64_t> ArduinoIspBoard::nextOutputUs() const
{
    if (output_.empty())
        return std::nullopt;
    return ceilUs(output_.front().arrivalNs);
}

std::vector<std::uint8_t> ArduinoIspBoard::takeOutput(std::int64_t nowUs)
{
    std::vector<std::uint8_t> bytes;
    while (!output_.empty() && ceilUs(output_.front().arrivalNs) <= nowUs) {
        bytes.push_back(output_.front().value);
        output_.pop_front();
    }
    return bytes;
}

std::optional<std::int64_t> ArduinoIspBoard::hangUpUs() const
{
    if (!hangUpNs_)
        return std::nullopt;
    return ceilUs(*hangUpNs_);
}

void ArduinoIspBoard::dropOutputAfter(std::int64_t ns)
{
    // Removes bytes from the back while the last one arrives after ns, and stops at the first that
    // does not.
    while (!output_.empty() && output_.back().arrivalNs > ns)
        output_.pop_back();
}

// ---- the sketch ----

// The bytes the command at the head of the buffer reads, once enough of it is in to tell.
std::optional<std::size_t> ArduinoIspBoard::commandLength() const
{
    if (waiting_.empty())
        return std::nullopt;
    // Lengths count the command byte and the closing CrcEop. CmdLoadAddress is command, two
    // address bytes and CrcEop, so 4. CmdSetDevice is 1 + 20 + 1 = 22, and an unknown command
    // reads one more byte, so 2.
    switch (waiting_[0].value) {
    case CrcEop:
        return 1;
    case CmdSync:
    case CmdSignOn:
    case CmdEnterProgMode:
    case CmdLeaveProgMode:
    case CmdReadSign:
        return 2;
    case CmdGetParameter:
    case CmdProgData:
        return 3;
    case CmdLoadAddress:
    case CmdProgFlash:
        return 4;
    case CmdReadPage:
        return 5;
    case CmdUniversal:
        return 6;
    case CmdSetDeviceExt:
        return 7;
    case CmdSetDevice:
        return 22;
    case CmdProgPage: {
        if (waiting_.size() < 4)
            return std::nullopt;
        // CmdProgPage needs its first four bytes, the big-endian length and the memory type,
        // before its length is known.
        const std::uint16_t length = std::uint16_t(waiting_[1].value << 8 | waiting_[2].value);
        if (waiting_[3].value == 'F') {
            // For 'F', length 0x0080 gives 4 + 128 + 1 = 133, while 0x8000 and up, negative as a
            // 16-bit int, reads no data.
            const int signedLength = std::int16_t(length); // the sketch's 16-bit int
            return std::size_t(4 + std::max(signedLength, 0) + 1);
        }
        if (waiting_[3].value == 'E')
            return std::size_t(4 + (length <= eepromSize_ ? length : 0) + 1);
        // Any other type gets StkFailed right after the type byte, without a CrcEop being read.
        return 4;
    }
    default:
        return 2;
    }
}

void ArduinoIspBoard::serve()
{
    const ArduinoFault& fault = settings_.faults.board;
    while (!hung_ && !hangUpNs_) {
        const auto length = commandLength();
        // Nothing runs until the whole command is buffered, so getch never finds waiting_ empty.
        if (!length || waiting_.size() < *length)
            return;
        // With hangup-after=2, once two commands have run, the next complete one hangs up instead
        // of running. The hang-up happens at the later of the sketch's time and that command's
        // first arrival, and replies due after it are dropped.
        if (fault.kind == ArduinoFault::Kind::HangUpAfter && stats_.commands >= std::uint64_t(fault.value)) {
            hangUpNs_ = std::max(t_, waiting_.front().arrivalNs);
            dropOutputAfter(*hangUpNs_);
            return;
        }
        [[maybe_unused]] const std::size_t before = waiting_.size();
        try {
            runCommand();
        } catch (const Hang&) {
            hung_ = true;
            ++stats_.hangs;
        }
        ++stats_.commands;
        assert(hung_ || before - waiting_.size() == *length);
    }
}

void ArduinoIspBoard::runCommand()
{
    const std::uint8_t command = getch();
    ++commandCounts_[command];
    switch (command) {
    case CmdSync:
        emptyReply();
        break;
    case CmdSignOn:
        if (getch() == CrcEop) {
            put(StkInSync);
            for (const char c : SignOn)
                put(std::uint8_t(c));
            put(StkOk);
        } else {
            put(StkNoSync);
        }
        break;
    case CmdGetParameter: {
        const std::uint8_t parameter = getch();
        std::uint8_t value = 0;
        if (parameter == 0x80)
            value = HardwareVersion;
        else if (parameter == 0x81)
            value = SoftwareMajor;
        else if (parameter == 0x82)
            value = SoftwareMinor;
        else if (parameter == 0x93)
            value = 'S'; // a serial programmer
        byteReply(value);
        break;
    }
    case CmdSetDevice:
        fill(20);
        setParameters();
        emptyReply();
        break;
    case CmdSetDeviceExt:
        fill(5);
        emptyReply();
        break;
    case CmdEnterProgMode:
        if (!pmode_)
            startProgrammingMode();
        emptyReply();
        break;
    case CmdLoadAddress:
        here_ = getch();
        // Low byte first: 0x34 then 0x12 gives 0x1234, a word address.
        here_ = std::uint16_t(here_ + 256 * getch());
        emptyReply();
        break;
    case CmdProgFlash:
        getch();
        getch();
        emptyReply();
        break;
    case CmdProgData:
        getch();
        emptyReply();
        break;
    case CmdProgPage:
        programPage();
        break;
    case CmdReadPage:
        readPage();
        break;
    case CmdUniversal:
        universal();
        break;
    case CmdLeaveProgMode:
        endProgrammingMode();
        emptyReply();
        break;
    case CmdReadSign:
        readSignature();
        break;
    case CrcEop: // a command was expected: this is how the host gets back in step
        put(StkNoSync);
        break;
    default:
        // An unknown command byte is answered StkUnknown when CrcEop follows it, and StkNoSync
        // otherwise.
        put(getch() == CrcEop ? StkUnknown : StkNoSync);
        break;
    }
}

std::uint8_t ArduinoIspBoard::getch()
{
    const ReceivedByte byte = waiting_.front();
    waiting_.pop_front();
    // When the byte arrives after the sketch's time, the sketch waits for it; the read time goes
    // to readAt_ for bytesWaiting.
    t_ = std::max(t_, byte.arrivalNs);
    readAt_.push_back(t_);
    return byte.value;
}

void ArduinoIspBoard::fill(int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint8_t value = getch();
        if (i < int(buff_.size()))
            buff_[i] = value;
    }
}

// Serial.print of one byte: waits while the transmit buffer is full, then the UART sends
// it after the bytes before it.
void ArduinoIspBoard::put(std::uint8_t value)
{
    std::int64_t t = t_;
    // With the transmit buffer full, the sketch waits until the oldest queued byte starts sending.
    if (transmitStarts_.size() >= TransmitBufferBytes)
        t = std::max(t, transmitStarts_.front());
    // The UART sends after the previous byte ends, and the host sees the byte latencyMs after its
    // end.
    const std::int64_t start = std::max(t, transmitFreeNs_);
    const std::int64_t end = start + byteNs();
    transmitFreeNs_ = end;
    transmitStarts_.push_back(start);
    if (transmitStarts_.size() > TransmitBufferBytes)
        transmitStarts_.pop_front();
    t_ = t;
    ++stats_.bytesToHost;
    // A byte sent while the port is closed, or after the hang-up, still occupies the line but is
    // not delivered.
    if (open_ && !hangUpNs_)
        output_.push_back({end + std::int64_t(settings_.latencyMs) * NsPerMs, value});
}

void ArduinoIspBoard::drivePins()
{
    // The chip clock follows t_ in whole microseconds, truncated, and is never moved back.
    const std::int64_t us = t_ / NsPerUs;
    if (us > chipClock_.nowUs())
        chipClock_.advanceUs(us - chipClock_.nowUs());
    // SCK and MOSI reach the chip only while SPI is on.
    chip_.setPins(rstLevel_, spiOn_ && sck_, spiOn_ && mosi_, rstDriven_);
}

// SPI.transfer: mode 0, MSB first. With SPI off the transfer never completes.
std::uint8_t ArduinoIspBoard::transfer(std::uint8_t out)
{
    if (!spiOn_)
        throw Hang{};
    std::uint8_t in = 0;
    for (int bit = 7; bit >= 0; --bit) {
        mosi_ = (out >> bit) & 1;
        sck_ = false;
        drivePins();
        sck_ = true;
        drivePins();
        in = std::uint8_t(in << 1 | (chip_.miso() ? 1 : 0));
        delayNs(SpiBitNs / 2);
        sck_ = false;
        drivePins();
        delayNs(SpiBitNs / 2);
    }
    return in;
}

std::uint8_t ArduinoIspBoard::spiTransaction(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    transfer(a);
    transfer(b);
    transfer(c);
    const std::uint8_t reply = transfer(d);
    ++stats_.spiTransactions;
    return reply;
}

void ArduinoIspBoard::resetTarget(bool reset)
{
    // For an AT89S (active high), reset=true drives RST high; for an AVR it drives RST low.
    rstLevel_ = reset == rstActiveHigh_;
    drivePins();
}

void ArduinoIspBoard::emptyReply()
{
    if (getch() == CrcEop) {
        put(StkInSync);
        put(StkOk);
    } else {
        put(StkNoSync);
    }
}

void ArduinoIspBoard::byteReply(std::uint8_t value)
{
    if (getch() == CrcEop) {
        put(StkInSync);
        put(value);
        put(StkOk);
    } else {
        put(StkNoSync);
    }
}

void ArduinoIspBoard::setParameters()
{
    deviceCode_ = buff_[0];
    // Page and EEPROM sizes are big-endian in buff_ 12-13 and 14-15, so bytes 00 40 give 64.
    pageSize_ = std::uint16_t(buff_[12] << 8 | buff_[13]);
    eepromSize_ = std::uint16_t(buff_[14] << 8 | buff_[15]);
    // AVR parts take RST active low; AT89S parts (device codes E0H and up) active high.
    rstActiveHigh_ = deviceCode_ >= 0xE0;
}

void ArduinoIspBoard::startProgrammingMode()
{
    // RST gets its reset level before rstDriven_ makes the pin drive it. After SCK settles, the
    // reset is pulsed off for 100 us and back on, with 50 ms before the first transaction.
    resetTarget(true);
    rstDriven_ = true;
    spiOn_ = true;
    sck_ = false;
    mosi_ = false;
    drivePins();
    delayNs(20 * NsPerMs); // SCK settles low
    resetTarget(false);
    delayNs(100 * NsPerUs);
    resetTarget(true);
    delayNs(50 * NsPerMs);
    spiTransaction(0xAC, 0x53, 0x00, 0x00);
    pmode_ = true;
}

void ArduinoIspBoard::endProgrammingMode()
{
    // SPI is turned off first, then RST is released, and finally it is no longer driven.
    spiOn_ = false;
    drivePins();
    resetTarget(false);
    rstDriven_ = false;
    drivePins();
    pmode_ = false;
}

void ArduinoIspBoard::universal()
{
    fill(4);
    // Forwards the four bytes as one transaction and replies with the byte read during the fourth.
    byteReply(spiTransaction(buff_[0], buff_[1], buff_[2], buff_[3]));
}

void ArduinoIspBoard::programPage()
{
    // The length is big-endian, unlike CmdLoadAddress's low-byte-first address.
    std::uint16_t length = std::uint16_t(256 * getch());
    length = std::uint16_t(length + getch());
    const std::uint8_t memoryType = getch();
    if (memoryType == 'F') {
        writeFlash(std::int16_t(length));
        return;
    }
    if (memoryType == 'E') {
        const std::uint8_t result = writeEeprom(length);
        if (getch() == CrcEop) {
            put(StkInSync);
            put(result);
        } else {
            put(StkNoSync);
        }
        return;
    }
    // An unknown memory type gets StkFailed alone, with no StkInSync and no CrcEop read.
    put(StkFailed);
}

void ArduinoIspBoard::writeFlash(int length)
{
    // A negative length reads no data; when the CrcEop follows, writeFlashPages writes nothing but
    // still commits the current page once.
    fill(length);
    if (getch() == CrcEop) {
        put(StkInSync);
        put(writeFlashPages(length));
    } else {
        put(StkNoSync);
    }
}

// Word-addressed AVR page programming: per address a low byte (40H) and a high byte (48H),
// then a page commit (4CH). On an AT89S only 40H is an instruction.
std::uint8_t ArduinoIspBoard::writeFlashPages(int length)
{
    auto buffered = [this](int index) { return index < int(buff_.size()) ? buff_[index] : std::uint8_t(0xFF); };
    int x = 0;
    std::uint16_t page = currentPage();
    while (x < length) {
        // Crossing into a new page commits the finished one first: with 64-byte pages, words 0x1F
        // and 0x20 fall in pages 0x00 and 0x20.
        if (page != currentPage()) {
            commit(page);
            page = currentPage();
        }
        spiTransaction(0x40, std::uint8_t(here_ >> 8), std::uint8_t(here_), buffered(x++));
        // Two bytes per word, so length 4 writes the words here_ and here_ + 1.
        spiTransaction(0x48, std::uint8_t(here_ >> 8), std::uint8_t(here_), buffered(x++));
        ++here_;
    }
    commit(page);
    return StkOk;
}

std::uint8_t ArduinoIspBoard::writeEeprom(unsigned length)
{
    // Fails before any data is read, which commandLength accounts for.
    if (length > eepromSize_)
        return StkFailed;
    // here_ is a word address while EEPROM addresses are bytes, so here_ 0x0010 starts at byte
    // 0x0020.
    unsigned start = here_ * 2u;
    unsigned remaining = length;
    for (;;) {
        // Length 70 is handled as chunks of 32, 32 and 6; length 0 reads nothing and succeeds.
        const unsigned chunk = std::min<unsigned>(remaining, EepromChunk);
        fill(int(chunk));
        for (unsigned x = 0; x < chunk; ++x) {
            const unsigned address = start + x;
            spiTransaction(0xC0, std::uint8_t(address >> 8), std::uint8_t(address), buff_[x]);
            delayNs(EepromWriteNs);
        }
        start += chunk;
        remaining -= chunk;
        if (remaining == 0)
            return StkOk;
    }
}

std::uint16_t ArduinoIspBoard::currentPage() const
{
    // pageSize_ is in bytes and here_ in words, so 64 bytes are 32 words and mask 0xFFE0: here_
    // 0x0047 lies in page 0x0040. Any other size makes each word its own page.
    switch (pageSize_) {
    case 32:
        return here_ & 0xFFF0;
    case 64:
        return here_ & 0xFFE0;
    case 128:
        return here_ & 0xFFC0;
    case 256:
        return here_ & 0xFF80;
    default:
        return here_;
    }
}

void ArduinoIspBoard::commit(std::uint16_t address)
{
    spiTransaction(0x4C, std::uint8_t(address >> 8), std::uint8_t(address), 0);
    delayNs(PulseTimeNs);
}

void ArduinoIspBoard::readPage()
{
    std::uint16_t raw = std::uint16_t(256 * getch());
    raw = std::uint16_t(raw + getch());
    // A negative length reads nothing, and an odd flash length rounds up to whole words.
    const int length = std::int16_t(raw); // the sketch's 16-bit int: 8000H and up is negative
    const std::uint8_t memoryType = getch();
    // The closing CrcEop is checked before anything is read from the chip.
    if (getch() != CrcEop) {
        put(StkNoSync);
        return;
    }
    put(StkInSync);
    std::uint8_t result = StkFailed;
    if (memoryType == 'F') {
        // Per word address: the low byte (20H), then the high byte (28H).
        for (int x = 0; x < length; x += 2) {
            put(spiTransaction(0x20, std::uint8_t(here_ >> 8), std::uint8_t(here_), 0));
            put(spiTransaction(0x28, std::uint8_t(here_ >> 8), std::uint8_t(here_), 0));
            ++here_;
        }
        result = StkOk;
    }
    if (memoryType == 'E') {
        const unsigned start = here_ * 2u;
        for (int x = 0; x < length; ++x) {
            const unsigned address = start + unsigned(x);
            put(spiTransaction(0xA0, std::uint8_t(address >> 8), std::uint8_t(address), 0xFF));
        }
        result = StkOk;
    }
    put(result);
}

// The AVR signature: three 30H instructions. On an AT89S, 30H is Read Program Memory
// (page): the chip takes the rest of the first transaction and the next 246 SPI bytes as
// that page.
void ArduinoIspBoard::readSignature()
{
    if (getch() != CrcEop) {
        put(StkNoSync);
        return;
    }
    put(StkInSync);
    put(spiTransaction(0x30, 0x00, 0x00, 0x00));
    put(spiTransaction(0x30, 0x00, 0x01, 0x00));
    put(spiTransaction(0x30, 0x00, 0x02, 0x00));
    put(StkOk);
}

} // namespace vesk
