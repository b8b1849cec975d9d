// Modelled times of the Arduino-as-ISP client against the simulated board (ArduinoISP at
// 19200 baud, 16 ms USB bridge latency, AT89S52), through the pseudo-terminal. Figures only.
#include "chipsim/model_time_serial.h"
#include "link/arduino_isp.h"
#include "link/arduino_isp_jobs.h"
#include "platform/qt_serial_channel.h"

#include <QCoreApplication>

#include <cstdio>
#include <random>

namespace {

using namespace vesk;

struct Run {
    double seconds = 0;
    double afterResetSeconds = 0;
    ArduinoIspStatus status = ArduinoIspStatus::Ok;
};

std::vector<std::uint8_t> randomImage(std::size_t size)
{
    std::mt19937 random(51);
    std::vector<std::uint8_t> image(size);
    for (auto& byte : image)
        byte = std::uint8_t(random());
    return image;
}

template <typename Job>
Run measure(int latencyMs, std::size_t windowBytes, const Job& job, int baud = 19200)
{
    ArduinoIspBoardSettings board;
    board.latencyMs = latencyMs;
    board.baud = baud;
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
    settings.windowBytes = windowBytes;
    settings.baud = baud;
    ArduinoIsp isp(channel, clock, settings);
    Run run;
    run.status = job(isp);
    run.seconds = double(clock.nowUs()) / 1e6;
    run.afterResetSeconds = run.seconds - settings.resetWaitMs / 1000.0;
    return run;
}

void print(const char* what, const Run& run, const char* goal)
{
    if (run.status != ArduinoIspStatus::Ok) {
        std::printf("%s: failed (%s)\n", what, std::string(arduinoIspStatusName(run.status)).c_str());
        return;
    }
    std::printf("%s modelled time: %.3f s (%.3f s after the 2 s auto-reset)%s\n", what, run.seconds,
                run.afterResetSeconds, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto full = randomImage(8192);
    const std::vector<std::uint8_t> small(full.begin(), full.begin() + 1024);
    auto program = [](const std::vector<std::uint8_t>& image) {
        return [&image](ArduinoIsp& isp) {
            const auto result = programOverArduino(isp, image);
            return result.status == ArduinoIspStatus::Ok && !result.verified ? ArduinoIspStatus::OutOfSync
                                                                              : result.status;
        };
    };
    print("arduino identify AT89S52", measure(16, 63, [](ArduinoIsp& isp) { return identifyOverArduino(isp).status; }),
          "; goal <= 2.5 s");
    print("arduino program+verify 1 KB", measure(16, 63, program(small)), "; goal <= 5 s");
    print("arduino program+verify 8 KB", measure(16, 63, program(full)),
          "; goal <= 38 s, line bound 36.7 s");
    print("arduino program+verify 8 KB at 1 ms latency", measure(1, 63, program(full)), "");
    print("arduino program+verify 1 KB at 115200 baud", measure(16, 63, program(small), 115200),
          "; the sketch built with BAUDRATE 115200");
    print("arduino program+verify 8 KB one command at a time", measure(16, 6, program(full)),
          "; no pipelining, for comparison");
    return 0;
}
