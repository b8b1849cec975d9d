#pragma once
#include "port_backend.h"
#include "ppdev_calls.h"

#include <memory>
#include <string>

namespace vesk {

// A real parallel port reached through Linux ppdev (/dev/parportN). The port is claimed
// only for a job (claim/unclaim: PPCLAIM/PPRELEASE), so other drivers can share it in
// between. Data register: PPRDATA/PPWDATA; status: PPRSTATUS; control: PPRCONTROL, and
// on writes bit 5 sets the data lines' direction (PPDATADIR) and the low four bits go
// through PPWCONTROL. Every call is checked: a failure throws PortError naming the port,
// the call and the reason. Closing puts back the data and control values found at open.
class PpdevPort final : public PortBackend {
public:
    // Opens the device and claims it once to prove it can be claimed (and to note the
    // registers' values); on failure returns null and sets error to the reason.
    static std::unique_ptr<PpdevPort> open(const std::string& device, std::string* error,
                                           PpdevCalls& calls = systemPpdevCalls());
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    std::uint8_t read(std::uint16_t address) override;
    void write(std::uint16_t address, std::uint8_t value) override;
    void claim() override;
    void unclaim() override;
    std::uint64_t accessCount() const override { return accesses_; }

private:
    PpdevPort(PpdevCalls& calls, std::string device, int fd);
    // Runs one ioctl; throws PortError when it fails.
    void call(unsigned long request, const char* name, void* argument);
    void writeControl(std::uint8_t value);

    PpdevCalls& calls_;
    std::string device_;
    int fd_;
    bool claimed_ = false;
    bool valuesNoted_ = false;
    std::uint8_t savedData_ = 0;
    std::uint8_t savedControl_ = 0;
    std::uint64_t accesses_ = 0;
};

} // namespace vesk
