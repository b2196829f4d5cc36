#include "customers/QueManager.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Image.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"

namespace sy {
namespace {

constexpr unsigned kStationZone = 0xff9800;
constexpr unsigned kCounterZone = 0x1e88e5;
constexpr unsigned kMoneyZone = 0x43a047;
constexpr float kBorder = 0.07f;  // metres

void AddBadge(GameObject& parent, glm::vec3 at, const std::string& sprite) {
    GameObject& badge = WorldCanvas(parent, "Badge", at + glm::vec3(0.0f, 0.1f, 0.0f));
    GameObject& disc = Widget(badge, "Disc", {0.5f, 0.5f}, {0, 0}, {84, 84});
    AddImage(disc, Rgb(0xffffff, 0.92f), "circle");
    AddImage(Widget(disc, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}), glm::vec4(1.0f), sprite);
}

// The zone's floor: a faint fill, a solid border and the zone's icon on a light disc, so that
// zones differ by icon as well as by colour.
void Mark(GameObject& zoneObject, const BoxCollider& zone, unsigned color,
          const std::string& sprite) {
    GameObject& m = zoneObject.CreateChild("ZoneMarking");
    glm::vec3 c{zone.center().x, 0.02f, zone.center().z};
    glm::vec3 s = zone.size();
    AddShape(m, "Fill", MeshShape::Quad, c, {s.x, 1.0f, s.z}, Rgb(color, 0.22f));
    const glm::vec4 edge = Rgb(color, 0.9f);
    AddShape(m, "North", MeshShape::Box, c + glm::vec3(0, 0, s.z * 0.5f), {s.x, 0.02f, kBorder},
             edge);
    AddShape(m, "South", MeshShape::Box, c - glm::vec3(0, 0, s.z * 0.5f), {s.x, 0.02f, kBorder},
             edge);
    AddShape(m, "East", MeshShape::Box, c + glm::vec3(s.x * 0.5f, 0, 0), {kBorder, 0.02f, s.z},
             edge);
    AddShape(m, "West", MeshShape::Box, c - glm::vec3(s.x * 0.5f, 0, 0), {kBorder, 0.02f, s.z},
             edge);
    AddBadge(m, c, sprite);
}

void Visit(GameObject& o) {
    // The money spot's pad is a sibling of the spot (whose children are its bundles); its badge
    // shows once the bundles are taken.
    if (o.name() == "MoneySpotPad") AddBadge(o, glm::vec3(0.0f), "coin");
    if (const BoxCollider* zone = o.GetComponent<BoxCollider>(); zone && zone->isTrigger()) {
        if (const ItemGenerator* station = o.GetComponent<ItemGenerator>()) {
            if (!station->pileOfMoney) {
                bool money = station->moneyGenerator;
                Mark(o, *zone, money ? kMoneyZone : kStationZone,
                     std::string(NameOf(station->genertorType)));
            }
        } else if (o.GetComponent<QueManager>()) {
            Mark(o, *zone, kCounterZone, "counter");
        }
    }
    for (int i = 0; i < o.childCount(); ++i)
        Visit(o.child(i));
}

}  // namespace

void MarkZones(GameObject& restaurants) {
    Visit(restaurants);
}

}  // namespace sy
