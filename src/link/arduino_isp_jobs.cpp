/*
 * Runs whole Arduino ISP jobs on an ArduinoIsp client: identify, program with verify, read and
 * blank check. Each job goes through begin (open the port if needed, enter programming mode), then
 * its chip steps, then end (release, close). Statuses are chained, so the first non-Ok one skips
 * the remaining steps and is returned as it stands, without going through end.
 */
#include "arduino_isp_jobs.h"

namespace vesk {
namespace {

ArduinoIspStatus begin(ArduinoIsp& isp)
{
    // The port is opened only when it is not open already, so a job can start on a client that was
    // left open.
    if (!isp.isOpen())
        if (const auto status = isp.open(); status != ArduinoIspStatus::Ok)
            return status;
    return isp.enterProgrammingMode();
}

// The good ending: leave programming mode, close the port.
ArduinoIspStatus end(ArduinoIsp& isp)
{
    // The release status is kept while close runs anyway, so a failed release still closes the
    // port and is what the job reports.
    const auto status = isp.release();
    isp.close();
    return status;
}

std::size_t chipSize(const ArduinoIsp& isp) { return codeMemorySize(isp.settings().chip); }

} // namespace

ArduinoIdentity identifyOverArduino(ArduinoIsp& isp)
{
    ArduinoIdentity identity;
    identity.status = begin(isp);
    if (identity.status == ArduinoIspStatus::Ok)
        identity.status = isp.readSignature(identity.signature);
    if (identity.status != ArduinoIspStatus::Ok)
        return identity;
    identity.status = end(isp);
    // The chip type is set from the first two signature bytes even when end reported a failure;
    // any other pair leaves it at its default.
    if (identity.signature[0] == 0x1E && identity.signature[1] == 0x51)
        identity.chipType = "AT89S51";
    else if (identity.signature[0] == 0x1E && identity.signature[1] == 0x52)
        identity.chipType = "AT89S52";
    return identity;
}

ArduinoProgramResult programOverArduino(ArduinoIsp& isp, std::span<const std::uint8_t> image,
                                        const ArduinoIsp::Progress& writing, const ArduinoIsp::Progress& verifying)
{
    ArduinoProgramResult result;
    // An image larger than the configured chip's code memory gives NotReady before the port is
    // touched.
    if (image.size() > chipSize(isp)) {
        result.status = ArduinoIspStatus::NotReady; // the station checks the fit before
        return result;
    }
    std::vector<std::uint8_t> readBack;
    result.status = begin(isp);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.eraseChip();
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.writeCode(0, image, writing);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.readCode(0, image.size(), readBack, verifying);
    if (result.status != ArduinoIspStatus::Ok)
        return result;
    result.status = end(isp);
    // Only the first differing offset is recorded. For example, image byte 3 of 0x12 read back as
    // 0xFF gives mismatch 3 and verified false.
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (readBack[i] != image[i]) {
            result.mismatch = std::uint32_t(i);
            break;
        }
    }
    result.verified = !result.mismatch;
    return result;
}

ArduinoIspStatus readOverArduino(ArduinoIsp& isp, std::vector<std::uint8_t>& memory,
                                 const ArduinoIsp::Progress& progress)
{
    memory.clear();
    auto status = begin(isp);
    if (status == ArduinoIspStatus::Ok)
        status = isp.readCode(0, chipSize(isp), memory, progress);
    if (status != ArduinoIspStatus::Ok)
        return status;
    return end(isp);
}

ArduinoBlankResult blankCheckOverArduino(ArduinoIsp& isp, const ArduinoIsp::Progress& progress)
{
    ArduinoBlankResult result;
    result.status = begin(isp);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.findProgrammed(0, chipSize(isp), result.firstProgrammed, progress);
    if (result.status != ArduinoIspStatus::Ok)
        return result;
    result.status = end(isp);
    result.blank = !result.firstProgrammed;
    return result;
}

} // namespace vesk
