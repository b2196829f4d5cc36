#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;

// A purchase spot. Only what the avatar's zones use of it so far.
class LockerItems : public Component {
  public:
    // Payment progress, or the advertisement timer on ad-locked spots; optional.
    Ref<Image> imageLockerFill;
    // Unlocked by a rewarded advertisement instead of money.
    bool isAdLocked = false;

    // The avatar left: the advertisement timer starts again from empty.
    void ResetLockerTimerAd();

  private:
    float currentTimeForAdWatch = 0.0f;  // seconds stood on the spot
};

}  // namespace sy
