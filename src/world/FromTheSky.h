#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace sy {

// Drops a pile of money from the sky onto a marked place.
class FromTheSky : public Component {
  public:
    static inline FromTheSky* instance = nullptr;

    Template pileOfMoney;  // carries an ItemGenerator set up as a pile of money
    Ref<GameObject> startPos;
    Ref<GameObject> endPos;

    void Awake() override;
    // The new pile, falling; null without a template or markers.
    GameObject* CreateCrate();
};

}  // namespace sy
