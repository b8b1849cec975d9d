#pragma once
#include "chipsim/arduino_fault.h"
#include "platform/clock.h"
#include "chipsim/simulated_chip.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vesk {

struct ArduinoIspBoardSettings {
    ChipModel chip = ChipModel::AT89S52;
    ArduinoSimFaults faults;
    int latencyMs = 16;      // the USB bridge's latency timer, towards the host (1..16 ms)
    int baud = 19200;        // the sketch's BAUDRATE
    double crystalHz = 12e6; // the chip's crystal
};

// An Arduino Uno running the stock ArduinoISP sketch (STK500 version 1), with an AT89S51/52
// on its ISP pins (D10 RST, D11 MOSI, D12 MISO, D13 SCK), as seen from the USB port.
//
// The model has no I/O of its own: the host's events (port opened or closed, bytes written)
// come in with their times, and the bytes for the host leave with theirs; all times are
// microseconds on the host's clock. ArduinoIspPty puts it behind a pseudo-terminal.
//
// What it models, from the sketch's behaviour:
// - Host to sketch: a byte written at time t reaches the bridge at the next USB frame (1 ms)
//   and then crosses the line at the board's baud rate, 10 bits a byte. The sketch's
//   receive buffer holds 63 bytes: a byte arriving while 63 wait unread is lost.
// - Sketch to host: the sketch's transmit buffer holds 63 bytes (printing waits while it is
//   full); a byte reaches the host the bridge latency after it left the line.
// - Opening the port resets the board (DTR): the bootloader runs 1.5 s and swallows what
//   comes meanwhile; then the sketch opens its serial port (bytes are kept from then on) and
//   blinks its three LEDs for 540 ms before it reads anything. The reset forgets every
//   setting (set device included) and the sketch's state. Closing the port does not reset.
// - The sketch's commands: sync 30, sign-on 31, get parameter 41, set device 42 (device code
//   E0H and up drives RST active high, as an AT89S needs), extended parameters 45, enter
//   programming mode 50 (20 ms + 100 us + 50 ms of reset pulsing before its reply, reading
//   nothing meanwhile; the sketch then sends AC 53 00 00 itself), leave 51, load address 55,
//   program flash/data 60/61 (ignored), program page 64, universal 56, read page 74, read
//   signature 75. A command whose end byte is not 20 gets 15; a lone 20 gets 15; anything
//   else gets 12 (after a 20) or 15.
// - SPI at 125 kHz (8 us a bit, mode 0) drives the chip's pins on the chip's clock.
// - The traps, as they are on an AT89S: read signature 75 sends 30H (a page read on the
//   AT89S, which then swallows the next 246 SPI bytes); program page 64 writes the even bytes
//   with 40H at consecutive addresses and sends 48H/4CH, which the AT89S ignores, and waits
//   30 ms a page; read page returns per address the code byte (20H) and a signature read
//   (28H); there is no chip erase command (52 gets 12). An SPI transfer before the first
//   enter or after leave never ends: the sketch hangs (reading nothing) until the next reset.
// - Simplifications: a program page longer than the sketch's 256-byte buffer keeps only the
//   first 256 bytes (the sketch would overwrite its own memory); a host whose port speed
//   differs from the board's loses every byte both ways.
//
// The sketch runs ahead of the host where it can: a command is carried out as soon as all
// its bytes are in, at the times they arrived, so the board needs no ticks between the host's
// calls.
class ArduinoIspBoard {
public:
    explicit ArduinoIspBoard(const ArduinoIspBoardSettings& settings = {});
    ArduinoIspBoard(const ArduinoIspBoard&) = delete;
    ArduinoIspBoard& operator=(const ArduinoIspBoard&) = delete;

    const ArduinoIspBoardSettings& settings() const { return settings_; }
    SimulatedChip& chip() { return chip_; }
    // The chip's clock: follows the sketch, which may run ahead of the host.
    ModelClock& chipClock() { return chipClock_; }

    // The host's events, in time order.
    void portOpened(std::int64_t nowUs);
    void portClosed(std::int64_t nowUs);
    // Bytes the host wrote at nowUs; speedMatches false: the host's port runs at another speed.
    void receive(std::span<const std::uint8_t> bytes, std::int64_t nowUs, bool speedMatches = true);

    // When the next byte for the host arrives there, if one is on its way.
    std::optional<std::int64_t> nextOutputUs() const;
    // Removes and returns the bytes that have arrived at the host by nowUs, in order.
    std::vector<std::uint8_t> takeOutput(std::int64_t nowUs);
    // When the USB cable comes out (fault HangUpAfter), once the sketch got that far.
    std::optional<std::int64_t> hangUpUs() const;

    // Observations for tests and the tool.
    struct Stats {
        std::uint64_t bytesFromHost = 0;       // written by the host while the port was open
        std::uint64_t lostInBootloader = 0;    // came during the bootloader's 1.5 s
        std::uint64_t lostBufferFull = 0;      // came while 63 bytes waited unread
        std::uint64_t lostOnLine = 0;          // lost to the DropByte fault, a wrong speed, or no sketch
        std::uint64_t commands = 0;            // STK commands the sketch carried out
        std::uint64_t spiTransactions = 0;     // 4-byte SPI transactions sent to the chip
        std::uint64_t hangs = 0;               // SPI transfers attempted with SPI off
        std::uint64_t resets = 0;              // auto-resets (port openings)
        std::uint64_t bytesToHost = 0;         // bytes the sketch sent towards the host
        std::size_t mostBytesWaiting = 0;      // the fullest the receive buffer has been
    };
    const Stats& stats() const { return stats_; }
    // How many times each command byte started a command.
    const std::array<std::uint64_t, 256>& commandCounts() const { return commandCounts_; }
    bool sketchHung() const { return hung_; }
    bool programmingMode() const { return pmode_; }
    bool resetActiveHigh() const { return rstActiveHigh_; }

    static constexpr std::int64_t UsbFrameUs = 1000;
    static constexpr std::int64_t BootloaderUs = 1'500'000;
    static constexpr std::int64_t StartUpUs = 540'000; // 3 LEDs x 3 pulses x 60 ms
    static constexpr std::size_t ReceiveBufferBytes = 63;
    static constexpr std::size_t TransmitBufferBytes = 63;
    static constexpr std::int64_t SpiBitNs = 8000; // 125 kHz

private:
    struct ReceivedByte {
        std::uint8_t value;
        std::int64_t arrivalNs;
    };
    struct OutputByte {
        std::int64_t arrivalNs; // at the host
        std::uint8_t value;
    };
    struct Hang {}; // thrown by an SPI transfer with SPI off

    void arrive(std::uint8_t value, std::int64_t arrivalNs);
    std::size_t bytesWaiting(std::int64_t atNs) const;
    std::optional<std::size_t> commandLength() const;
    void serve();
    void runCommand();

    // The sketch's primitives, at its own time t_.
    std::uint8_t getch();
    void fill(int count);
    void put(std::uint8_t value);
    void delayNs(std::int64_t ns) { t_ += ns; }
    std::uint8_t transfer(std::uint8_t out);
    std::uint8_t spiTransaction(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    void resetTarget(bool reset);
    void drivePins();

    // The sketch's commands.
    void emptyReply();
    void byteReply(std::uint8_t value);
    void setParameters();
    void startProgrammingMode();
    void endProgrammingMode();
    void universal();
    void programPage();
    void writeFlash(int length);
    std::uint8_t writeFlashPages(int length);
    std::uint8_t writeEeprom(unsigned length);
    void readPage();
    void readSignature();
    std::uint16_t currentPage() const;
    void commit(std::uint16_t address);

    std::int64_t byteNs() const;
    void dropOutputAfter(std::int64_t ns);

    ArduinoIspBoardSettings settings_;
    ModelClock chipClock_;
    SimulatedChip chip_;
    Stats stats_;
    std::array<std::uint64_t, 256> commandCounts_{};

    // The port and the line into the board.
    bool open_ = false;
    std::int64_t serialOpenNs_ = 0; // the sketch's Serial.begin after a reset
    std::int64_t lineFreeNs_ = 0;
    std::uint64_t sketchBytes_ = 0; // bytes that reached the sketch's UART since power-up (DropByte)
    std::optional<std::int64_t> hangUpNs_;

    // The sketch.
    std::deque<ReceivedByte> waiting_;  // received, not yet read
    std::deque<std::int64_t> readAt_;   // when recently read bytes were read (buffer occupancy)
    std::int64_t t_ = 0;                // the sketch's own time
    bool hung_ = false;
    bool pmode_ = false;
    bool spiOn_ = false;
    bool rstActiveHigh_ = false;
    bool rstDriven_ = false;
    bool rstLevel_ = false;
    bool sck_ = false;
    bool mosi_ = false;
    std::uint16_t here_ = 0;
    std::array<std::uint8_t, 256> buff_{};
    std::uint8_t deviceCode_ = 0;
    std::uint16_t pageSize_ = 0;
    std::uint16_t eepromSize_ = 0;

    // The line out of the board.
    std::deque<std::int64_t> transmitStarts_; // the last 63 bytes' start times
    std::int64_t transmitFreeNs_ = 0;
    std::deque<OutputByte> output_;
};

} // namespace vesk
