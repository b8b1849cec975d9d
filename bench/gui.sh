#!/usr/bin/env bash
# The station's window figures: the time from launch to the shown main window,
# and the idle processor load with ten editor windows open (their 5 ms ticks
# and the frame's own timers running).
# Usage: bench/gui.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
program="$build/bin/veskatra"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen VESKATRA_PORT=sim VESKATRA_ROOT="$scratch/root"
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

# Idle load: processor time used over 10 s once the windows are up.
VESKATRA_BENCH_EDITORS=10 "$program" 2>/dev/null &
pid=$!
sleep 2
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(cpu_ticks)
sleep 10
after=$(cpu_ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "gui idle cpu, 10 editor windows: %.2f %% of one core\n", used / hz / 10 * 100 }'
