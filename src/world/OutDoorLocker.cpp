#include "world/OutDoorLocker.h"

namespace sy {

void OutDoorLocker::Awake() {
    BindSingleton(instance);
    // The restore of yard spots and used piles is completed by the class's own issue.
}

}  // namespace sy
