#pragma once
#include "platform/clock.h"
#include "platform/serial_channel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// How an Arduino-as-ISP operation ended. Every status but Ok (and NotReady, which sends
// nothing) has left programming mode where the port still worked and closed the port.
enum class ArduinoIspStatus {
    Ok,
    PortNotFound, // no such serial port
    PortBusy,     // another program has the port
    PortNoAccess, // the user may not open the port
    PortFailed,   // the port would not open for another reason
    NoSync,       // the board never answered 30 20 with 14 10: no ArduinoISP sketch, wrong port or speed
    NoChipEcho,   // programming enable (AC 53) did not come back with 69H: wiring, crystal, chip type
    OutOfSync,    // a reply was wrong or missing in the middle of a session
    HungUp,       // the port went away (USB cable pulled)
    NotReady,     // refused without sending: port not open, or a chip instruction outside programming mode
};

// The Indonesian texts the station shows for each status.
inline constexpr std::string_view ArduinoIspPortNotFoundText =
    "Port serial Arduino tidak ditemukan. Periksa kabel USB Arduino dan pilihan port.";
inline constexpr std::string_view ArduinoIspPortBusyText =
    "Port serial Arduino sedang dipakai program lain. Tutup program itu (misalnya Serial Monitor) lalu coba lagi.";
inline constexpr std::string_view ArduinoIspPortNoAccessText =
    "Tidak ada izin membuka port serial Arduino. Masukkan pengguna ke grup dialout, lalu login ulang.";
inline constexpr std::string_view ArduinoIspPortFailedText =
    "Port serial Arduino tidak dapat dibuka. Periksa pilihan port.";
inline constexpr std::string_view ArduinoIspNoSyncText =
    "Arduino tidak menjawab. Pastikan sketch ArduinoISP sudah di-upload, port benar dan kecepatan 19200 baud.";
inline constexpr std::string_view ArduinoIspNoChipEchoText =
    "Mikrokontroler tidak menjawab lewat Arduino. Periksa kabel (D10-RST, D11-P1.5, D12-P1.6, D13-P1.7, GND), "
    "kristal, catu daya, dan tipe chip (AT89S51/AT89S52).";
inline constexpr std::string_view ArduinoIspOutOfSyncText =
    "Jawaban Arduino tidak sesuai urutan. Cabut lalu pasang lagi kabel USB Arduino, kemudian ulangi.";
inline constexpr std::string_view ArduinoIspHungUpText =
    "Hubungan dengan Arduino terputus. Periksa kabel USB Arduino, kemudian ulangi.";
inline constexpr std::string_view ArduinoIspNotReadyText =
    "Perintah ditolak: port belum dibuka atau mode pemrograman belum aktif.";

inline constexpr std::uint8_t ArduinoDeviceCodeAT89S51 = 0xE0;
inline constexpr std::uint8_t ArduinoDeviceCodeAT89S52 = 0xE1;
// The code memory of the chip a device code names.
constexpr std::size_t codeMemoryForDeviceCode(std::uint8_t code)
{
    return code == ArduinoDeviceCodeAT89S51 ? 0x1000 : 0x2000;
}

std::string_view arduinoIspStatusText(ArduinoIspStatus status); // "" for Ok
std::string_view arduinoIspStatusName(ArduinoIspStatus status); // "ok", "port-not-found" ...

struct ArduinoIspSettings {
    std::string port;                   // e.g. /dev/ttyACM0
    int baud = 19200;                   // the sketch's BAUDRATE
    // The device code STK_SET_DEVICE names: from E0H up the sketch drives the target's reset
    // active high, as an AT89S wants it.
    std::uint8_t deviceCode = 0xE1;     // E0H AT89S51 (4 KB), E1H AT89S52 (8 KB)
    int resetWaitMs = 2000;             // the auto-reset after the port opens: bootloader and start-up
    int syncAttempts = 8;
    int syncReplyMs = 200;              // per sync attempt
    int replyTimeoutMs = 1000;          // per reply, beyond the wire time of what is in flight
    // Command bytes kept in flight unanswered: the sketch's receive buffer. Smaller values are
    // for comparison only (6: one universal command at a time).
    std::size_t windowBytes = 63;
};

// The host side of programming an AT89S51/52 through an Arduino running the stock ArduinoISP
// sketch (STK500 version 1 over a serial port).
//
// Operations of the programmer seam: open, enterProgrammingMode, instruction, readPage,
// writePage, release, close, clock. Bulk operations pipeline their commands: they keep as
// many commands in flight as fit in the sketch's 63-byte receive buffer (counting every byte
// not yet answered), so the bridge latency is paid once per stream and not once per command.
//
// Every chip instruction goes through universal (56H); the sketch's read signature (75H),
// program page (64H) and chip erase (52H) commands are never sent, and neither is anything
// for the chip outside programming mode (the sketch would hang). The chip is busy for the data
// sheet's 500 ms after Chip Erase, which the sketch does not wait: nothing is sent behind an erase
// before that time is over on the clock, and eraseChip waits it out; a single erase sent through
// instruction leaves the wait to the caller (the chip services time the erase themselves). Nothing is ever in flight
// behind enter programming mode (70 ms during which the sketch reads nothing).
//
// Waits go through the clock and the channel's waits, so the client runs in model time
// against the simulated board as it runs in real time against a real one.
class ArduinoIsp {
public:
    using Instruction = std::array<std::uint8_t, 4>;
    // Called as a bulk operation goes: bytes done, bytes in all.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    static constexpr std::size_t PageSize = 256;
    static constexpr std::size_t ReceiveBufferBytes = 63;
    static constexpr int EraseWaitMs = 500;

    ArduinoIsp(SerialChannel& channel, Clock& clock, ArduinoIspSettings settings);
    ~ArduinoIsp();
    ArduinoIsp(const ArduinoIsp&) = delete;
    ArduinoIsp& operator=(const ArduinoIsp&) = delete;

    // --- The programmer seam ---

    // Opens the port, waits out the board's auto-reset and gets in step with the sketch.
    ArduinoIspStatus open();
    // Leaves programming mode when in it, then closes the port. Safe to call at any time.
    void close();
    // Set device (E1H for the AT89S52, E0H for the AT89S51: RST active high), enter
    // programming mode, then Programming Enable AC 53 00 00: Ok when the chip echoed 69H,
    // NoChipEcho when it did not on two tries.
    ArduinoIspStatus enterProgrammingMode();
    // One 4-byte instruction; reply = what the chip shifted out during byte 4.
    ArduinoIspStatus instruction(const Instruction& bytes, std::uint8_t& reply);
    // A 256-byte page of code memory.
    ArduinoIspStatus readPage(int page, std::span<std::uint8_t, PageSize> data);
    ArduinoIspStatus writePage(int page, std::span<const std::uint8_t, PageSize> data);
    // Writes a page and reads it back in one stream, so the bridge latency is paid once.
    ArduinoIspStatus programPage(int page, std::span<const std::uint8_t, PageSize> data,
                                 std::span<std::uint8_t, PageSize> readBack);
    // Leaves programming mode: the sketch lets RST go and the target runs. The port stays open.
    ArduinoIspStatus release();
    Clock& clock() { return clock_; }

    // --- Bulk operations (programming mode) ---

    // Instructions back to back; replies[i] is instruction i's byte 4. A Chip Erase among
    // them ends a burst; what follows it in the list waits its 500 ms.
    ArduinoIspStatus instructions(std::span<const Instruction> list, std::vector<std::uint8_t>& replies);
    // Code bytes from address on, read with load address + read page (the even bytes).
    ArduinoIspStatus readCode(std::uint16_t address, std::size_t length, std::vector<std::uint8_t>& data,
                              const Progress& progress = {});
    // The first address from `address` on whose byte is not FFH, if any, stopping there.
    ArduinoIspStatus findProgrammed(std::uint16_t address, std::size_t length, std::optional<std::uint32_t>& first,
                                    const Progress& progress = {});
    // Writes code bytes with Write Program Memory (40H), one universal command each. Bytes
    // of FFH are left out: programming only clears bits, so they change nothing.
    ArduinoIspStatus writeCode(std::uint16_t address, std::span<const std::uint8_t> data,
                               const Progress& progress = {});
    // Chip Erase and its 500 ms.
    ArduinoIspStatus eraseChip();
    // Signature bytes at 000H, 100H and 200H (1EH, 51H/52H, 06H).
    ArduinoIspStatus readSignature(std::array<std::uint8_t, 3>& signature);
    // Lock mode 2..4 programs LB1..LB3; mode 1 writes nothing.
    ArduinoIspStatus writeLockBits(int mode);
    // The lock byte as Read Lock Bits returns it (xxx LB3 LB2 LB1 xx).
    ArduinoIspStatus readLockBits(std::uint8_t& bits);

    // --- State and figures ---

    bool isOpen() const { return channel_.isOpen(); }
    bool inProgrammingMode() const { return programming_; }
    ArduinoIspStatus lastStatus() const { return lastStatus_; }
    const ArduinoIspSettings& settings() const { return settings_; }
    // The sketch's sign-on ("AVR ISP") and software version ("1.18"), read at open.
    const std::string& signOn() const { return signOn_; }
    const std::string& softwareVersion() const { return softwareVersion_; }

    struct Traffic {
        std::uint64_t bytesSent = 0;
        std::uint64_t bytesReceived = 0;
        std::uint64_t commands = 0;
        std::uint64_t writes = 0;        // bursts handed to the port
        std::size_t mostInFlight = 0;    // most command bytes unanswered at once
    };
    const Traffic& traffic() const { return traffic_; }

private:
    // One STK500 command: its bytes and how many bytes its reply carries between 14 and 10.
    struct Command {
        std::array<std::uint8_t, 24> bytes{};
        std::uint8_t size = 0;
        std::uint16_t payload = 0;
    };
    // Receives each reply's payload in order; false: send no more commands (the ones in
    // flight are still answered).
    using ReplyHandler = std::function<bool(std::size_t index, std::span<const std::uint8_t> payload)>;

    static Command command(std::initializer_list<std::uint8_t> bytes, std::uint16_t payload = 0);
    static Command universal(const Instruction& bytes);
    Command setDevice() const;

    ArduinoIspStatus transact(std::span<const Command> commands, const ReplyHandler& onReply);
    ArduinoIspStatus receiveReply(std::size_t payload, std::vector<std::uint8_t>& data, std::int64_t deadlineUs);
    ArduinoIspStatus readByte(std::uint8_t& byte, std::int64_t deadlineUs);
    ArduinoIspStatus sendBytes(std::span<const std::uint8_t> bytes);
    void discardInput();
    void quietFor(int ms);
    ArduinoIspStatus sync(int attempts);
    void addReadCommands(std::uint16_t address, std::size_t length, std::vector<Command>& commands) const;
    void addWriteCommands(std::uint16_t address, std::span<const std::uint8_t> data, std::vector<Command>& commands,
                          std::vector<std::size_t>* offsets) const;
    ArduinoIspStatus readChunks(std::uint16_t address, std::size_t length, const Progress& progress,
                                const std::function<bool(std::uint32_t address, std::uint8_t value)>& onByte);
    ArduinoIspStatus runInstructions(std::span<const Instruction> list, std::vector<std::uint8_t>& replies);
    // Ends a failed operation: best-effort leave programming mode, close the port.
    ArduinoIspStatus abandon(ArduinoIspStatus status);
    ArduinoIspStatus finish(ArduinoIspStatus status);
    std::int64_t wireUs(std::size_t bytes) const;
    static bool isChipErase(const Instruction& bytes) { return bytes[0] == 0xAC && (bytes[1] & 0xE0) == 0x80; }

    SerialChannel& channel_;
    Clock& clock_;
    ArduinoIspSettings settings_;
    bool programming_ = false;
    bool abandoning_ = false;
    ArduinoIspStatus lastStatus_ = ArduinoIspStatus::Ok;
    std::string signOn_;
    std::string softwareVersion_;
    std::vector<std::uint8_t> received_; // bytes in, not yet taken (front at readPos_)
    std::size_t readPos_ = 0;
    Traffic traffic_;
};

} // namespace vesk
