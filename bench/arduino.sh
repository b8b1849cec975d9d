#!/usr/bin/env bash
# Modelled times of programming through an Arduino running ArduinoISP (the simulated board,
# 19200 baud, 16 ms USB bridge latency, AT89S52), through a pseudo-terminal: identification
# (goal <= 2.5 s), program + verify of 1 KB (goal <= 5 s) and of a full 8 KB random image
# (goal <= 38 s including the 2 s auto-reset; the line alone needs 36.7 s), 1 KB with the sketch
# at 115200 baud, and the same 8 KB
# one command at a time for comparison.
set -euo pipefail
build=${1:-build}
"$build/bin/arduino_isp_bench"
