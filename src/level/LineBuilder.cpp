/*
 * Turns the level data for customer lines and money piles into objects under a restaurant. A line
 * gets a delivery trigger, a row of waiting places and markers for arriving and leaving, and its
 * queue component is given references to them. Lines are returned inactive, so waking them is left
 * to the caller's side. The restaurant must already stand at its final position, because the
 * markers are placed in world space from it.
 */
#include <algorithm>

#include "core/LevelInfo.h"
#include "customers/CustomerTemplates.h"
#include "customers/QueManager.h"
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "production/MoneyCollector.h"
#include "production/MoneyTemplates.h"

namespace sy {
namespace {

GameObject& Marker(GameObject& parent, const std::string& name, glm::vec3 worldPoint) {
    GameObject& m = parent.CreateChild(name);
    m.transform().setPosition(worldPoint);
    return m;
}

// Bar and canvas are handed to the queue through its fields, which is how it can reach the sign
// later.
void AddEmptyLineSign(GameObject& line, QueManager& que) {
    GameObject& sign = WorldCanvas(line, "EmptySign", {0.0f, 2.4f, 0.0f});
    que.queImageFillProgress = AddFillBar(sign, {120, 18}, Rgb(0x29b6f6));
    AddText(Widget(sign, "Label", {0.5f, 0.5f}, {0, 34}, {200, 40}), "Next customer", 24);
    que.queCanvas = sign;
}

}  // namespace

QueManager& BuildLine(GameObject& restaurant, const LineData& data, int levelID) {
    GameObject& o = restaurant.CreateChild("Line_" + data.id);
    o.SetActive(false);
    o.setTag("Deliver");
    o.transform().setLocalPosition(data.counter);
    auto& zone = o.AddComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize(data.deliverZoneSize);
    // Zone centre and counter are both relative to the restaurant, so their difference is relative
    // to the line. Half the height is added to lift the base to that point: a zone 2 high is
    // raised by 1.01.
    zone.setCenter(data.deliverZoneCenter - data.counter +
                   glm::vec3(0.0f, data.deliverZoneSize.y * 0.5f + 0.01f, 0.0f));
    auto& que = o.AddComponent<QueManager>();
    for (int i = 0; i < data.places; ++i) {
        GameObject& place = o.CreateChild("Place" + std::to_string(i));
        // Place 0 is at the counter itself; with a spacing of 1.5 the next ones are 1.5 and 3
        // away. The point looked at lies 10 beyond the counter, so place 0 has a direction to face
        // as well.
        place.transform().setLocalPosition(data.towards * (data.spacing * float(i)));
        // Customers face the counter.
        place.transform().LookAt(o.transform().position() - data.towards * 10.0f);
        que.quePositions.emplace_back(place);
    }
    glm::vec3 origin = restaurant.transform().position();
    // Markers take world points while the data counts from the restaurant, hence the added origin.
    que.inistentiationPoint = Marker(o, "Spawn", origin + data.spawn);
    que.completedOrderPosition = Marker(o, "Exit", origin + data.exit);
    que.botPosition = Marker(o, "BotPosition", origin + data.botPosition);
    que.characterPrefab = CustomerTemplate();
    que.queTimer = data.queTimer;
    que.maxCustomersInQue = data.places;
    que.minimumOrder = data.minimumOrder;
    que.maximumOrder = data.maximumOrder;
    que.isPremiumLane = data.premiumLane;
    que.levelID = levelID;
    AddEmptyLineSign(o, que);
    return que;
}

MoneyCollector& BuildMoneySpot(GameObject& restaurant, const MoneySpotData& data) {
    GameObject& o = restaurant.CreateChild("MoneySpot");
    o.setTag("moneyCollector");
    o.transform().setLocalPosition(data.position);
    auto& spot = o.AddComponent<MoneyCollector>();
    spot.moneyItemPrefab = MoneyItemCollectorTemplate();
    spot.numberInColum = data.columns;
    spot.numberInRow = data.rows;
    spot.maxMoneyHolding = data.maxMoneyHolding;
    spot.distanceBetweenInRows = data.layerHeight;
    // A layer is rows / columns columns along x, each of `columns` bundles along z.
    int columnsALayer = std::max(1, data.rows / data.columns);
    // With 12 rows and 4 columns a layer is 3 columns wide along x. data.columns must not be zero,
    // since rows is divided by it.
    glm::vec3 extent(float(columnsALayer) * spot.distancebetweenEachColumn, 2.0f,
                     float(data.columns) * spot.distanceBetweenItemsInOneColumn);
    auto& zone = o.AddComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize(extent + glm::vec3(1.2f, 0.0f, 1.2f));
    // The first bundle is centred on the spot's origin, so columns at 0, d and 2d have their
    // middle at 1.5d - 0.5d = d. The 1.2 added to the size leaves a margin of 0.6 on either side.
    zone.setCenter({extent.x * 0.5f - spot.distancebetweenEachColumn * 0.5f, 1.01f,
                    extent.z * 0.5f - spot.distanceBetweenItemsInOneColumn * 0.5f});
    // The pad under the bundles is a sibling, so that the spot's children stay its bundles.
    GameObject& pad = restaurant.CreateChild("MoneySpotPad");
    pad.transform().setLocalPosition(data.position +
                                     glm::vec3(zone.center().x, 0.0f, zone.center().z));
    AddShape(pad, "Pad", MeshShape::Quad, {0, 0.015f, 0}, {zone.size().x, 1.0f, zone.size().z},
             Rgb(0x66bb6a, 0.55f));
    return spot;
}

void RegisterLevelTemplates(World& world) {
    RegisterCustomerTemplates(world);
    RegisterMoneyTemplates(world);
    world.resources().Register(Template("Money", [](GameObject& root) {
        AddShape(root, "Coin", MeshShape::Cylinder, {0, 0, 0}, {0.3f, 0.06f, 0.3f}, Rgb(0xffc107));
    }));
}

}  // namespace sy
