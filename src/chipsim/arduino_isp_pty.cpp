/*
 * Runs an ArduinoIspBoard behind a pseudo-terminal, turning the host's activity on the slave tty
 * into timed board events. start() makes a raw master whose hang-up state tracks whether a host
 * has the slave open. takeInput() samples that state to report openings and closings to the board
 * and passes it the bytes read at the caller's time. deliver() writes the bytes the board has made
 * due, keeping any the master will not accept yet. nextEventUs() tells the caller when deliver()
 * next has work, and start() must succeed before any of these do anything.
 */
#include "arduino_isp_pty.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace vesk {
namespace {

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Any other rate yields B0, which start() then sets as the line speed and speedMatches() compares
// against.
speed_t speedConstant(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 500000: return B500000;
    case 1000000: return B1000000;
    default: return B0;
    }
}

} // namespace

ArduinoIspPty::ArduinoIspPty(const ArduinoIspBoardSettings& settings)
    : board_(settings)
{
}

ArduinoIspPty::~ArduinoIspPty()
{
    if (master_ >= 0)
        ::close(master_);
}

bool ArduinoIspPty::start(std::string* error)
{
    // Closing the master and setting it to -1 leaves the object as if start() never ran, so the
    // destructor and later calls see no pty.
    auto fail = [&](const char* what) {
        if (error)
            *error = systemError(what);
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return fail("posix_openpt");
    if (::grantpt(master_) != 0)
        return fail("grantpt");
    if (::unlockpt(master_) != 0)
        return fail("unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        return fail("ptsname");
    path_ = name;
    // A raw line, as a USB serial port is: no echo, no line editing, no output processing.
    termios attributes{};
    // If the attributes cannot be read, the pty keeps its defaults and start() still succeeds.
    if (::tcgetattr(master_, &attributes) == 0) {
        ::cfmakeraw(&attributes);
        ::cfsetspeed(&attributes, speedConstant(board_.settings().baud));
        ::tcsetattr(master_, TCSANOW, &attributes);
    }
    // Open and close the slave once: from then on the master reports a hang-up exactly while
    // nobody has the port open.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0)
        return fail("open slave");
    ::close(slave);
    return true;
}

bool ArduinoIspPty::speedMatches() const
{
    termios attributes{};
    // With no pty or unreadable attributes the speed counts as matching, so bytes are not dropped
    // for it.
    if (master_ < 0 || ::tcgetattr(master_, &attributes) != 0)
        return true;
    // Only the output speed is compared; a host that sets another speed on the slave makes the
    // board lose bytes both ways.
    return ::cfgetospeed(&attributes) == speedConstant(board_.settings().baud);
}

void ArduinoIspPty::takeInput(std::int64_t nowUs)
{
    if (master_ < 0)
        return;
    // A zero timeout only samples the state: POLLHUP means no process has the slave open.
    pollfd poller{master_, POLLIN, 0};
    ::poll(&poller, 1, 0);
    const bool connected = !(poller.revents & POLLHUP);
    if (connected && !connected_) {
        connected_ = true;
        // Replies still queued for an earlier session are not written to the new one.
        unwritten_.clear();
        board_.portOpened(nowUs);
    }
    std::uint8_t buffer[4096];
    // The master is non-blocking, so the loop ends on EAGAIN (-1) once everything written so far
    // is read.
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count <= 0)
            break;
        fromHost_ += std::uint64_t(count);
        // Bytes read while no host is connected are counted but never reach the board.
        if (connected_)
            board_.receive({buffer, std::size_t(count)}, nowUs, speedMatches());
    }
    // The closing is handled after the read, so bytes written just before closing still reach the
    // board first.
    if (!connected && connected_) {
        connected_ = false;
        unwritten_.clear();
        board_.portClosed(nowUs);
    }
}

bool ArduinoIspPty::takeInputUntil(std::uint64_t total, std::int64_t nowUs, int realGuardMs)
{
    for (;;) {
        takeInput(nowUs);
        if (fromHost_ >= total)
            return true;
        if (master_ < 0)
            return false;
        pollfd poller{master_, POLLIN, 0};
        if (::poll(&poller, 1, realGuardMs) <= 0)
            return false;
        // A hang-up with nothing to read means the host closed; one last pass records that before
        // giving up.
        if ((poller.revents & POLLHUP) && !(poller.revents & POLLIN)) {
            takeInput(nowUs);
            return fromHost_ >= total;
        }
    }
}

void ArduinoIspPty::deliver(std::int64_t nowUs)
{
    if (master_ < 0)
        return;
    // Output is taken only up to the hang-up time; anything the board would send later is never
    // written, and the pty closes.
    if (const auto hangUp = board_.hangUpUs(); hangUp && *hangUp <= nowUs) {
        const auto last = board_.takeOutput(*hangUp);
        unwritten_.insert(unwritten_.end(), last.begin(), last.end());
        flushUnwritten();
        unplug();
        return;
    }
    const auto bytes = board_.takeOutput(nowUs);
    // Bytes taken while disconnected or at a mismatched speed are discarded, since takeOutput has
    // already removed them.
    if (connected_ && speedMatches())
        unwritten_.insert(unwritten_.end(), bytes.begin(), bytes.end());
    flushUnwritten();
}

void ArduinoIspPty::flushUnwritten()
{
    std::size_t done = 0;
    while (done < unwritten_.size()) {
        const ssize_t count = ::write(master_, unwritten_.data() + done, unwritten_.size() - done);
        if (count <= 0)
            break; // the host is not reading (EAGAIN) or has gone: keep the rest for later
        done += std::size_t(count);
        toHost_ += std::uint64_t(count);
    }
    // Only the written prefix goes: with 100 queued and 64 accepted before EAGAIN, 36 remain for
    // the next call.
    unwritten_.erase(unwritten_.begin(), unwritten_.begin() + std::ptrdiff_t(done));
}

std::optional<std::int64_t> ArduinoIspPty::nextEventUs() const
{
    if (master_ < 0)
        return std::nullopt;
    std::optional<std::int64_t> next = board_.nextOutputUs();
    if (const auto hangUp = board_.hangUpUs())
        next = next ? std::min(*next, *hangUp) : *hangUp;
    return next;
}

void ArduinoIspPty::unplug()
{
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    unplugged_ = true;
    connected_ = false;
}

} // namespace vesk
