#include "model_time_serial.h"

#include <algorithm>

namespace vesk {

ModelTimeSerialChannel::ModelTimeSerialChannel(SerialChannel& port, ArduinoIspPty& board, ModelClock& clock,
                                               int realGuardMs)
    : port_(port)
    , board_(board)
    , clock_(clock)
    , realGuardMs_(realGuardMs)
{
}

SerialChannel::OpenResult ModelTimeSerialChannel::open(const std::string& port, int baud)
{
    const OpenResult result = port_.open(port, baud);
    buffer_.clear();
    received_ = 0;
    deliveredBase_ = board_.bytesToHost();
    if (result == OpenResult::Ok)
        board_.takeInput(clock_.nowUs());
    return result;
}

void ModelTimeSerialChannel::close()
{
    const bool wasOpen = port_.isOpen();
    port_.close();
    buffer_.clear();
    if (wasOpen)
        board_.takeInput(clock_.nowUs());
}

bool ModelTimeSerialChannel::write(const std::uint8_t* data, std::size_t size)
{
    const std::uint64_t expected = board_.bytesFromHost() + size;
    if (!port_.write(data, size))
        return false;
    sentLog_.insert(sentLog_.end(), data, data + size);
    if (board_.unplugged())
        return true; // the bytes went nowhere; the port finds out when it next reads
    return board_.takeInputUntil(expected, clock_.nowUs(), realGuardMs_);
}

std::vector<std::uint8_t> ModelTimeSerialChannel::readAvailable()
{
    pullFromPort();
    std::vector<std::uint8_t> bytes(buffer_.begin(), buffer_.end());
    buffer_.clear();
    return bytes;
}

// Takes what the port has without waiting; true when anything came.
bool ModelTimeSerialChannel::pullFromPort()
{
    const auto bytes = port_.readAvailable();
    received_ += bytes.size();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return !bytes.empty();
}

bool ModelTimeSerialChannel::waitForReadyRead(int timeoutMs)
{
    if (!port_.isOpen())
        return false;
    if (!buffer_.empty() || pullFromPort())
        return true;
    const std::int64_t deadline = clock_.nowUs() + std::int64_t(std::max(timeoutMs, 0)) * 1000;
    for (;;) {
        if (board_.bytesToHost() - deliveredBase_ > received_ || board_.unplugged()) {
            // Bytes are on their way through the pty (or it hung up): a real, event-driven wait.
            if (!port_.waitForReadyRead(realGuardMs_)) {
                if (port_.failed() || board_.unplugged())
                    return false;
                // The tty dropped them (it does when the port closes): count them as gone.
                deliveredBase_ = board_.bytesToHost() - received_;
                continue;
            }
            if (pullFromPort())
                return true;
            continue;
        }
        const auto next = board_.nextEventUs();
        if (!next || *next > deadline) {
            advanceTo(deadline);
            return false;
        }
        advanceTo(*next);
        board_.deliver(clock_.nowUs());
    }
}

void ModelTimeSerialChannel::advanceTo(std::int64_t us)
{
    if (us > clock_.nowUs())
        clock_.advanceUs(us - clock_.nowUs());
}

} // namespace vesk
