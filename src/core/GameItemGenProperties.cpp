/*
 * Scans the rows in list order for a matching kind and passes over empty entries.
 */
#include "core/GameItemGenProperties.h"

namespace sy {

std::shared_ptr<GameItemGenProperties> FindItemRow(const ItemUpgradeList& rows,
                                                   PickupGameTyps kind) {
    for (const auto& row : rows)
        if (row && row->itemType == kind) return row;
    return nullptr;
}

}  // namespace sy
