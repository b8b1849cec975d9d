#pragma once
#include "workspace/frame_window.h"

#include <memory>

// The station's long-lived windows in their fixed order: the frame window, then
// the build result, progress, memory table, services, chip type, lock bit,
// folder, driver installation, about and communication failure windows as the
// frame's children, wired to it. They go with the frame; the caller shows it.
std::unique_ptr<FrameWindow> createStationWindows();
