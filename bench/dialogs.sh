#!/usr/bin/env bash
# Dialog figures: filling the memory table with a full 8 KB read, banner paints.
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/bin/dialogs_bench" 2>/dev/null
