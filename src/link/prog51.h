#pragma once
#include "io.h"
#include "platform/clock.h"

#include <functional>
#include <string>
#include <string_view>

namespace vesk {

// The AT89S serial programming protocol over the parallel-port cable, one bit at a
// time. Bytes travel as text: a bit string of 8 "0"/"1" characters (MSB first) or a
// hex byte of 2 upper-case hexadecimal digits. The link's only state is the levels
// on the lines.
class Prog51 {
public:
    // Cable lines as bit numbers of the data register (bit number n = weight 2^(n-1)).
    static constexpr int MosiBit = 6;   // D5, pin 7
    static constexpr int SckBit = 5;    // D4, pin 6
    static constexpr int RstBit = 8;    // D7, pin 9
    static constexpr int EnableBit = 4; // D3, pin 5, active low
    static constexpr int MisoBit = 7;   // status S6 (Ack), pin 10

    static constexpr std::uint8_t ControlOpen = 0x04;
    static constexpr std::uint8_t ControlClosed = 0xFF;

    Prog51(IO& io, Clock& clock) : io_(io), clock_(clock) {}

    void MosiHigh() { io_.SetPortBit(DataPort, MosiBit, 1); }
    void MosiLow() { io_.SetPortBit(DataPort, MosiBit, 0); }
    void SckHigh() { io_.SetPortBit(DataPort, SckBit, 1); }
    void SckLow() { io_.SetPortBit(DataPort, SckBit, 0); }
    void RstHigh() { io_.SetPortBit(DataPort, RstBit, 1); }
    void RstLow() { io_.SetPortBit(DataPort, RstBit, 0); }
    void EnableHigh() { io_.SetPortBit(DataPort, EnableBit, 1); }
    void EnableLow() { io_.SetPortBit(DataPort, EnableBit, 0); }

    void PortOpen() { io_.PortWrite(ControlPort, ControlOpen); }
    void PortClose() { io_.PortWrite(ControlPort, ControlClosed); }
    // The release sequence that lets the target go: RstLow, then EnableHigh.
    void Release();

    // '1' or '0' as MISO reads.
    char ReadMiso() { return io_.TestPortBit(StatusPort, MisoBit) ? '1' : '0'; }

    // Clocks out a bit string of exactly 8 "0"/"1" characters. Any other text is
    // refused whole: nothing is clocked and the result is false.
    bool SendBits(std::string_view bits);
    // Clocks out a hex byte of exactly 2 hexadecimal digits (lower case counts as
    // upper case). Any other text is refused whole: nothing is clocked, false.
    bool SendHexByte(std::string_view hex);
    // Clocks in 8 bits from MISO, MSB first, as a hex byte.
    std::string ReceiveHexByte();

    // The nibble ("0000".."1111") of "0".."9", "A".."F"; empty for anything else.
    static std::string HexDigitToBits(char digit);
    // The hexadecimal digit of a nibble; empty when it matches no table entry.
    static std::string BitsToHexDigit(std::string_view nibble);
    // The hex byte of a bit string. A text longer than 8 characters reports
    // "Sistem Error !. Data tidak Valid." through onSystemError and gives "".
    std::string BitsToHexByte(std::string_view bits);

    // Enters programming mode. True when the chip echoed "69" on the first attempt
    // or, after a reset pulse, on the second; false when neither attempt answered.
    bool ProgramEnable();
    // Erases the chip, then releases it. Waits the data sheet's erase time (500 ms)
    // in all before anything else may reach the chip.
    void ChipErase();

    Clock& clock() { return clock_; }
    IO& io() { return io_; }

    // Where the link reports a system error text (the window shows a message box).
    std::function<void(const std::string&)> onSystemError;

private:
    bool sendProgrammingEnable();
    void clockOut(std::string_view bits);

    IO& io_;
    Clock& clock_;
};

// Text helpers shared by the chip services and the download.
std::string hexByte(int value);      // "%0.2X"
std::string hexAddress(int value);   // "%0.4X"

} // namespace vesk
