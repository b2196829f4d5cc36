#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace sy {

class Image : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    std::string sprite;  // sprite id; the renderer maps ids to looks
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1, used when fillMethod is not None
    void setFillAmount(float f) { fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
};

}  // namespace sy
