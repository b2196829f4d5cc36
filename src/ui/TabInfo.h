#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;

// One tab button's two images: shown when the tab is not selected, and when it is.
class TabInfo : public Component {
  public:
    Ref<Image> image_Nomral;
    Ref<Image> image_Selected;
};

}  // namespace sy
