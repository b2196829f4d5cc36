#include "production/MoneyCollector.h"

#include "platform/core/World.h"

namespace sy {

glm::vec3 MoneyCollector::GridPosition(int index) const {
    int layer = index / numberInRow;
    float x = distancebetweenEachColumn * float(index / numberInColum) -
              distancebetweenEachColumn * float(numberInRow / numberInColum) * float(layer);
    float y = distanceBetweenInRows * float(layer);
    float z = distanceBetweenItemsInOneColumn * float(index % numberInColum);
    return {x, y, z};
}

int MoneyCollector::BundleCount() const {
    return gameObject().childCount();
}

glm::vec3 MoneyCollector::GetUpcomingPositionToDrop(int) const {
    return transform().TransformPoint(GridPosition(BundleCount()));
}

void MoneyCollector::UpdateMoneyPositions() {
    GameObject& spot = gameObject();
    for (int i = 0; i < spot.childCount(); ++i)
        spot.child(i).transform().setLocalPosition(GridPosition(i));
}

void MoneyCollector::CreatMoney() {
    int total = maxNumberOfRows * numberInRow;
    for (int i = 0; i < total; ++i) {
        GameObject& bundle = world().Instantiate(moneyItemPrefab, &gameObject());
        bundle.transform().setLocalPosition(GridPosition(BundleCount() - 1));
        bundle.SetActive(true);
    }
}

}  // namespace sy
