#pragma once

class FrameWindow;

namespace vesk {

// Settings the benchmarks start the program with (unset in normal use):
// VESKATRA_BENCH_EDITORS=N opens N new editor windows at start, each holding
// the file VESKATRA_BENCH_SOURCE names when it is set;
// VESKATRA_BENCH_QUIT_WHEN_SHOWN=1 prints "shown <ms since the epoch>" once the
// main window has been shown and painted, then ends the program.
void applyBenchHooks(FrameWindow& frame);

} // namespace vesk
