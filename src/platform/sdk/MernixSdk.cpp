#include "platform/sdk/MernixSdk.h"

#include "platform/log/Log.h"
#include "platform/sdk/Mernix.h"

namespace sy {

void MernixSdk::TrackDesignEvent(const std::string& name, std::optional<float> value) {
    ++designEvents_;
    if (value) {
        Log::Info("design event {} {}", name, *value);
    } else {
        Log::Info("design event {}", name);
    }
}

MernixSdk& Mernix::Instance() {
    World& world = World::Current();
    if (MernixSdk* s = world.GetSystem<MernixSdk>()) return *s;
    return world.AddSystem<MernixSdk>();
}

}  // namespace sy
