/*
 * Waking hands the shared pointer to SurviveReloads, before any Start runs.
 */
#include "core/GlobalVariables.h"

#include "platform/core/World.h"

namespace sy {

void GlobalVariables::Awake() {
    SurviveReloads(instance);
}

}  // namespace sy
