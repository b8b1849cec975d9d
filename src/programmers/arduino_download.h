#pragma once
#include "download/download_view.h"
#include "download/image_table.h"
#include "link/arduino_isp.h"

#include <string>

namespace vesk {

struct ArduinoDownloadResult {
    bool succeeded = false;
    // Why it failed, beside "Proses Pengisian Gagal !." (empty when a byte did not verify:
    // the dialog's labels show that byte).
    std::string problem;
};

// "Program ke MCU" through an Arduino as ISP: erases the chip, writes the image table
// (one row per byte) and reads it all back into the rows, showing the captions, steps
// and labels of the cable's download in the progress dialog, which the caller has shown.
// The whole run happens in this call; it ends with the dialog's button reading "Selesai".
ArduinoDownloadResult downloadOverArduino(ArduinoIsp& isp, ImageTable& table, DownloadView& view);

} // namespace vesk
