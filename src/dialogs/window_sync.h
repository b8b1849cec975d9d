#pragma once

class QWidget;

// The chip services and the download start block the event loop while they
// run, yet the user must see the progress dialog appear, change and go. These
// bring the window system up to date at once, without running timers, socket
// notifiers or user input in between, so no tick or click cuts into the
// running operation.

// Window system requests made so far (shows, hides, moves) take effect.
void flushWindowSystem();

// A shown window is mapped and painted before this returns (bounded wait for
// the window system to expose it).
void paintNow(QWidget* window);
