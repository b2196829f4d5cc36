/*
 * Builds the popups that offer something to the player: requests accepted by watching an
 * advertisement, upgrade panels for yard stations and the assistant, and the bar for party time.
 * The popups are created hidden under the HUD, and their panels, labels and buttons are stored in
 * the controller, which can then show and fill them. Taps travel back through callbacks that check
 * a reference to the controller first. Vehicle offers are different: their objects must already be
 * in the controller's fields, and here they just receive their buttons.
 */
#include <functional>
#include <string>

#include "core/EnumText.h"
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/UpgradeRow.h"
#include "level/WidgetBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"

namespace sy {
namespace {

constexpr glm::vec2 kPanelSize{820, 520};
constexpr glm::vec4 kPanelColor{0.15f, 0.20f, 0.22f, 0.94f};
constexpr glm::vec2 kButtonSize{340, 110};

// The shared frame of the request popups. The icon is anchored to the top edge and moved up by 60,
// so it sticks out above the panel.
GameObject& Panel(GameObject& hud, const std::string& name, const std::string& icon,
                  const std::string& title, const std::string& line) {
    GameObject& p = Widget(hud, name, {0.5f, 0.5f}, {0, -80}, kPanelSize);
    AddImage(p, kPanelColor, "panel");
    AddImage(Widget(p, "Icon", {0.5f, 1.0f}, {0, 60}, {150, 150}), glm::vec4(1.0f), icon);
    AddText(Widget(p, "Title", {0.5f, 1.0f}, {0, -90}, {780, 80}), title, 56);
    AddText(Widget(p, "Line", {0.5f, 1.0f}, {0, -170}, {780, 60}), line, 36,
            {0.85f, 0.90f, 0.92f, 1.0f});
    p.SetActive(false);
    return p;
}

// The tip the offer pays, shown as money.
Text& TipRow(GameObject& panel) {
    GameObject& row = Widget(panel, "Tip", {0.5f, 0.5f}, {0, 10}, {420, 90});
    AddImage(Widget(row, "Coin", {0.0f, 0.5f}, {20, 0}, {80, 80}), glm::vec4(1.0f), "coin");
    Text& value =
        AddText(Widget(row, "Value", {0.0f, 0.5f}, {120, 0}, {280, 80}), "0", 60, Rgb(0xffd54f));
    // Left aligned so that the number stays next to the coin whatever its length.
    value.alignment = Text::Align::Left;
    return value;
}

// Sizes and anchors the button at the bottom centre of its parent; `at` is counted from there.
// With `advert` set it carries the advertisement icon.
Button& LabelledButton(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec4 color,
                       const std::string& label, bool advert) {
    GameObject& b = Widget(parent, name, {0.5f, 0.0f}, at, kButtonSize);
    AddImage(b, color, "button");
    if (advert)
        AddImage(Widget(b, "AdIcon", {0.0f, 0.5f}, {14, 0}, {76, 76}), glm::vec4(1.0f), "ad")
            .raycastTarget = false;
    // The label moves 36 to the right when there is an icon on the left. Neither of them is a
    // raycast target, so a tap on them reaches the button behind.
    Text& text =
        AddText(Widget(b, "Label", {0.5f, 0.5f}, {advert ? 36.0f : 0.0f, 0}, {300, 80}), label, 44);
    text.raycastTarget = false;
    return b.AddComponent<Button>();
}

// The advertisement alternative of an offer: watching pays out through the button's reward.
UpgradeBtns& AdButton(GameObject& button, ButtonUpgradeType kind, const std::string& placement) {
    // The object must already have a Button, because the listener is attached to it below without
    // a null check. LabelledButton adds one, and WireVehicleOffer does so just before calling.
    auto& offer = button.AddComponent<UpgradeBtns>();
    offer.buttonType = kind;
    offer.adBtnName = placement;
    offer.adBtn = button;
    Ref<UpgradeBtns> ref(offer);
    // The listener holds a Ref and tests it at the tap, so a tap after the component is gone does
    // nothing.
    button.GetComponent<Button>()->AddListener([ref] {
        if (ref) ref->ShowAd();
    });
    return offer;
}

// A request or offer: watch to accept, or turn it down. Its panel, tip label and advertisement
// button go into the controller's fields.
struct RequestLook {
    // These are plain pointers, so the texts must outlive the call that uses them; the callers
    // pass string literals.
    const char* name;
    const char* icon;
    const char* title;
    const char* line;
    ButtonUpgradeType kind;
    const char* placement;
};

// The three Ref parameters are outputs that point into the controller. Their types differ, but
// several requests share each type, so check that the fields belong to the same offer.
void BuildRequest(GameObject& hud, const RequestLook& look, std::function<void()> decline,
                  Ref<GameObject>& panel, Ref<Text>& tip, Ref<UpgradeBtns>& accept) {
    GameObject& p = Panel(hud, look.name, look.icon, look.title, look.line);
    tip = TipRow(p);
    // With centres at -200 and 200 and a width of 340, the two buttons leave 60 between them and
    // 40 to the panel's sides.
    Button& no = LabelledButton(p, "Decline", {-200, 40}, Rgb(0x546e7a), "No thanks", false);
    no.AddListener(std::move(decline));
    Button& yes = LabelledButton(p, "Accept", {200, 40}, Rgb(0x7b1fa2), "Watch", true);
    accept = AdButton(yes.gameObject(), look.kind, look.placement);
    panel = p;
}

void BuildPartyBar(GameObject& hud, UIController& ui) {
    GameObject& holder = Widget(hud, "PartyTimer", {0.5f, 1.0f}, {0, -280}, {460, 70});
    AddImage(Widget(holder, "Icon", {0.0f, 0.5f}, {0, 0}, {70, 70}), glm::vec4(1.0f), "star");
    GameObject& back = Widget(holder, "Back", {0.0f, 0.5f}, {85, 0}, {370, 40});
    AddImage(back, Rgb(0x000000, 0.45f), "bar");
    Image& fill =
        AddImage(Widget(back, "Fill", {0.5f, 0.5f}, {0, 0}, {370, 40}), Rgb(0xec407a), "bar");
    // Horizontal filling lets the bar shrink by its fill amount, with its size unchanged.
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Squashed to zero height instead of being deactivated: the bar cannot be seen until its
    // vertical scale is raised.
    holder.transform().setLocalScale({1.0f, 0.0f, 1.0f});
    ui.partyTime_Holder = holder;
    ui.party_Timer = fill;
}

// Free and advertised versions are independent: a null object skips its half, and a null `ad`
// leaves adButton as it was.
void WireVehicleOffer(GameObject* free, GameObject* ad, ButtonUpgradeType kind,
                      const std::string& placement, Ref<UpgradeBtns>& adButton,
                      std::function<void()> takeFree) {
    if (free) free->AddComponent<Button>().AddListener(std::move(takeFree));
    if (ad) {
        // AdButton looks this component up, so it has to be added first.
        ad->AddComponent<Button>();
        adButton = AdButton(*ad, kind, placement);
    }
}

// An offer of shop rows (a yard station's upgrades, the assistant): a titled panel with a close
// button; its rows are shop buttons that every shop refresh updates.
GameObject& RowsPanel(GameObject& hud, const std::string& name, const std::string& icon,
                      const std::string& title, int rows, std::function<void()> close) {
    // The height follows the number of rows at 152 each: one row gives 382, two give 534.
    const float height = 230.0f + float(rows) * 152.0f;
    GameObject& p = Widget(hud, name, {0.5f, 0.5f}, {0, -80}, {940, height});
    AddImage(p, kPanelColor, "panel");
    AddImage(Widget(p, "Icon", {0.5f, 1.0f}, {0, 60}, {150, 150}), glm::vec4(1.0f), icon);
    AddText(Widget(p, "Title", {0.5f, 1.0f}, {0, -90}, {760, 80}), title, 56);
    GameObject& x = Widget(p, "Close", {1.0f, 1.0f}, {-20, -20}, {90, 90});
    AddImage(x, Rgb(0xe53935), "close");
    x.AddComponent<Button>().AddListener(std::move(close));
    // The rows' container is found again by this name in Row, so the two must match. Its height is
    // 212 for one row and 364 for two.
    Widget(p, "Rows", {0.5f, 1.0f}, {0, -150}, {880, height - 170});
    p.SetActive(false);
    return p;
}

// Works on panels made by RowsPanel, since it uses the "Rows" child without a null check. The
// index sets the place in the list, and `rows` in RowsPanel must leave room for it.
UpgradeBtns& Row(GameObject& panel, UIController& ui, int index, const UpgradeRowInfo& info,
                 int restaurant = 0) {
    UpgradeBtns& b = BuildUpgradeRow(*panel.FindChild("Rows"), index, info, restaurant);
    // Joining this list is what makes the row take part in the shop's refresh.
    ui.upgradeUIMenBtns.emplace_back(b);
    return b;
}

// A yard station's panel: its speed and its level, as in the shop.
GameObject& YardPanel(GameObject& hud, UIController& ui, const std::string& name,
                      PickupGameTyps kind, const std::string& title, Ref<UpgradeBtns>& speed,
                      Ref<UpgradeBtns>& level, std::function<void()> close) {
    // The kind's name doubles as the icon name, so a new yard kind needs an icon stored under that
    // name.
    const std::string icon = NameOf(kind);
    GameObject& p = RowsPanel(hud, name, icon, title, 2, std::move(close));
    // Two rows, matching the 2 passed to RowsPanel. Speed and level are outputs of the same type,
    // so swapping them in a call would compile and cross the two buttons.
    speed = Row(p, ui, 0, {ButtonUpgradeType::generatorSpeed, kind, title + " speed", icon});
    level = Row(p, ui, 1, {ButtonUpgradeType::passiveGenLevel, kind, title + " level", icon});
    return p;
}

}  // namespace

void BuildOfferPopups(GameObject& hud, UIController& ui) {
    Ref<UIController> self(ui);
    // Makes a tap handler from a controller method. The handler keeps its own copies of the
    // reference and the method pointer, so it stays usable after this function returns, and it
    // does nothing once the controller is gone.
    auto call = [self](void (UIController::*op)()) {
        return [self, op] {
            if (UIController* u = self.get()) (u->*op)();
        };
    };

    // The argument order is decline action, panel, tip label, accept button; the requests below
    // follow the same pattern.
    BuildRequest(hud,
                 {"VipRequest", "vip", "VIP customer", "Serve them now for a big tip",
                  ButtonUpgradeType::vip, "VIP_Customer"},
                 call(&UIController::DeclineVIPRequest), ui.vip_Request_Panel, ui.tips_Value,
                 ui.vipBtn);
    BuildRequest(hud,
                 {"PartyRequest", "star", "Birthday party!", "Everyone orders a little and tips",
                  ButtonUpgradeType::partyTime, "Party_Time"},
                 call(&UIController::DeclinePartyRequest), ui.partyTime_Request_Panel,
                 ui.partyTimetips_Value, ui.partyTimeAdBtn);
    BuildPartyBar(hud, ui);
    BuildRequest(hud,
                 {"PhoneRequest", "timer", "Phone order", "A big take-away order with a bonus",
                  ButtonUpgradeType::phoneBooth, "Phone_Booth"},
                 call(&UIController::DeclinePhoneBoothRequest), ui.phoneBooth_Request_Panel,
                 ui.tipsPhoneBooth_Valuetxt, ui.phoneBoothTimeAdBtn);
    BuildRequest(hud,
                 {"SuitcaseOffer", "suitcase", "A suitcase of money",
                  "Watch a video and it is yours", ButtonUpgradeType::suitcase, "SuitCase"},
                 call(&UIController::CloseSuiteCasePopup), ui.suitCase, ui.suiteCasetxt,
                 ui.suitCaseBtn);

    GameObject& assistant = RowsPanel(hud, "AssistantOffer", "waiter", "Hire an assistant", 1,
                                      call(&UIController::GetAssistant));
    ui.assistant_Get = assistant;
    ui.assistantBtn =
        Row(assistant, ui, 0,
            {ButtonUpgradeType::assistant, PickupGameTyps::burgers, "Assistant", "waiter"});

    // The level button goes into the field ending in Cap, here and for the two stations below.
    ui.treats_UpgradePanel =
        YardPanel(hud, ui, "TreatsUpgrades", PickupGameTyps::dogFood, "Dog treats",
                  ui.treatBtnSpeed, ui.treatBtnCap, call(&UIController::CloseTreatsUpgrades));
    ui.lemonade_upgradePanel = YardPanel(hud, ui, "LemonadeUpgrades", PickupGameTyps::lemonade,
                                         "Lemonade", ui.lemonadeBtnSpeed, ui.lemonadeBtnCap,
                                         call(&UIController::CloseLemonadeUpgrades));
    ui.wc_upgradePanel =
        YardPanel(hud, ui, "ToiletUpgrades", PickupGameTyps::toilets, "Toilets", ui.wcBtnSpeed,
                  ui.wcBtnCap, call(&UIController::CloseWCUpgrades));

    // The objects are read from the controller at this moment. One that is still empty gets no
    // button, and filling the field later does not make up for it.
    WireVehicleOffer(ui.tranportation_GetBike_Free.get(), ui.tranportation_GetBike_Ad.get(),
                     ButtonUpgradeType::bike, "Bike", ui.GetBike_Ad, [self] {
                         if (self) self->GetBike(true);
                     });
    WireVehicleOffer(ui.tranportation_GetHoverboard_Free.get(),
                     ui.tranportation_GetHoverboard_Ad.get(), ButtonUpgradeType::hover,
                     "Hoverboard", ui.GetHover_Ad, [self] {
                         if (self) self->GetHover(true);
                     });
    WireVehicleOffer(ui.tranportation_GetRollers_Free.get(), ui.tranportation_GetRollers_Ad.get(),
                     ButtonUpgradeType::roller, "Rollers", ui.GetRollers_Ad, [self] {
                         if (self) self->GetRoller(true);
                     });
}

}  // namespace sy
