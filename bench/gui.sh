#!/usr/bin/env bash
# The station's window figures, on a private display with a window manager: the time
# from launch to the shown main window,
# and the idle processor load with ten editor windows open (their 5 ms ticks
# and the frame's own timers running).
# Usage: bench/gui.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
program="$build/bin/veskatra"
scratch=$(mktemp -d)
source "$(dirname "$0")/private_desktop.sh"
trap 'stop_private_desktop; rm -rf "$scratch"' EXIT
start_private_desktop "$scratch"
export VESKATRA_PORT=sim VESKATRA_ROOT="$scratch/root"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Launch to shown window: the best of five starts (the first warms the caches).
best=
for _ in 1 2 3 4 5; do
  start=$(date +%s%3N)
  shown=$(VESKATRA_BENCH_QUIT_WHEN_SHOWN=1 timeout 20 "$program" 2>/dev/null | sed -n 's/^shown //p')
  [ -n "$shown" ] || { echo "gui launch to shown window: failed"; exit 1; }
  elapsed=$((shown - start))
  if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
done
echo "gui launch to shown window: $best ms"

# Idle load: processor time used over 10 s once the windows are up, first with
# ten empty editor windows, then with ten holding a coloured 2,000-line source.
source="$scratch/idle.V51"
for line in $(seq 1 2000); do printf 'L%d:\tMOV A,#%dH\t; baris %d\r\n' "$line" $((line % 10)) "$line"; done >"$source"
idle_load() { # LABEL, then environment assignments for the program
  local label=$1; shift
  env "$@" VESKATRA_BENCH_EDITORS=10 "$program" 2>/dev/null &
  local pid=$!
  sleep 2
  local before after
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep 10
  after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" -v label="$label" \
    'BEGIN { printf "gui idle cpu, %s: %.2f %% of one core\n", label, used / hz / 10 * 100 }'
}
idle_load "10 editor windows"
idle_load "10 coloured editor windows" VESKATRA_BENCH_SOURCE="$source"
