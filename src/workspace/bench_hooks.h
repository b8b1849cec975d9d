#pragma once

class FrameWindow;

namespace vesk {

// Settings the benchmarks start the program with (unset in normal use):
// VESKATRA_BENCH_EDITORS=N opens N new editor windows at start, each holding
// the file VESKATRA_BENCH_SOURCE names when it is set;
// VESKATRA_BENCH_QUIT_WHEN_SHOWN=1 prints "shown <ms since the epoch>" once the
// main window has been shown and painted, then ends the program;
// VESKATRA_BENCH_PROGRAM=FILE opens FILE in an editor window, presses Compile
// and "Program ke MCU" as the user does, and once the download has ended prints
// "download wall_ms=W modelled_ms=M caption=TEXT", then ends the program.
void applyBenchHooks(FrameWindow& frame);

} // namespace vesk
