/*
 * Builds the upgrade shop under the first child of the HUD's upgrade menu, with one page per
 * restaurant. BuildShop walks the restaurants and BuildPage fills a page with its close button,
 * tab bar and two lists of rows; ChefRows turns station data into RowInfo records, and BuildRow
 * turns a record into widgets. Rows and pages are appended to lists in UIController, while the
 * covers over assistant upgrades are gathered in the returned ShopLocks. Click handlers reach
 * their component through a Ref that they test at each click. Pages are left inactive.
 */
#include <set>
#include <string>

#include "level/LevelBuilders.h"
#include "level/UpgradeRow.h"
#include "level/WidgetBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/TabInfo.h"
#include "ui/TabsController.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"
#include "ui/UpgradeTabsController.h"

namespace sy {
namespace {

using Kind = ButtonUpgradeType;

constexpr float kRowHeight = 140.0f;
constexpr float kRowGap = 12.0f;
constexpr float kRowWidth = 880.0f;

struct RowInfo {
    Kind kind;
    // Rows that belong to no station, such as walking speed, carry burgers here too, so the
    // station means something only together with kind.
    PickupGameTyps station = PickupGameTyps::burgers;
    std::string placement;  // the rewarded placement and the row's name in events
    std::string name;       // what the player reads
    std::string icon;       // sprite id
};

std::string Title(PickupGameTyps kind) {
    std::string name = NameOf(kind);
    // toupper is undefined for negative char values, hence the cast; an empty name has no first
    // character to raise.
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

Button& AddButton(GameObject& widget, glm::vec4 color, const std::string& sprite) {
    AddImage(widget, color, sprite);
    return widget.AddComponent<Button>();
}

// The money button with its coin and price; the price label is the button's own text.
void BuildBuyButton(GameObject& row, UpgradeBtns& b) {
    // Widget uses the anchor as pivot too, so x counts from right edge to right edge: in the 880
    // wide row this button spans 610 to 860. The advertisement button, at -290 and 150 wide, spans
    // 440 to 590, which leaves 20 units between them.
    GameObject& buy = Widget(row, "Buy", {1.0f, 0.5f}, {-20, 0}, {250, 100});
    Button& button = AddButton(buy, Rgb(0x2e7d32), "button");
    AddImage(Widget(buy, "Coin", {0.0f, 0.5f}, {14, 0}, {56, 56}), glm::vec4(1.0f), "coin")
        .raycastTarget = false;
    // Neither the coin nor the price takes raycasts, so a tap on them still reaches the button
    // beneath.
    Text& price = AddText(Widget(buy, "Price", {1.0f, 0.5f}, {-14, 0}, {160, 80}), "0", 44);
    price.alignment = Text::Align::Right;
    price.raycastTarget = false;
    b.mainBtnUI = button;
    b.btnPriceTxt = price;
    // The listener can outlive this call, so it captures a Ref by value and not the reference b; a
    // click whose Ref yields null does nothing.
    Ref<UpgradeBtns> self(b);
    button.AddListener([self] {
        if (UpgradeBtns* btn = self.get()) btn->PurchaseUpgrade();
    });
}

// The greyed cover of an unaffordable row; it leaves the advertisement button uncovered.
void BuildDisabler(GameObject& row, UpgradeBtns& b) {
    GameObject& cover = Widget(row, "Disabler", {0.0f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
    AddImage(cover, Rgb(0x263238, 0.55f), "panel");
    cover.SetActive(false);
    b.btnDisabler = cover;
}

void BuildAdButton(GameObject& row, UpgradeBtns& b) {
    GameObject& ad = Widget(row, "Ad", {1.0f, 0.5f}, {-290, 0}, {150, 100});
    AddButton(ad, Rgb(0x7b1fa2), "button");
    AddImage(Widget(ad, "Icon", {0.0f, 0.5f}, {8, 0}, {56, 56}), glm::vec4(1.0f), "ad")
        .raycastTarget = false;
    AddText(Widget(ad, "Label", {1.0f, 0.5f}, {-8, 0}, {80, 60}), "免费", 34).raycastTarget = false;
    ad.SetActive(false);
    b.adBtn = ad;
    Ref<UpgradeBtns> self(b);
    // AddButton has just put a Button on this object, so the lookup finds one.
    ad.GetComponent<Button>()->AddListener([self] {
        if (UpgradeBtns* btn = self.get()) btn->ShowAd();
    });
}

UpgradeBtns& BuildRow(GameObject& tab, int index, const RowInfo& info, int restaurant) {
    // Rows are 152 units apart (140 high plus a gap of 12): index 0 gives y = -70, index 1 gives
    // -222, index 2 gives -374. Changing either constant moves the rows of both tabs and those
    // made through BuildUpgradeRow.
    const float y = -(kRowHeight * 0.5f + float(index) * (kRowHeight + kRowGap));
    GameObject& row =
        Widget(tab, "Row_" + info.placement, {0.5f, 1.0f}, {0, y}, {kRowWidth, kRowHeight});
    AddImage(row, Rgb(0x455a64), "panel");
    // The component is added before the row's parts because the labels and the three builders
    // below store their widgets in it.
    auto& b = row.AddComponent<UpgradeBtns>();
    b.buttonType = info.kind;
    b.btnGeneratorType = info.station;
    b.restaurentLevel = restaurant;
    b.adBtnName = info.placement;
    AddImage(Widget(row, "Icon", {0.0f, 0.5f}, {20, 0}, {100, 100}), glm::vec4(1.0f), info.icon);
    // The name hangs 14 below the row's top edge and the level stands 14 above its bottom edge.
    // Measured from the top, they take 14 to 74 and 76 to 126, so a taller box for either would
    // overlap the other.
    Text& name = AddText(Widget(row, "Name", {0.0f, 1.0f}, {140, -14}, {420, 60}), info.name, 40);
    name.alignment = Text::Align::Left;
    Text& level = AddText(Widget(row, "Level", {0.0f, 0.0f}, {140, 14}, {300, 50}), "等级 1", 34,
                          Rgb(0xffd54f));
    level.alignment = Text::Align::Left;
    b.btnLevelTxt = level;
    // These calls fix the order of the children: the cover comes after the buy button and before
    // the advertisement button. With siblings drawn in order, it hides the first and stays under
    // the second.
    BuildBuyButton(row, b);
    BuildDisabler(row, b);
    BuildAdButton(row, b);
    return b;
}

// A cover over an assistant upgrade until the restaurant has an assistant.
GameObject& BuildLock(GameObject& row) {
    // Unlike the grey cover, this one stays active, so the row starts out locked. It is made after
    // BuildRow has finished and is therefore the last child, above the advertisement button as
    // well.
    GameObject& lock = Widget(row, "Lock", {0.0f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
    AddImage(lock, Rgb(0x212121, 0.8f), "panel");
    AddImage(Widget(lock, "Icon", {0.0f, 0.5f}, {30, 0}, {80, 80}), glm::vec4(1.0f), "lock");
    AddText(Widget(lock, "Label", {0.5f, 0.5f}, {40, 0}, {700, 60}), "Hire an assistant first", 38);
    return lock;
}

// Two player rows come first, then the station rows in the order of the data. Active stations of
// burgers, burgers and fries give four rows in all: the two for the player and one speed row each
// for burgers and fries.
std::vector<RowInfo> ChefRows(const RestaurantData& data) {
    std::vector<RowInfo> rows{
        {Kind::playerSpeed, PickupGameTyps::burgers, "PlayerSpeed", "Walking speed", "upgrade"},
        {Kind::playerCapacity, PickupGameTyps::burgers, "PlayerCapacity", "Carry more", "upgrade"}};
    // There is one set for each sort of row, so a kind with both active and passive stations gets
    // a speed row and a generator row. A repeated kind fails the insert and adds nothing.
    std::set<PickupGameTyps> speed, passive;
    for (const StationData& s : data.stations) {
        if (s.pileOfMoney) continue;
        const std::string kind = NameOf(s.kind);
        if (s.passive) {
            if (passive.insert(s.kind).second)
                rows.push_back({Kind::passiveGenLevel, s.kind, "PassiveLevel_" + kind,
                                Title(s.kind) + " generator", kind});
        } else if (speed.insert(s.kind).second) {
            rows.push_back({Kind::generatorSpeed, s.kind, "StationSpeed_" + kind,
                            Title(s.kind) + " speed", kind});
        }
    }
    return rows;
}

struct TabButtons {
    Image* chef;
    Image* waiter;
};

TabButtons BuildTabBar(GameObject& page, UpgradeTabsController& tabs) {
    GameObject& bar = Widget(page, "Tabs", {0.5f, 1.0f}, {0, -10}, {880, 110});
    auto& dresser = bar.AddComponent<TabsController>();
    dresser.images = {"waiter", "burgers"};  // rotated: tab 0 (chef) shows "burgers"
    Image* images[2];
    const char* labels[2] = {"Kitchen", "Assistants"};
    for (int i = 0; i < 2; ++i) {
        GameObject& tab = Widget(bar, i == 0 ? "Chef" : "Waiter", {0.5f, 0.5f},
                                 {i == 0 ? -220.0f : 220.0f, 0}, {420, 100});
        images[i] = &AddImage(tab, Rgb(0xffffff), "button");
        Button& button = tab.AddComponent<Button>();
        Image& icon =
            AddImage(Widget(tab, "Icon", {0.0f, 0.5f}, {16, 0}, {76, 76}), glm::vec4(1.0f));
        icon.raycastTarget = false;
        auto& info = tab.AddComponent<TabInfo>();
        // One Image serves both states, so the icon widget is the same whether the tab is selected
        // or not.
        info.image_Nomral = icon;
        info.image_Selected = icon;
        AddText(Widget(tab, "Label", {0.5f, 0.5f}, {40, 0}, {300, 70}), labels[i], 42)
            .raycastTarget = false;
        Ref<UpgradeTabsController> self(tabs);
        // The side is copied into the listener because i no longer exists when a click arrives.
        const bool chef = i == 0;
        button.AddListener([self, chef] {
            if (UpgradeTabsController* t = self.get()) t->SelectChefTab(chef);
        });
    }
    return {images[0], images[1]};
}

void BuildPage(UIController& ui, GameObject& panel, const RestaurantData& data, int restaurant,
               ShopLocks& locks) {
    GameObject& page = Widget(panel, "Restaurant" + std::to_string(restaurant), {0.5f, 1.0f},
                              {0, -130}, {900, 1060});
    // The controller has to exist before the close button and the tab bar, whose listeners take a
    // Ref to it.
    auto& tabs = page.AddComponent<UpgradeTabsController>();
    tabs.main_panel = ui.upgradeUI;
    tabs.button_Selected = "button";
    tabs.button_Normal = "panel";
    // In the panel's top right corner, above the page.
    GameObject& close = Widget(page, "Close", {1.0f, 1.0f}, {6, 106}, {96, 96});
    Ref<UpgradeTabsController> self(tabs);
    AddButton(close, glm::vec4(1.0f), "close").AddListener([self] {
        if (UpgradeTabsController* t = self.get()) t->ClosePanel();
    });
    TabButtons buttons = BuildTabBar(page, tabs);
    buttons.chef->color = Rgb(0xc43e00);
    buttons.waiter->color = Rgb(0x0277bd);
    tabs.button_chef = *buttons.chef;
    tabs.button_waiter = *buttons.waiter;

    GameObject& chef = Widget(page, "ChefTab", {0.5f, 1.0f}, {0, -140}, {kRowWidth, 920});
    GameObject& waiter = Widget(page, "WaiterTab", {0.5f, 1.0f}, {0, -140}, {kRowWidth, 920});
    tabs.tab_Chef = chef;
    tabs.tab_Waiter = waiter;
    // Kitchen rows enter the shared list before assistant rows, and one restaurant's rows before
    // the next one's.
    const std::vector<RowInfo> chefRows = ChefRows(data);
    for (size_t i = 0; i < chefRows.size(); ++i)
        ui.upgradeUIMenBtns.emplace_back(BuildRow(chef, int(i), chefRows[i], restaurant));
    const RowInfo waiterRows[] = {
        {Kind::assistant, PickupGameTyps::burgers, "AssistantHire", "Hire an assistant", "waiter"},
        {Kind::assistantRestCap, PickupGameTyps::burgers, "AssistantCapacity", "Assistant tray",
         "upgrade"},
        {Kind::assistantRestSpeed, PickupGameTyps::burgers, "AssistantSpeed", "Assistant speed",
         "upgrade"}};
    // Locks go by position in waiterRows: index 1 is the tray and index 2 the speed, while the
    // hiring row at 0 stays open because it is the way to get an assistant. Reordering the array
    // means changing these indexes too.
    for (int i = 0; i < 3; ++i) {
        UpgradeBtns& b = BuildRow(waiter, i, waiterRows[i], restaurant);
        ui.upgradeUIMenBtns.emplace_back(b);
        if (i == 1) locks.capacity.push_back(&BuildLock(b.gameObject()));
        if (i == 2) locks.speed.push_back(&BuildLock(b.gameObject()));
    }
    page.SetActive(false);
    // Pages are appended in restaurant order, so if the list was empty before BuildShop, index r
    // holds the page of restaurant r.
    ui.levelUpgrades.emplace_back(page);
}

}  // namespace

ShopLocks BuildShop(UIController& ui, const LevelData& level) {
    ShopLocks locks;
    GameObject* menu = ui.upgradeUI.get();
    // With no menu, or a menu without children, nothing is built and both lock lists come back
    // empty. The count check also keeps child(0) within range.
    if (!menu || menu->childCount() == 0) return locks;
    GameObject& panel = menu->child(0);
    AddText(Widget(panel, "Title", {0.5f, 1.0f}, {0, -60}, {700, 90}), "Upgrades", 64);
    for (size_t r = 0; r < level.restaurants.size(); ++r)
        BuildPage(ui, panel, level.restaurants[r], int(r), locks);
    return locks;
}

UpgradeBtns& BuildUpgradeRow(GameObject& parent, int index, const UpgradeRowInfo& info,
                             int restaurant) {
    // The name is passed twice, as placement and as visible text, so rewording it also changes the
    // advertisement placement and the row's object name.
    return BuildRow(parent, index, {info.kind, info.station, info.name, info.name, info.icon},
                    restaurant);
}

}  // namespace sy
