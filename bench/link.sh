#!/usr/bin/env bash
# Modelled cost of reading a full AT89S52 (8192 bytes, page-mode walk) on the
# simulated cable at 1 us per port access. Goal: at most 0.42 s.
set -euo pipefail
build=${1:-build}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
stats=$(VESKATRA_ROOT=$root "$build/bin/veskatra-cli" --port sim --stats read --output "$root/read.hex" | tail -n 1)
accesses=${stats#*port_accesses=}; accesses=${accesses%% *}
us=${stats#*modelled_us=}
echo "read AT89S52 8 KB port accesses: $accesses"
echo "read AT89S52 8 KB modelled time: $(awk -v us="$us" 'BEGIN { printf "%.3f", us / 1e6 }') s"
