#pragma once

// The station's windows, created once for the whole run as the program creates
// them, with the station's look applied; the frame stays hidden and the dialogs'
// requests are not wired to it.
void hideStationWindows();
