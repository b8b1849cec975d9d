#pragma once
#include "io.h"
#include "prog51.h"
#include "programmer.h"

namespace vesk {

// The parallel-port cable as a programmer: the lines of Prog51 (MOSI D5, SCK D4, RST D7,
// enable D3 active low, MISO status bit 6), driven at the chip's pace. The link keeps
// the data register's value, so a bit costs no read-modify-write: a sent bit is two
// writes (SCK low with MOSI, then SCK high), a received bit three accesses (SCK low
// with MOSI, MISO read, SCK high); a transfer ends with SCK low.
//
// The SCK phases last one port access each: 1 us on an ISA-speed port, which the chip
// takes from an 8 MHz crystal on (8 tCLCL).
class ParallelCable final : public Programmer {
public:
    ParallelCable(PortBackend& port, Clock& clock);

    Capabilities capabilities() const override { return {true, true}; }
    void open() override;
    void close() noexcept override;
    bool enterProgrammingMode() override;
    std::uint8_t instruction(const Instruction& bytes) override;
    void release() override;
    Clock& clock() override { return clock_; }
    void readPage(int page, Page& data) override;
    // Write Program Memory, page mode, then a wait of 256 write cycles at the slowest
    // crystal (3 MHz); a page with few bytes to program goes byte by byte with data polling.
    void writePage(int page, const Page& data) override;

    // RST high before the first instruction: the data sheet's 10 ms, doubled.
    static constexpr int PowerUpMs = 20;
    // 256 x (64 tCLCL + 400 us) at 3 MHz = 107.9 ms.
    static constexpr int PageWriteCycleMs = 108;
    // From this many bytes to program on, one page write beats byte writes with polling
    // (about 0.5 ms a byte at 1 us per port access).
    static constexpr int PageWriteFromBytes = 220;

private:
    void setLines(std::uint8_t data);
    void sendByte(std::uint8_t byte);
    std::uint8_t exchangeByte(std::uint8_t out);
    void endTransfer();
    bool programmingEnable();

    IO io_;
    Prog51 link_;
    Clock& clock_;
    std::uint8_t data_ = 0;
    bool open_ = false;
};

} // namespace vesk
