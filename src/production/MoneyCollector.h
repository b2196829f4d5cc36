#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace sy {

// A restaurant's money spot. Paying customers drop bundles onto it; the bundles are its child
// objects, laid out in a grid by their child index (0 = first): columns of numberInColum along
// local z, numberInRow bundles a layer, layers stacked along local y.
class MoneyCollector : public Component {
  public:
    // Bundle template (carries a MoneyCollectorItem); only CreatMoney uses it.
    Template moneyItemPrefab;
    int maxNumberOfRows = 18;                      // layers CreatMoney fills
    int numberInColum = 3;                         // bundles a column [Limit: >= 1]
    int numberInRow = 18;                          // bundles a layer [Limit: >= 1]
    float distanceBetweenInRows = 0.5f;            // layer height, local y
    float distanceBetweenItemsInOneColumn = 0.5f;  // local z
    float distancebetweenEachColumn = 0.5f;        // local x
    // Payers drop nothing while the spot holds this many bundles.
    int maxMoneyHolding = 300;

    // World position of the grid slot one past the current last bundle. The value does not
    // change the slot.
    glm::vec3 GetUpcomingPositionToDrop(int moneyValue) const;
    // Packs every bundle onto the slot of its own child index, at once.
    void UpdateMoneyPositions();
    // Fills maxNumberOfRows layers with bundles; a tool for building scenes.
    void CreatMoney();

    // Local position of grid slot `index`.
    glm::vec3 GridPosition(int index) const;
    int BundleCount() const;
};

}  // namespace sy
