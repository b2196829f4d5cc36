#include "core/GlobalVariables.h"

#include "platform/core/World.h"

namespace sy {

void GlobalVariables::Awake() {
    if (instance && instance != this) {
        // Disabled at once so that the duplicate never starts or updates before it is gone.
        setEnabled(false);
        world().Destroy(gameObject());
        return;
    }
    BindSingleton(instance);
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace sy
