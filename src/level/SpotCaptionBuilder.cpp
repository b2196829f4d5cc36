/*
 * Decides what a purchasable spot is called and which sprite stands for it, then draws both over
 * the pad. CaptionOf picks the pair from the spot's type, and AddSpotCaption stores it in a
 * SpotCaption component and builds the icon disc and name plate from the same values.
 */
#include <cctype>
#include <string>

#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/SpotCaption.h"

namespace sy {
namespace {

std::string KindName(PickupGameTyps kind) {
    switch (kind) {
        case PickupGameTyps::burgers:
            return "Burger";
        case PickupGameTyps::coke:
            return "Cola";
        case PickupGameTyps::fries:
            return "Fries";
        case PickupGameTyps::money:
            return "Cash";
        // Kinds without wording of their own use NameOf with its first letter raised.
        default:
            break;
    }
    std::string name(NameOf(kind));
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace

// The item kind shows only in station and helper titles: a worker spot for coke reads "Cola
// helper" with the "worker" sprite, while a food generator for coke reads "Cola station" with the
// kind's own sprite.
SpotCaptionText CaptionOf(const SpotData& data) {
    std::string kind = KindName(data.kind);
    std::string kindSprite(NameOf(data.kind));
    switch (data.type) {
        case LockerType::food_generator:
            return {kind + " station", kindSprite};
        case LockerType::worker:
            return {kind + " helper", "worker"};
        case LockerType::moneyGenerator:
            return {"Cash machine", "money"};
        case LockerType::Que:
            return {"New counter", "counter"};
        case LockerType::Manager:
            return {"Manager", "person"};
        case LockerType::yardCustomization:
            return {"Yard decoration", "star"};
        case LockerType::Upgrader:
            return {"Upgrades", "upgrade"};
    }
    return {"", ""};
}

void AddSpotCaption(GameObject& spot, GameObject& canvas, const SpotData& data) {
    SpotCaptionText caption = CaptionOf(data);
    auto& c = spot.AddComponent<SpotCaption>();
    c.title = caption.title;
    c.sprite = caption.sprite;
    // Over the pad: what the spot builds, as an icon on a light disc and as a name.
    GameObject& disc = Widget(canvas, "WhatIcon", {0.5f, 0.5f}, {0, 120}, {112, 112});
    AddImage(disc, Rgb(kSpotPlate, 0.96f), "circle");
    AddImage(Widget(disc, "Icon", {0.5f, 0.5f}, {0, 0}, {86, 86}), glm::vec4(1.0f), caption.sprite);
    GameObject& plate = Widget(canvas, "WhatName", {0.5f, 0.5f}, {0, -78}, {330, 60});
    AddImage(plate, Rgb(kSpotPlate, 0.96f), "pill");
    AddText(Widget(plate, "Label", {0.5f, 0.5f}, {0, 0}, {320, 54}), caption.title, 36,
            Rgb(kSpotInk));
}

}  // namespace sy
