/*
 * Holds a label's string, size and alignment as plain data, without layout or drawing.
 */
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace sy {

class Text : public Graphic {
  public:
    enum class Align { Left, Center, Right };
    std::string text;  // UTF-8
    float fontSize = 36.0f;
    Align alignment = Align::Center;
};

}  // namespace sy
