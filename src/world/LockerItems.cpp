#include "world/LockerItems.h"

#include "platform/ui/Image.h"

namespace sy {

void LockerItems::ResetLockerTimerAd() {
    currentTimeForAdWatch = 0.0f;
    if (Image* fill = imageLockerFill.get()) fill->setFillAmount(0.0f);
}

}  // namespace sy
