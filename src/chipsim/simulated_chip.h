#pragma once
#include "platform/clock.h"
#include "chipsim/chip_model.h"
#include "chipsim/serial_shifter.h"
#include "chipsim/sim_fault.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

// An AT89S51/AT89S52 in serial programming mode, as its data sheet describes it, driven
// through its RST, SCK and MOSI pins and answering on MISO. All timing runs on the model clock.
//
// Behaviour the data sheets leave open, as modelled here:
// - Every instruction is a 4-byte frame; the page instructions (30H, 50H) are a 2-byte header
//   plus 256 data bytes when they are accepted. Frames keep counting while instructions are
//   ignored (before Programming Enable, during a write or erase cycle; an ignored page
//   instruction is a 4-byte frame too); RST low resets the count.
// - Bits clocked in the first 10 ms after RST rises, or with an SCK high or low phase shorter
//   than 8 crystal clocks, are not seen. Until Programming Enable arrives (again after every
//   fall of RST) only Programming Enable is carried out.
// - Whether an instruction is carried out is settled when its third byte is in; its reply
//   (or FFH) is on MISO from then on.
// - MISO stands high except while a reply byte shifts out.
// - Programming only clears bits, as flash does: a written byte becomes old AND new.
// - A page write programs its bytes in one self-timed cycle as long as a byte write cycle,
//   started after the 256th byte (or when RST falls early, with the bytes received so far).
//   Data polling is offered for byte writes only; during a page cycle everything is ignored.
// - Writing a lock bit also takes a byte write cycle. Lock mode 2 (LB1) and above ignore
//   byte and page writes; mode 3 (LB2) and above also disable verify: code reads give FFH.
//   Signature and lock-bit reads always work. Chip Erase clears the lock bits.
// - Write and erase cycles run to their end even when RST falls meanwhile.
// - Lock bits are not kept in the memory file.
class SimulatedChip {
public:
    SimulatedChip(ChipModel model, ModelClock& clock, SimFault fault = {}, double crystalHz = 12e6);
    ~SimulatedChip();
    SimulatedChip(const SimulatedChip&) = delete;
    SimulatedChip& operator=(const SimulatedChip&) = delete;

    ChipModel model() const { return model_; }
    std::size_t memorySize() const { return memory_.size(); }
    const std::vector<std::uint8_t>& memory() const { return memory_; }
    void setMemory(std::size_t address, std::uint8_t value); // direct poke (tests, fixtures)
    std::uint8_t lockBits() const { return lockBits_; }      // LB1..LB3 as bits 0..2

    // Keeps the code memory in a raw file (memorySize() bytes): loads it now (creates it erased,
    // all 0xFF, when missing; a file of the wrong size is replaced by an erased one), and writes it
    // back after every erase and when programming mode ends (RST falls) if anything changed, and
    // on destruction.
    bool attachFile(const std::filesystem::path& file, std::string* error = nullptr);

    // Pins, driven by the cable. enabled = the cable's enable line is active (D3 low) and the
    // data lines drive; without it the pins float and the target's reset resistor holds RST low.
    void setPins(bool rst, bool sck, bool mosi, bool enabled);
    bool miso() const;

    // Observations for tests and the status display.
    bool programmingEnabled() const { return programmingEnabled_; }
    bool busy() const { return double(clock_.nowUs()) < busyUntilUs_; }
    std::uint64_t instructionCount() const { return instructions_; }
    bool cableUnplugged() const { return unplugged_; }

    // Timing of the chip at its crystal.
    double writeCycleUs() const;                     // tSWC = 64 tCLCL + 400 us (SlowWrite: its value, else 1500 us)
    static constexpr double EraseCycleUs = 500000;   // tERASE
    static constexpr std::int64_t PowerUpUs = 10000; // RST high before the first instruction

private:
    // The byte a byte write cycle programs, which a read during the cycle polls.
    struct PolledByte {
        std::uint16_t address;
        std::uint8_t data;
    };

    void onResetRise(std::int64_t nowUs);
    void onResetFall();
    void onByte(std::uint8_t byte);
    void onPageByte(int index, std::uint8_t byte);
    std::uint8_t decode();
    void execute();
    void endInstruction();
    void unplug();

    bool acceptsInstructions() const { return programmingEnabled_ && !busy(); }
    std::uint16_t frameAddress() const;
    std::uint16_t pageBase() const;
    int lockMode() const;
    std::uint8_t readCode(std::uint16_t address) const;
    bool programCode(std::uint16_t address, std::uint8_t value);
    void startCycle(double lengthUs, std::optional<PolledByte> polled = std::nullopt);
    void programReceivedPage();
    void erase();
    void saveIfDirty();

    ChipModel model_;
    ModelClock& clock_;
    SimFault fault_;
    double crystalHz_;
    std::vector<std::uint8_t> memory_;
    std::uint8_t lockBits_ = 0;
    std::optional<std::filesystem::path> file_;
    bool dirty_ = false;

    SerialShifter shifter_;
    bool rst_ = false;
    std::int64_t rstRiseUs_ = 0;
    bool programmingEnabled_ = false;
    bool unplugged_ = false;
    std::uint64_t instructions_ = 0;

    // The instruction being received.
    int byteIndex_ = 0;
    std::array<std::uint8_t, 4> frame_{};
    bool accepted_ = false;
    std::uint8_t pageInstruction_ = 0; // 30H / 50H while a page transfer runs, else 0
    std::vector<std::uint8_t> pageBuffer_;

    // The self-timed cycle in progress.
    double busyUntilUs_ = 0;
    std::optional<PolledByte> polled_;
};

} // namespace vesk
