/*
 * Runs whole jobs on the Arduino-as-ISP client by pairing beginArduinoJob (open the port if
 * needed, then programming mode) with endArduinoJob (release, then close), with the work in
 * between. Each job chains its steps only while the status stays Ok. On the first failure it
 * returns at once, without calling endArduinoJob. Fields derived from the work, such as the chip
 * name, the verify mismatch or the blank flag, are filled in only after the ending has run.
 * chipSize ties whole-chip read lengths and the image fit check to the device code in the client's
 * settings.
 */
#include "arduino_jobs.h"

namespace vesk {
namespace {

// The code memory size for the settings' device code. It is the length of whole-chip reads and
// blank checks, and the largest image programOverArduino accepts.
std::size_t chipSize(const ArduinoIsp& isp) { return codeMemoryForDeviceCode(isp.settings().deviceCode); }

} // namespace

ArduinoIspStatus beginArduinoJob(ArduinoIsp& isp)
{
    // A port that is already open is reused. If open fails, its status is returned and programming
    // mode is never tried.
    if (!isp.isOpen())
        if (const auto status = isp.open(); status != ArduinoIspStatus::Ok)
            return status;
    return isp.enterProgrammingMode();
}

ArduinoIspStatus endArduinoJob(ArduinoIsp& isp)
{
    // The caller sees release's status, but close runs either way, so a failed release still gives
    // the port back.
    const auto status = isp.release();
    isp.close();
    return status;
}

std::optional<ChipModel> chipModelForSignature(const std::array<std::uint8_t, 3>& signature)
{
    // Only the first two bytes decide the match and the third plays no part, e.g. {1EH, 52H, any}
    // gives AT89S52.
    if (signature[0] != 0x1E)
        return std::nullopt;
    if (signature[1] == 0x51)
        return ChipModel::AT89S51;
    if (signature[1] == 0x52)
        return ChipModel::AT89S52;
    return std::nullopt;
}

ArduinoIdentity identifyOverArduino(ArduinoIsp& isp)
{
    ArduinoIdentity identity;
    identity.status = beginArduinoJob(isp);
    if (identity.status == ArduinoIspStatus::Ok)
        identity.status = isp.readSignature(identity.signature);
    // On failure the identity keeps the failing status and any signature bytes already read, and
    // chipType stays empty.
    if (identity.status != ArduinoIspStatus::Ok)
        return identity;
    identity.status = endArduinoJob(isp);
    // The name is looked up even when endArduinoJob failed, so chipType can be set alongside a
    // non-Ok status.
    if (const auto model = chipModelForSignature(identity.signature))
        identity.chipType = chipModelName(*model);
    return identity;
}

ArduinoProgramResult programOverArduino(ArduinoIsp& isp, std::span<const std::uint8_t> image,
                                        const ArduinoIsp::Progress& writing, const ArduinoIsp::Progress& verifying)
{
    ArduinoProgramResult result;
    // An image larger than the chip is refused with NotReady before the port is touched. An image
    // of exactly the chip size is accepted.
    if (image.size() > chipSize(isp)) {
        result.status = ArduinoIspStatus::NotReady; // the station checks the fit before
        return result;
    }
    result.status = beginArduinoJob(isp);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.eraseChip();
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.writeCode(0, image, writing);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.readCode(0, image.size(), result.readBack, verifying);
    if (result.status != ArduinoIspStatus::Ok)
        return result;
    result.status = endArduinoJob(isp);
    // Only the image's length is compared, which is the length readCode read back. The first
    // differing index is kept, e.g. a difference at 10H gives mismatch 16.
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (result.readBack[i] != image[i]) {
            result.mismatch = std::uint32_t(i);
            break;
        }
    }
    // An empty image has nothing to compare, so it counts as verified.
    result.verified = !result.mismatch;
    return result;
}

ArduinoIspStatus readOverArduino(ArduinoIsp& isp, std::vector<std::uint8_t>& memory,
                                 const ArduinoIsp::Progress& progress)
{
    // memory starts empty on every call, whatever the caller passed in.
    memory.clear();
    auto status = beginArduinoJob(isp);
    if (status == ArduinoIspStatus::Ok)
        status = isp.readCode(0, chipSize(isp), memory, progress);
    if (status != ArduinoIspStatus::Ok)
        return status;
    return endArduinoJob(isp);
}

ArduinoBlankResult blankCheckOverArduino(ArduinoIsp& isp, const ArduinoIsp::Progress& progress)
{
    ArduinoBlankResult result;
    result.status = beginArduinoJob(isp);
    if (result.status == ArduinoIspStatus::Ok)
        result.status = isp.findProgrammed(0, chipSize(isp), result.firstProgrammed, progress);
    if (result.status != ArduinoIspStatus::Ok)
        return result;
    result.status = endArduinoJob(isp);
    // blank is true only when findProgrammed reported no address.
    result.blank = !result.firstProgrammed;
    return result;
}

} // namespace vesk
