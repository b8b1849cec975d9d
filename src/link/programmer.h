#pragma once
#include "platform/clock.h"

#include <array>
#include <cstdint>

namespace vesk {

// One way of reaching an AT89S chip in serial programming mode: the parallel cable
// (on a real or the simulated port), an Arduino running ArduinoISP, and whatever entry
// comes next. The chip services
// and the download are written once against this; each entry fills it in with what its
// hardware does best.
//
// A job runs open, enterProgrammingMode, instructions and pages, close. A port or link
// that fails throws (PortError and its kin) with a text fit to show; close never throws,
// so a job can always be ended.
class Programmer {
public:
    using Instruction = std::array<std::uint8_t, 4>;
    static constexpr int PageSize = 256;
    using Page = std::array<std::uint8_t, PageSize>;

    // A written byte is polled until it reads back or this long after the write: the
    // data sheets' longest byte write cycle (64 tCLCL + 400 us, about 421 us at the
    // slowest 3 MHz crystal) with a wide margin for parts at their limits.
    static constexpr std::int64_t WriteCycleLimitUs = 2000;

    // What an entry does in one transfer instead of the instruction-by-instruction defaults.
    struct Capabilities {
        bool pageRead = false;
        bool pageWrite = false;
    };

    virtual ~Programmer() = default;
    virtual Capabilities capabilities() const = 0;

    // Takes the programmer for a job: claims the port and drives the cable.
    virtual void open() = 0;
    // Ends a job: lets the target go, closes and gives back the port. Does nothing when
    // no job is open; never throws.
    virtual void close() noexcept = 0;
    // Reset and Programming Enable: true when the chip echoed 69H.
    virtual bool enterProgrammingMode() = 0;
    // One 4-byte instruction; returns what the chip shifted out during byte 4.
    virtual std::uint8_t instruction(const Instruction& bytes) = 0;
    // Lets the target go within a job (RST low); programming mode ends.
    virtual void release() = 0;
    virtual Clock& clock() = 0;

    // Page `page` of code memory (addresses page * 256 on).
    // Default: 256 Read Program Memory instructions.
    virtual void readPage(int page, Page& data);
    // Programs page `page`; bytes of FFH are left as erased (programming only clears
    // bits). Returns once every write cycle is over. Default: Write Program Memory byte
    // by byte, each followed by data polling.
    virtual void writePage(int page, const Page& data);
    // Programs page `page` and reads it back. Default: writePage, then readPage.
    virtual void programPage(int page, const Page& data, Page& readBack);

    // Write Program Memory, then data polling on that byte until its write cycle is
    // over or WriteCycleLimitUs has passed; returns the byte last read back.
    std::uint8_t writeByte(int address, std::uint8_t value);
    // Read Program Memory of one byte.
    std::uint8_t readByte(int address);
};

} // namespace vesk
