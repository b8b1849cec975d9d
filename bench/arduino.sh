#!/usr/bin/env bash
# Modelled times of the station's own road through an Arduino running ArduinoISP (the chip
# services and the download over the programmer seam, the simulated board at 19200 baud with
# 16 ms USB bridge latency, AT89S52, through a pseudo-terminal): identification (goal <= 2.5 s),
# program + verify of 1 KB (goal <= 5 s; the line alone needs 6.77 s with the 2 s auto-reset)
# and of a full 8 KB random image (goal <= 38 s including the auto-reset; the line alone needs
# 36.7 s), the same at 1 ms latency, 1 KB with the sketch at 115200 baud, and 8 KB one command
# at a time for comparison.
set -euo pipefail
build=${1:-build}
"$build/bin/arduino_isp_bench"
