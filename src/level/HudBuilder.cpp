/*
 * Lays out the screen overlay: money box, start screen, upgrade menu frame, vehicle timer and
 * vehicle offers. Each part that changes during play is stored in a UIController field, which is
 * how the controller reaches it. The HUD object stays inactive until the other builders called at
 * the end have added their parts too. The caller gets the controller back and can fill the upgrade
 * menu through it.
 */
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace sy {
namespace {

// A vehicle offer: the panel with its free and its advertisement variants.
void Offer(GameObject& hud, const std::string& name, const std::string& title,
           Ref<GameObject>& panel, Ref<GameObject>& free, Ref<GameObject>& ad) {
    // Every offer uses this same spot, so two offers shown together would cover each other.
    GameObject& p = Widget(hud, name, {0.5f, 0.5f}, {0, -300}, {760, 260});
    AddImage(p, Rgb(0x263238, 0.85f), "panel");
    AddText(Widget(p, "Title", {0.5f, 1.0f}, {0, -30}, {700, 70}), title, 48);
    GameObject& f = Widget(p, "Free", {0.5f, 0.0f}, {0, 40}, {360, 100});
    AddImage(f, Rgb(0x2e7d32), "button");
    AddText(Widget(f, "Label", {0.5f, 0.5f}, {0, 0}, {340, 80}), "FREE", 44);
    // The advertisement button has exactly the place and size of the free one, so only one of the
    // two should be active at a time.
    GameObject& a = Widget(p, "Ad", {0.5f, 0.0f}, {0, 40}, {360, 100});
    AddImage(a, Rgb(0x7b1fa2), "ad");
    AddText(Widget(a, "Label", {0.5f, 0.5f}, {30, 0}, {300, 80}), "Watch", 44);
    p.SetActive(false);
    // The three reference parameters are outputs: they are bound to the caller's UIController
    // fields.
    panel = p;
    free = f;
    ad = a;
}

}  // namespace

UIController& BuildHud(World& world) {
    GameObject& hud = world.CreateObject("HUD");
    hud.SetActive(false);
    auto& canvas = hud.AddComponent<Canvas>();
    canvas.renderMode = Canvas::Mode::ScreenOverlay;
    auto& ui = hud.AddComponent<UIController>();

    GameObject& panel = Widget(hud, "MainPanel", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // The HUD's root follows the screen, so that corner widgets sit in the corners of any
    // window shape.
    panel.GetComponent<RectTransform>()->stretch = true;
    ui.commonMainPanel = panel;
    // Anchored to the top left corner, 40 in and 60 down, so it keeps that distance as the
    // stretched panel changes size.
    GameObject& money = Widget(panel, "MoneyBox", {0.0f, 1.0f}, {40, -60}, {330, 100});
    AddImage(money, Rgb(0x000000, 0.72f), "panel");
    GameObject& icon = Widget(money, "MoneyIcon", {0.0f, 0.5f}, {10, 0}, {80, 80});
    AddImage(icon, glm::vec4(1.0f), "coin");
    ui.moneyPositionTrans = icon;
    GameObject& label = Widget(money, "MoneyLabel", {0.0f, 0.5f}, {100, 0}, {220, 80});
    Text& moneyText = AddText(label, "0", 52);
    moneyText.alignment = Text::Align::Left;
    ui.commonGameMoney = moneyText;

    GameObject& start = Widget(hud, "StartScreen", {0.5f, 0.0f}, {0, 260}, {760, 130});
    AddImage(start, Rgb(0x000000, 0.72f), "panel");
    AddText(Widget(start, "Label", {0.5f, 0.5f}, {0, 0}, {740, 110}), "Tap to start", 60);
    ui.mainmenuPanel = start;

    GameObject& upgrades = Widget(hud, "UpgradeMenu", {0.5f, 0.5f}, {0, 0}, {960, 1200});
    GameObject& page = Widget(upgrades, "Panel", {0.5f, 0.5f}, {0, 0}, {960, 1200});
    AddImage(page, Rgb(0x37474f, 0.92f), "panel");
    // Its pages, one per restaurant, come from the level (BuildShop).
    upgrades.SetActive(false);
    ui.upgradeUI = upgrades;

    GameObject& timer = Widget(hud, "TransportTimer", {0.5f, 1.0f}, {0, -200}, {420, 60});
    // The bar is centred 30 to the right, so in the 420 wide holder it covers 70 to 410 and leaves
    // a gap of 10 after the 60 wide icon.
    GameObject& bar = Widget(timer, "Bar", {0.5f, 0.5f}, {30, 0}, {340, 40});
    Image& barImage = AddImage(bar, Rgb(0x29b6f6));
    barImage.fillMethod = Image::FillMethod::Horizontal;
    ui.transporation_Timer = barImage;
    Image& vehicleIcon =
        AddImage(Widget(timer, "Icon", {0.0f, 0.5f}, {0, 0}, {60, 60}), glm::vec4(1.0f), "bike");
    ui.transporation_Icon = vehicleIcon;
    // Ids in a fixed order, with no entry for walking; code that picks one by position depends on
    // that order.
    ui.transportationSprites = {"bike", "hovercarft", "rollers"};
    // A height scale of 0 makes the timer invisible although its object stays active, so it has to
    // be scaled up to appear.
    timer.transform().setLocalScale({1.0f, 0.0f, 1.0f});
    ui.transportation_Holder = timer;

    Offer(hud, "BikeOffer", "Ride a bike", ui.tranportation_GetBike, ui.tranportation_GetBike_Free,
          ui.tranportation_GetBike_Ad);
    Offer(hud, "HoverOffer", "Ride a hovercraft", ui.tranportation_GetHoverboard,
          ui.tranportation_GetHoverboard_Free, ui.tranportation_GetHoverboard_Ad);
    Offer(hud, "RollerOffer", "Put on rollers", ui.tranportation_GetRollers,
          ui.tranportation_GetRollers_Free, ui.tranportation_GetRollers_Ad);
    BuildToast(hud);
    BuildLevelCompletePanel(hud, ui);
    // Comes after the three offers, because it also deals with their buttons and those fields must
    // be filled by then.
    BuildOfferPopups(hud, ui);
    hud.SetActive(true);
    return ui;
}

}  // namespace sy
