#!/usr/bin/env bash
# Editor figures: a 50,000-line source opened and coloured in an editor window,
# and the repaint after a keystroke on its line 50,000 (best of many), on a private
# display with a window manager.
# Usage: bench/editor.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
scratch=$(mktemp -d)
source "$(dirname "$0")/private_desktop.sh"
trap 'stop_private_desktop; rm -rf "$scratch"' EXIT
start_private_desktop "$scratch"
export VESKATRA_ROOT="$scratch/root" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/run" VESKATRA_PORT=sim
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$build/bin/editor_bench" "$scratch" 2>/dev/null
