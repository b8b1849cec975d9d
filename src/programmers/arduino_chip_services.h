#pragma once
#include "link/arduino_isp_jobs.h"
#include "link/service_views.h"

namespace vesk {

// The chip services a user starts by hand, through an Arduino as ISP, showing what the
// cable's services show (progress dialog, memory table). Each opens the port, does its
// work and closes the port again; on a failure the status names the client's text.

// Opens a job and reads which chip answers: the signature and the chip it names (the
// settings' chip when it names none).
ArduinoIspStatus beginWithSignature(ArduinoIsp& isp, std::array<std::uint8_t, 3>& signature, ChipModel& model);

ArduinoIspStatus eraseOverArduino(ArduinoIsp& isp);

// The whole code memory into the table, 16 bytes a row.
ArduinoIspStatus readMemoryOverArduino(ArduinoIsp& isp, ProgressView& progress, MemoryTableView& table);

struct ArduinoBlankCheck {
    ArduinoIspStatus status = ArduinoIspStatus::Ok;
    bool blank = false;
    int address = 0; // the first byte that is not FF, or the chip's last address
};
ArduinoBlankCheck blankCheckWithProgress(ArduinoIsp& isp, ProgressView& progress);

// Follows a bulk operation on the progress bar: position base + bytes done, painted when
// the shown percentage changes (a repaint per byte would cost more than the byte).
ArduinoIsp::Progress progressBar(ProgressView& view, int base, int total);

} // namespace vesk
