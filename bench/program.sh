#!/usr/bin/env bash
# Modelled cost of erasing, writing and verifying a full AT89S52 (8192 bytes, page
# writes and page reads, one row per tick) with veskatra-cli on the simulated cable at
# 1 us per port access (goal: at most 4.5 s; the chip's own floor is 3.82 s), the
# wall time per row of a download through the frame, and the download through the
# real program's window (below), on a private display with a window manager.
set -euo pipefail
build=${1:-build}
root=$(mktemp -d)
source "$(dirname "$0")/private_desktop.sh"
trap 'stop_private_desktop; rm -rf "$root"' EXIT
start_private_desktop "$root"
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
VESKATRA_ROOT=$root "$build/bin/download_gui_bench" 2>/dev/null

# The real program as the user runs it, on a private display with a window
# manager: an editor window holding the same 8 KB as a source (and once more
# padded to 50,000 lines), Compile, "Program ke MCU". Prints the download's wall
# time next to its modelled time (goal: within 10 %).
for lines in 0 50000; do
  awk -v lines="$lines" 'BEGIN {
    srand(51); printf "        ORG 0\r\n";
    for (a = 0; a < 8192; a += 16) {
      line = "        DB ";
      for (i = 0; i < 16; i++) line = line sprintf("%s0%02XH", i ? "," : "", int(rand() * 256));
      printf "%s\r\n", line
    }
    for (n = 514; n < lines; n++) printf "; line %d\r\n", n;
    printf "        END\r\n"
  }' > "$root/full$lines.v51"
done
export VESKATRA_PORT=sim VESKATRA_ROOT="$root/station" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config"
export XDG_RUNTIME_DIR="$root/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for lines in 0 50000; do
  label="8 KB source"; [ "$lines" -gt 0 ] && label="8 KB source in $lines lines"
  result=$(VESKATRA_BENCH_PROGRAM="$root/full$lines.v51" \
    timeout 300 "$build/bin/veskatra" 2>/dev/null | sed -n 's/^download //p')
  [ -n "$result" ] || { echo "window download ($label): failed"; continue; }
  wall=${result#wall_ms=}; wall=${wall%% *}
  modelled=${result#*modelled_ms=}; modelled=${modelled%% *}
  awk -v w="$wall" -v m="$modelled" -v label="$label" 'BEGIN {
    printf "window download, %s: wall %.2f s, modelled %.2f s (%.0f %% of modelled), %.0f bytes/s\n",
           label, w / 1000, m / 1000, 100 * w / m, 8192 / (w / 1000) }'
done
