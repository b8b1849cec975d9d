#!/usr/bin/env bash
# Dialog figures, on a private display with a window manager: filling the memory table
# with a full 8 KB read, banner paints.
set -euo pipefail
build=${1:-build}
scratch=$(mktemp -d)
source "$(dirname "$0")/private_desktop.sh"
trap 'stop_private_desktop; rm -rf "$scratch"' EXIT
start_private_desktop "$scratch"
"$build/bin/dialogs_bench" 2>/dev/null
