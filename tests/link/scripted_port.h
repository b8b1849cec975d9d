#pragma once
#include "platform/clock.h"
#include "platform/port_backend.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vesk::test {

// A port that records every access and answers status reads from a script: each
// status read takes the next MISO bit (MSB first) of the queued reply bytes, and
// reads high once the script is used up, as a floating line does.
class ScriptedPort final : public PortBackend {
public:
    struct Access {
        bool write;
        std::uint16_t address;
        std::uint8_t value;
        std::int64_t atUs; // model time of the access
    };

    std::uint8_t read(std::uint16_t address) override
    {
        std::uint8_t value = registers[index(address)];
        if (address == StatusPort)
            value = nextMiso() ? 0x40 : 0x00;
        log.push_back({false, address, value, now()});
        return value;
    }
    void write(std::uint16_t address, std::uint8_t value) override
    {
        registers[index(address)] = value;
        log.push_back({true, address, value, now()});
    }
    std::uint64_t accessCount() const override { return log.size(); }

    void reply(std::uint8_t byte)
    {
        for (int bit = 7; bit >= 0; --bit)
            misoBits.push_back((byte >> bit) & 1);
    }

    // The data register values written, in order.
    std::vector<std::uint8_t> dataWrites() const
    {
        std::vector<std::uint8_t> values;
        for (const auto& access : log)
            if (access.write && access.address == DataPort)
                values.push_back(access.value);
        return values;
    }

    // MOSI at each rising SCK edge: every bit clocked, sent or received.
    std::string clockedBits() const
    {
        std::string bits;
        std::uint8_t previous = 0;
        for (std::uint8_t value : dataWrites()) {
            if ((value & 0x10) && !(previous & 0x10))
                bits += (value & 0x20) ? '1' : '0';
            previous = value;
        }
        return bits;
    }

    std::uint8_t registers[3] = {0, 0, 0};
    std::vector<Access> log;
    std::deque<bool> misoBits;
    const ModelClock* clock = nullptr;

private:
    std::int64_t now() const { return clock ? clock->nowUs() : 0; }
    static int index(std::uint16_t address) { return address - DataPort; }
    bool nextMiso()
    {
        if (misoBits.empty())
            return true;
        const bool bit = misoBits.front();
        misoBits.pop_front();
        return bit;
    }
};

} // namespace vesk::test
