#pragma once
#include "port_backend.h"

#include <memory>
#include <string>

namespace vesk {

// A real parallel port reached through Linux ppdev (/dev/parportN). The port is
// claimed for the object's life; the data register's direction follows bit 5 of
// control writes (PPDATADIR), the other control bits go through PPWCONTROL.
class PpdevPort final : public PortBackend {
public:
    // Opens and claims the device; on failure returns null and sets error to the reason.
    static std::unique_ptr<PpdevPort> open(const std::string& device, std::string* error);
    ~PpdevPort() override;

    std::uint8_t read(std::uint16_t address) override;
    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint64_t accessCount() const override { return accesses_; }

private:
    explicit PpdevPort(int fd) : fd_(fd) {}
    int fd_;
    std::uint64_t accesses_ = 0;
};

} // namespace vesk
