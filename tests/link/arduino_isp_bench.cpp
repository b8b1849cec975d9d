// Modelled times of the station's own road through an Arduino running ArduinoISP: the
// programmer seam's Arduino entry under the chip services and the download, against the
// simulated board (19200 baud, 16 ms USB bridge latency, AT89S52) through the
// pseudo-terminal. Figures only.
#include "chipsim/model_time_serial.h"
#include "download/download.h"
#include "link/arduino_programmer.h"
#include "link/chip_services.h"
#include "platform/port_backend.h"
#include "platform/qt_serial_channel.h"

#include <QCoreApplication>

#include <cstdio>
#include <random>

namespace {

using namespace vesk;

struct Run {
    double seconds = 0;
    bool ok = false;
};

struct BoardRoad {
    int latencyMs = 16;
    int baud = 19200;
    std::size_t windowBytes = 63;
};

// The image as the loader leaves it: one row per byte, address and data as HEX text.
ImageTable tableOf(std::size_t size)
{
    std::mt19937 random(51);
    ImageTable table;
    table.setRowCount(int(size));
    char text[24];
    for (std::size_t address = 0; address < size; ++address) {
        std::snprintf(text, sizeof text, "%04zX", address);
        table.row(int(address)).address = text;
        std::snprintf(text, sizeof text, "%02X", unsigned(random() & 0xFF));
        table.row(int(address)).data = text;
    }
    return table;
}

template <typename Job>
Run measure(const BoardRoad& road, const Job& job)
{
    ArduinoIspBoardSettings board;
    board.latencyMs = road.latencyMs;
    board.baud = road.baud;
    ModelClock clock;
    ArduinoIspPty pty(board);
    std::string error;
    if (!pty.start(&error)) {
        std::fprintf(stderr, "arduino bench: %s\n", error.c_str());
        std::exit(1);
    }
    QtSerialChannel port;
    ModelTimeSerialChannel channel(port, pty, clock);
    ArduinoIspSettings settings;
    settings.port = pty.portPath();
    settings.windowBytes = road.windowBytes;
    settings.baud = road.baud;
    ArduinoProgrammer programmer(channel, clock, settings);
    Run run;
    try {
        run.ok = job(programmer);
    } catch (const PortError& failure) {
        std::fprintf(stderr, "arduino bench: %s\n", failure.what());
    }
    run.seconds = double(clock.nowUs()) / 1e6;
    return run;
}

bool identify(Programmer& programmer)
{
    return identifyChip(programmer).chipType == "AT89S52";
}

// The download as the station runs it: start (reset, erase), hand-over, the rows.
auto download(std::size_t size)
{
    return [size](Programmer& programmer) {
        DownloadView quiet;
        ImageTable table = tableOf(size);
        Download run(programmer, quiet, table);
        if (!run.start())
            return false;
        run.handOver();
        while (run.ticking())
            run.tick();
        return run.outcome() == Download::Outcome::Succeeded;
    };
}

void print(const char* what, const Run& run, const char* goal)
{
    if (!run.ok) {
        std::printf("%s: failed\n", what);
        return;
    }
    std::printf("%s modelled time: %.3f s (%.3f s after the 2 s auto-reset)%s\n", what, run.seconds,
                run.seconds - 2.0, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BoardRoad uno;
    print("arduino identify AT89S52", measure(uno, identify), "; goal <= 2.5 s");
    print("arduino program+verify 1 KB", measure(uno, download(1024)),
          "; goal <= 5 s; the line needs 6.77 s with the reset");
    print("arduino program+verify 8 KB", measure(uno, download(8192)), "; goal <= 38 s, line bound 36.7 s");
    print("arduino program+verify 8 KB at 1 ms latency", measure({.latencyMs = 1}, download(8192)), "");
    print("arduino program+verify 1 KB at 115200 baud", measure({.baud = 115200}, download(1024)),
          "; the sketch built with BAUDRATE 115200");
    print("arduino program+verify 8 KB one command at a time", measure({.windowBytes = 6}, download(8192)),
          "; no pipelining, for comparison");
    return 0;
}
