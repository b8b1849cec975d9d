#!/usr/bin/env bash
# Modelled cost of reading and of blank-checking a full erased AT89S52 (8192 bytes,
# page reads) on the simulated cable at 1 us per port access. Goal: at most 0.25 s each.
set -euo pipefail
build=${1:-build}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
figure() { # name, stats line, microseconds to leave out
  local accesses=${2#*port_accesses=}; accesses=${accesses%% *}
  local us=${2#*modelled_us=}
  echo "$1 AT89S52 8 KB port accesses: $accesses"
  echo "$1 AT89S52 8 KB modelled time: $(awk -v us="$us" -v pause="$3" 'BEGIN { printf "%.3f", (us - pause) / 1e6 }') s"
}
cli() { VESKATRA_ROOT=$root "$build/bin/veskatra-cli" --port sim --stats "$@" | tail -n 1; }
figure read "$(cli read --output "$root/read.hex")" 0
# The blank check shows its result for 3 s once the walk is done: that pause is left out.
figure "blank check" "$(cli blank)" 3000000
