#!/usr/bin/env bash
# Modelled cost of erasing, writing and verifying a full AT89S52 (8192 bytes, page
# writes and page reads, one row per tick) with veskatra-cli on the simulated cable at
# 1 us per port access (goal: at most 4.5 s; the chip's own floor is 3.82 s), and the
# wall time per row of a download
# through the windows, paced by the frame's 1 ms Timer3 (goal: at most 2 ms).
set -euo pipefail
build=${1:-build}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# A full image of varied bytes, 16 a record.
awk 'BEGIN {
  srand(51);
  for (a = 0; a < 8192; a += 16) {
    line = sprintf(":10%04X00", a); sum = 16 + int(a / 256) + a % 256;
    for (i = 0; i < 16; i++) { b = int(rand() * 256); line = line sprintf("%02X", b); sum += b }
    print line sprintf("%02X", (256 - sum % 256) % 256)
  }
  print ":00000001FF"
}' > "$root/full.hex"
stats=$(VESKATRA_ROOT=$root "$build/bin/veskatra-cli" --port sim --stats program "$root/full.hex" | tail -n 1)
accesses=${stats#*port_accesses=}; accesses=${accesses%% *}
us=${stats#*modelled_us=}
echo "program AT89S52 8 KB port accesses: $accesses"
echo "program AT89S52 8 KB modelled time: $(awk -v us="$us" 'BEGIN { printf "%.3f", us / 1e6 }') s"
VESKATRA_ROOT=$root QT_QPA_PLATFORM=offscreen "$build/bin/download_gui_bench" 2>/dev/null
