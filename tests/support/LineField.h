#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/LevelInfo.h"
#include "customers/Customer.h"
#include "customers/CustomerTemplates.h"
#include "customers/QueManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "production/MoneyCollector.h"
#include "production/MoneyCollectorItem.h"
#include "production/MoneyTemplates.h"
#include "support/Playfield.h"

namespace sy::test {

// One customer line: place 0 (the counter) at `counter`, the other places behind it along +z.
struct LineSpec {
    glm::vec3 counter{0.0f, 0.0f, 6.0f};
    int places = 3;
    float spacing = 1.5f;
    float queTimer = 1.0f;  // seconds
    int maxCustomers = 2;
    int minimumOrder = 1;
    int maximumOrder = 4;
    bool premium = false;
    bool outside = false;
    int levelID = 0;
    glm::vec3 spawn{6.0f, 0.0f, 10.0f};
    glm::vec3 exit{-6.0f, 0.0f, 10.0f};
};

// The playfield with what the customers' side of a restaurant needs: lines, a money spot, the
// money display and a main camera, with the customer and money templates registered.
class LineField : public Playfield {
  protected:
    void SetUp() override {
        Playfield::SetUp();
        RegisterCustomerTemplates(*world);
        RegisterMoneyTemplates(*world);
        manager().canvasImagesBG = {"board1", "board2", "board3"};
        manager().canvasImagesBGVIP = {"vip1", "vip2", "vip3"};
        GameObject& eye = world->CreateObject("Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0.0f, 14.0f, -8.0f});
        eye.transform().LookAt({0.0f, 0.0f, 4.0f});
        eye.AddComponent<Camera>();
    }

    LevelInfo& Shop(int levelID = 0) { return *manager().shopsInGame.at(size_t(levelID)); }

    // A station of the restaurant, listed in its stations.
    ItemGenerator& AddShopStation(PickupGameTyps kind, glm::vec3 at = {-6.0f, 0.0f, 0.0f}) {
        ItemGenerator& station = AddStation({.kind = kind, .at = at});
        Shop().foodGenerators.emplace_back(station);
        return station;
    }

    // A line whose object is its "Deliver" zone around the counter place.
    QueManager& AddLine(const LineSpec& setup = {}) {
        GameObject& o = world->CreateObject("Line");
        o.SetActive(false);
        o.setTag("Deliver");
        o.transform().setPosition(setup.counter);
        auto& zone = o.AddComponent<BoxCollider>();
        zone.setTrigger(true);
        zone.setSize({3.0f, 2.0f, 1.0f});
        zone.setCenter({0.0f, 1.0f, -1.5f});
        auto& line = o.AddComponent<QueManager>();
        for (int i = 0; i < setup.places; ++i) {
            GameObject& place = o.CreateChild("Place" + std::to_string(i));
            place.transform().setLocalPosition({0.0f, 0.0f, setup.spacing * float(i)});
            line.quePositions.emplace_back(place);
        }
        line.inistentiationPoint = Marker(o, "Spawn", setup.spawn);
        line.completedOrderPosition = Marker(o, "Exit", setup.exit);
        line.botPosition = Marker(o, "BotPosition", setup.counter + glm::vec3(0, 0, -3));
        line.characterPrefab = CustomerTemplate();
        line.queTimer = setup.queTimer;
        line.maxCustomersInQue = setup.maxCustomers;
        line.minimumOrder = setup.minimumOrder;
        line.maximumOrder = setup.maximumOrder;
        line.isPremiumLane = setup.premium;
        line.queOutside = setup.outside;
        line.levelID = setup.levelID;
        GameObject& sign = o.CreateChild("EmptySign");
        sign.AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
        line.queCanvas = sign;
        auto& bar = sign.CreateChild("Bar").AddComponent<Image>();
        bar.fillMethod = Image::FillMethod::Horizontal;
        line.queImageFillProgress = bar;
        Shop(setup.levelID).queManagersInLevel.emplace_back(line);
        o.SetActive(true);
        return line;
    }

    // The restaurant's money spot: its object is the "moneyCollector" zone.
    MoneyCollector& AddMoneySpot(glm::vec3 at = {5.0f, 0.0f, 0.0f}) {
        GameObject& o = world->CreateObject("MoneySpot");
        o.setTag("moneyCollector");
        o.transform().setPosition(at);
        auto& zone = o.AddComponent<BoxCollider>();
        zone.setTrigger(true);
        zone.setSize({3.0f, 2.0f, 3.0f});
        zone.setCenter({1.25f, 1.0f, 0.5f});
        auto& spot = o.AddComponent<MoneyCollector>();
        spot.moneyItemPrefab = MoneyItemCollectorTemplate();
        Shop().moneyDrop = spot;
        return spot;
    }

    // The HUD with the money label, the panel flying icons start under and the money icon.
    UIController& AddMoneyHud() {
        UIController& ui = AddHud();
        GameObject& hud = ui.gameObject();
        hud.AddComponent<Canvas>();
        GameObject& panel = hud.CreateChild("MainPanel");
        auto& panelRect = panel.AddComponent<RectTransform>();
        panelRect.anchor = {0.5f, 0.5f};
        panelRect.sizeDelta = {1080.0f, 1920.0f};
        ui.commonMainPanel = panel;
        GameObject& icon = panel.CreateChild("MoneyIcon");
        auto& iconRect = icon.AddComponent<RectTransform>();
        iconRect.anchor = {0.0f, 1.0f};
        iconRect.anchoredPosition = {120.0f, -100.0f};
        icon.AddComponent<Image>().sprite = "coin";
        ui.moneyPositionTrans = icon;
        ui.commonGameMoney = panel.CreateChild("MoneyLabel").AddComponent<Text>();
        return ui;
    }

    // Adds the floating money texts' canvas and template to an avatar.
    void GiveMoneyTexts(PlayerController& player) {
        GameObject& canvas = world->CreateObject("TextCanvas");
        canvas.AddComponent<Canvas>();
        player.canvasUIText = canvas;
        player.moneyTextTemplate = Template("MoneyText", [](GameObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<Text>();
        });
    }

    // An item of a kind, loose in the world (as if carried).
    PickUps& MakeItem(PickupGameTyps kind, glm::vec3 at = {0.0f, 1.0f, 3.0f}) {
        GameObject& o = world->Instantiate(ItemTemplate(kind), at, glm::quat(1, 0, 0, 0));
        return *o.GetComponent<PickUps>();
    }

    // Steps frames until `done` holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < int(seconds * kFramesPerSecond); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Runs until the line's counter customer has its order showing; null when none comes.
    Customer* WaitForServedCustomer(QueManager& line, float seconds = 30.0f) {
        bool shown = RunUntil(
            [&] {
                Customer* c = line.characterInOrderSatus.get();
                return c && c->waitingForOrder;
            },
            seconds);
        return shown ? line.characterInOrderSatus.get() : nullptr;
    }

    // Offers one item of each wanted kind until the order is complete.
    void Serve(Customer& customer) {
        while (!customer.orderList.empty()) {
            PickUps& item = MakeItem(customer.orderList.front()->itemType);
            ASSERT_TRUE(customer.UpdateOrderList(item));
        }
    }

    // The values of the bundles lying on a spot, in grid order.
    static std::vector<int> BundleValues(const MoneyCollector& spot) {
        std::vector<int> values;
        for (int i = 0; i < spot.gameObject().childCount(); ++i)
            if (auto* b = spot.gameObject().child(i).GetComponent<MoneyCollectorItem>())
                values.push_back(b->moneyItemValue);
        return values;
    }

  private:
    static GameObject& Marker(GameObject& line, const std::string& name, glm::vec3 world) {
        GameObject& m = line.CreateChild(name);
        m.transform().setPosition(world);
        return m;
    }
};

}  // namespace sy::test
