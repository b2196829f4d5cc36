/*
 * Looks up the current world's store on each call, adding a PrefsSystem over MemoryPrefs when
 * there is none.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/MemoryPrefs.h"

namespace sy {

PrefsStore& PlayerPrefs::Store() {
    World& world = World::Current();
    if (PrefsSystem* s = world.GetSystem<PrefsSystem>()) return s->store();
    return world.AddSystem<PrefsSystem>(std::make_unique<MemoryPrefs>()).store();
}

}  // namespace sy
