#pragma once

#include "app/AutopilotTaps.h"

namespace sy {

class GameObject;
class PhoneBooth;
class World;

// How the bot answers VIP, party and phone requests: like a sensible player, it accepts through
// a rewarded advertisement when one is ready and declines otherwise, so that no line and no
// avatar stays held by an open request.
class AutopilotRequests {
  public:
    explicit AutopilotRequests(const AutopilotTaps& taps) : taps_(taps) {}
    // Presses the open request popup's answer; true while a request popup holds the avatar.
    bool Answer();
    // Where a request is worth a walk: a counter whose VIP or birthday customer waits for an
    // answer, or a ringing booth. Only while an advertisement is ready; none otherwise.
    static GameObject* RequestZone(World& world);
    // The booth of a "PopupOpener" object when its accepted order still wants items; null
    // otherwise (a test, not a list: the autopilot asks every frame).
    static PhoneBooth* OrderingBooth(GameObject& opener);

  private:
    const AutopilotTaps& taps_;
    int retryFrames_ = 0;
};

}  // namespace sy
