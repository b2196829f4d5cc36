/*
 * Asks the prefs store whether all is saved and gives a reason if not; a world without a prefs
 * system counts as having nothing to save.
 */
#include "app/SaveStatus.h"

#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sy {

std::string SaveProblem(World& world) {
    PrefsSystem* prefs = world.GetSystem<PrefsSystem>();
    if (!prefs || prefs->store().AllSaved()) return {};
    std::string problem = prefs->store().SaveProblem();
    // The fallback text keeps unsaved changes from looking like success, which is the empty
    // string.
    return problem.empty() ? "some changes have not reached the store yet" : problem;
}

}  // namespace sy
