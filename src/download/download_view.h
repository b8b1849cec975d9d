#pragma once
#include "link/service_views.h"

#include <string>

namespace vesk {

// The progress dialog as the download drives it: the memory walks' fields plus the
// caption's text colour, the step list and the button caption.
class DownloadView : public ProgressView {
public:
    enum class Tone { Blue, Red };
    virtual void setCaptionTone(Tone) {}
    virtual void addStep(const std::string&) {}
    virtual void setButtonCaption(const std::string&) {}
};

} // namespace vesk
