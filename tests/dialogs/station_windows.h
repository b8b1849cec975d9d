#pragma once

// The station's long-lived dialog windows, created once for the whole test run
// in the program's order with the station's look applied, all hidden.
void hideStationWindows();
