// veskatra-arduino-sim: a simulated Arduino Uno with the ArduinoISP sketch and an AT89S51/52
// on its pins, behind a pseudo-terminal, in real time. Prints the tty to open and serves
// until interrupted.
#include "chipsim/arduino_isp_pty.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <poll.h>

namespace {

// Set only by the signal handler and polled by the serve loop; this type is one a handler may
// write.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

constexpr std::string_view Usage =
    "usage: veskatra-arduino-sim [--chip 51|52] [--latency MS] [--baud N] [--fault F] [--memory FILE]\n"
    "  --chip 51|52    the chip on the ISP pins (default 52: AT89S52)\n"
    "  --latency MS    USB bridge latency towards the host, 1..16 ms (default 16)\n"
    "  --baud N        the sketch's speed (default 19200)\n"
    "  --fault F       no-sketch, hangup-after=N, drop-byte=N (the board);\n"
    "                  nochip, miso-low, slow-write, stuck-byte=ADDR, unplug-after=N (the chip)\n"
    "  --memory FILE   keep the chip's code memory in FILE from one run to the next\n";

int usage(std::string_view problem)
{
    std::cerr << "veskatra-arduino-sim: " << problem << "\n" << Usage;
    return 64;
}

// Whole base-10 strings only: "16ms" stops at 'm' and is refused, as are empty text, negatives and
// anything above 10,000,000, which keeps the cast to int in range.
std::optional<int> number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 10'000'000)
        return std::nullopt;
    return int(value);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vesk;
    ArduinoIspBoardSettings settings;
    std::string memoryFile;
    // Every option but --help takes the next argument as its value, so an unknown option given
    // last is reported as missing its value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << Usage;
            return 0;
        }
        if (i + 1 >= argc)
            return usage("missing value after " + std::string(option));
        const char* value = argv[++i];
        if (option == "--chip") {
            const std::string_view chip = value;
            if (chip != "51" && chip != "52")
                return usage("--chip takes 51 or 52");
            settings.chip = chip == "51" ? ChipModel::AT89S51 : ChipModel::AT89S52;
        } else if (option == "--latency") {
            const auto ms = number(value);
            if (!ms || *ms < 1 || *ms > 16)
                return usage("--latency takes 1..16");
            settings.latencyMs = *ms;
        } else if (option == "--baud") {
            const auto baud = number(value);
            if (!baud || *baud < 300)
                return usage("--baud takes a speed such as 19200");
            settings.baud = *baud;
        } else if (option == "--fault") {
            const auto faults = parseArduinoSimFault(value);
            if (!faults)
                return usage("unknown fault " + std::string(value));
            settings.faults = *faults;
        } else if (option == "--memory") {
            memoryFile = value;
        } else {
            return usage("unknown option " + std::string(option));
        }
    }

    ArduinoIspPty pty(settings);
    std::string error;
    // The memory is loaded before the terminal starts, so a host never reaches a chip whose memory
    // is not loaded yet.
    if (!memoryFile.empty() && !pty.board().chip().attachFile(memoryFile, &error)) {
        std::cerr << "veskatra-arduino-sim: " << memoryFile << ": " << error << "\n";
        return 1;
    }
    if (!pty.start(&error)) {
        std::cerr << "veskatra-arduino-sim: " << error << "\n";
        return 1;
    }
    // The handlers are set only after the terminal starts; a signal before then takes its default
    // action and ends the process.
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Only the tty path goes to standard output, flushed at once so a script can read it;
    // everything else goes to standard error.
    std::cout << pty.portPath() << std::endl;
    std::cerr << "Arduino (ArduinoISP, " << settings.baud << " baud, latency " << settings.latencyMs << " ms) with "
              << chipModelName(settings.chip) << " on " << pty.portPath() << "; Ctrl+C ends\n";

    const auto start = std::chrono::steady_clock::now();
    // Microseconds since start, the one time base for input, delivery and the next event.
    auto nowUs = [&] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    bool connected = false;
    while (!stopRequested) {
        const std::int64_t now = nowUs();
        pty.takeInput(now);
        pty.deliver(now);
        // An unplug fault ends serving just as a signal does, and the statistics are still
        // printed.
        if (pty.unplugged()) {
            std::cerr << "board unplugged (fault): the tty hung up\n";
            break;
        }
        if (pty.hostConnected() != connected) {
            connected = pty.hostConnected();
            std::cerr << (connected ? "port opened: the board resets\n" : "port closed\n");
        }
        const auto next = pty.nextEventUs();
        int timeoutMs = 1000;
        if (next)
            timeoutMs = int(std::clamp<std::int64_t>((*next - now + 999) / 1000, 0, 1000));
        if (!connected) {
            // The master reports a hang-up while nobody has the port open: look again shortly.
            ::poll(nullptr, 0, std::min(timeoutMs, 10));
            continue;
        }
        // Writability is asked for only while output waits, otherwise a writable terminal would
        // end every wait at once; the result is unused because each pass re-reads the time and
        // services the terminal.
        pollfd poller{pty.masterFd(), short(POLLIN | (pty.writePending() ? POLLOUT : 0)), 0};
        ::poll(&poller, 1, timeoutMs);
    }
    // Reached on a signal or an unplug, so the counts cover the whole run.
    const auto& stats = pty.board().stats();
    std::cerr << "served " << stats.commands << " commands, " << stats.spiTransactions << " SPI transactions; lost "
              << stats.lostInBootloader << " bytes in the bootloader, " << stats.lostBufferFull
              << " to a full receive buffer\n";
    return 0;
}
