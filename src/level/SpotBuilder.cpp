/*
 * Builds a purchasable spot: a trigger zone, a LockerItems component with the spot's data, and a
 * world-space canvas with pad, progress ring, price and caption. BuildSpot copies the data into
 * LockerItems, then hands it each widget it makes, and AddSpotCaption finishes the canvas. The
 * spot is returned inactive.
 */
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LockerItems.h"

namespace sy {

LockerItems& BuildSpot(GameObject& restaurant, const SpotData& data) {
    GameObject& o = restaurant.CreateChild("Spot_" + data.id);
    // Switched off first, so that every component below is added to an inactive object.
    o.SetActive(false);
    o.setTag("LockedItem");
    o.transform().setLocalPosition(data.position);
    auto& zone = o.AddComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize({1.6f, 1.0f, 1.6f});
    // The box is 1 high, so a centre at 0.51 makes it reach from 0.01 to 1.01, just clear of the
    // ground.
    zone.setCenter({0.0f, 0.51f, 0.0f});
    auto& spot = o.AddComponent<LockerItems>();
    spot.lockerType = data.type;
    spot.isWorker = data.type == LockerType::worker;
    spot.isManager = data.type == LockerType::Manager;
    spot.btnGeneratorType = data.kind;
    // A spot without a price costs 0, the same as one priced at 0.
    spot.requiredMoney = data.price.value_or(0);
    spot.isAdLocked = data.adLocked;
    spot.yardItemName = data.yardItemName;
    spot.yardID = data.yardID;
    spot.happinessComponent = data.happiness;

    GameObject& canvas = WorldCanvas(o, "Canvas", {0.0f, 0.3f, 0.0f});
    spot.lockerCanvas = canvas;
    // The pad belongs to the canvas, so that a bought spot leaves nothing on the floor.
    AddShape(canvas, "Pad", MeshShape::Quad, {0, -0.28f, 0}, {1.6f, 1.0f, 1.6f},
             Rgb(0xffd54f, 0.9f));
    // The canvas is 0.3 up, so the rim lies at 0.01 and the pad at 0.02. The small step keeps the
    // two quads from flickering, and the rim shows 0.1 on each side.
    AddShape(canvas, "Rim", MeshShape::Quad, {0, -0.29f, 0}, {1.8f, 1.0f, 1.8f},
             Rgb(0xf57f17, 0.9f));
    Image& fill =
        AddImage(Widget(canvas, "Fill", {0.5f, 0.5f}, {0, 0}, {96, 96}), Rgb(0x66bb6a, 0.85f));
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillAmount = 0.0f;
    spot.imageLockerFill = fill;
    // The price label's parent is the part that pulses while the wallet covers the price.
    GameObject& price = canvas.CreateChild("Price");
    // Dark on a light plate: white on the yellow pad does not read.
    GameObject& plate = Widget(price, "Plate", {0.5f, 0.5f}, {18, 0}, {190, 62});
    AddImage(plate, Rgb(kSpotPlate, 0.96f), "pill");
    spot.requiredMoneyText =
        AddText(Widget(plate, "Label", {0.5f, 0.5f}, {0, 0}, {180, 56}), "", 46, Rgb(kSpotInk));
    GameObject& moneyIcon = Widget(price, "MoneyIcon", {0.5f, 0.5f}, {-62, 0}, {46, 46});
    AddImage(moneyIcon, glm::vec4(1.0f), "coin");
    spot.moneyIcon = moneyIcon;
    GameObject& adIcon = Widget(price, "AdIcon", {0.5f, 0.5f}, {-62, 0}, {46, 46});
    AddImage(adIcon, glm::vec4(1.0f), "ad");
    // Both icons occupy the same place, so the coin is the one shown at first.
    adIcon.SetActive(false);
    spot.adIcon = adIcon;
    spot.posToJump = o.CreateChild("CoinTarget");
    spot.targetHelper = o.CreateChild("RevealTarget");
    AddSpotCaption(o, canvas, data);
    return spot;
}

}  // namespace sy
