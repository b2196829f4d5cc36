/*
 * Builds small widget trees and checks the quads, colours, draw order and hit targets that
 * UiLayout makes of them. Each Build walks the world's canvases for one screen size and refills
 * the list of items, which the tests search by graphic. Overlay canvases scale from a 1080 x 1920
 * reference, and world canvases are placed by the camera. Expected positions are worked out by
 * hand in pixels with y growing upwards. After a change to a widget the layout has to be built
 * again before it is looked at.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScreenPlacement.h"
#include "render/UiLayout.h"

namespace sy {
namespace {

// The anchor is a point of the parent and the pivot a point of the widget, both as fractions from
// the bottom left. The pivot is placed pos canvas units from the anchor, so {1, 1} for both with
// {-40, -60} hangs the widget in the top-right corner.
GameObject& Widget(World& w, GameObject& parent, const char* name, glm::vec2 anchor,
                   glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    GameObject& o = w.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchor = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

Image& AddImage(GameObject& o, glm::vec4 color = glm::vec4(1.0f)) {
    auto& img = o.AddComponent<Image>();
    img.color = color;
    return img;
}

// Compares addresses, so it finds the item of exactly this graphic, or null when the layout left
// it out. The pointer leads into the layout's own list, so read it before the next Build.
const UiDrawItem* ItemOf(const UiLayout& layout, const Graphic& g) {
    for (const UiDrawItem& item : layout.items())
        if (item.image == &g || item.text == &g) return &item;
    return nullptr;
}

// A hundredth of a pixel leaves room for float rounding and still catches a wrong scale or anchor.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(WindowLayout, OverlayCanvasFitsTheReferenceAndKeepsEdgeAnchorsOnTheEdges) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 960 x 960 that is min(0.89,
    // 0.5) = 0.5, so a wide screen gets free space at the sides, not larger widgets.
    for (Case c : {Case{{540, 960}, 0.5f}, Case{{1080, 1920}, 1.0f}, Case{{960, 960}, 0.5f},
                   Case{{540, 1920}, 0.5f}}) {
        World w;
        GameObject& hud = w.CreateObject("HUD");
        hud.AddComponent<Canvas>();
        Image& corner = AddImage(Widget(w, hud, "Level", {1, 1}, {1, 1}, {-40, -60}, {300, 100}));
        Image& middle =
            AddImage(Widget(w, hud, "Prompt", {0.5f, 0}, {0.5f, 0}, {0, 160}, {760, 150}));
        UiLayout layout;
        layout.Build(w, nullptr, c.screen);
        const UiDrawItem* top = ItemOf(layout, corner);
        const UiDrawItem* bottom = ItemOf(layout, middle);
        ASSERT_TRUE(top && bottom);
        ExpectNear(top->quad.max(), c.screen - glm::vec2(40, 60) * c.scale, "top-right corner");
        // The far corner lies offset plus size away from the edge: 40 + 300 = 340 and 60 + 100 =
        // 160 units.
        ExpectNear(top->quad.min(), c.screen - glm::vec2(340, 160) * c.scale, "top-right size");
        // The prompt is 760 units wide and centred, so it starts 380 to the left of the middle. On
        // 540 x 960 that is 270 - 190 = 80.
        ExpectNear(bottom->quad.min(), {c.screen.x / 2 - 380 * c.scale, 160 * c.scale}, "bottom");
        EXPECT_NEAR(top->unitsToPixels, c.scale, 1e-5f);
    }
}

TEST(WindowLayout, AStretchedPanelKeepsItsCornerWidgetsInTheScreensCornersInAnyShape) {
    for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1280, 720), glm::vec2(2000, 600)}) {
        World w;
        GameObject& hud = w.CreateObject("HUD");
        hud.AddComponent<Canvas>();
        GameObject& panel =
            Widget(w, hud, "MainPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        // Without stretching, the panel on 1280 x 720 would be 1080 * 0.375 = 405 pixels wide and
        // centred, and its left edge would lie at 437.5 instead of at the screen's edge.
        panel.GetComponent<RectTransform>()->stretch = true;
        GameObject& money = Widget(w, panel, "Money", {0, 1}, {0, 1}, {40, -60}, {330, 100});
        Image& image = AddImage(money);
        UiLayout layout;
        layout.Build(w, nullptr, screen);
        float scale = CanvasScale({1080, 1920}, screen);
        const UiDrawItem* item = ItemOf(layout, image);
        ASSERT_TRUE(item);
        // On 1280 x 720 the scale is 0.375, which puts the corner at (15, 697.5).
        ExpectNear({item->quad.min().x, item->quad.max().y}, {40 * scale, screen.y - 60 * scale},
                   "top-left corner");
        // The game's own placement of widgets (flying coins) agrees with what is drawn.
        ExpectNear(ScreenPointOf(money, screen), {40 * scale, screen.y - 60 * scale}, "placement");
    }
}

TEST(WindowLayout, ChildrenFollowTheirParentsScaleRotationAndPosition) {
    World w;
    GameObject& hud = w.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    GameObject& panel = Widget(w, hud, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    Image& panelImage = AddImage(panel);
    GameObject& icon = Widget(w, panel, "Icon", {1, 1}, {1, 1}, {0, 0}, {50, 50});
    Image& iconImage = AddImage(icon);
    UiLayout layout;
    // Exactly the reference size, so one canvas unit is one pixel and the numbers below can be
    // read directly. The unscaled panel spans 340 to 740 across and 860 to 1060 upwards.
    const glm::vec2 screen{1080, 1920};

    // A panel opening from zero size shows nothing of itself or its children yet.
    panel.transform().setLocalScale(glm::vec3(0.0f));
    layout.Build(w, nullptr, screen);
    // At scale 0 the icon shrinks to the panel's pivot in the middle of the screen. The panel's
    // own quad has no area there, so it contains not even that point.
    ExpectNear(ItemOf(layout, iconImage)->quad.min(), {540, 960}, "icon of closed panel");
    EXPECT_FALSE(ItemOf(layout, panelImage)->quad.Contains({540, 960}));

    // Twice the size: around the pivot, and the child's corner goes along.
    panel.transform().setLocalScale(glm::vec3(2.0f));
    layout.Build(w, nullptr, screen);
    // Doubled around its centre, the 400 x 200 panel reaches 400 to each side and 200 up and down:
    // from (140, 760) to (940, 1160).
    ExpectNear(ItemOf(layout, panelImage)->quad.min(), {140, 760}, "scaled panel");
    ExpectNear(ItemOf(layout, iconImage)->quad.max(), {940, 1160}, "child of scaled panel");
    EXPECT_NEAR(ItemOf(layout, iconImage)->unitsToPixels, 2.0f, 1e-5f);

    // Turned a quarter: the child's top-right corner lands at the panel's top-left.
    panel.transform().setLocalScale(glm::vec3(1.0f));
    panel.transform().setLocalEulerAngles({0, 0, 90});
    layout.Build(w, nullptr, screen);
    // A reference into the layout's list, good until the next Build.
    const UiQuad& q = ItemOf(layout, iconImage)->quad;
    // Corner 2 is the widget's own top right. Its offset from the centre, (200, 100), becomes
    // (-100, 200) after a quarter turn.
    ExpectNear(q.corners[2], {540 - 100, 960 + 200}, "turned child");
    ExpectNear(ItemOf(layout, panelImage)->quad.min(), {440, 760}, "turned panel");
    ExpectNear(ItemOf(layout, panelImage)->quad.max(), {640, 1160}, "turned panel");

    // A position tween on the transform moves the widget as well.
    panel.transform().setLocalEulerAngles({0, 0, 0});
    panel.transform().setLocalPosition({100, -50, 0});
    layout.Build(w, nullptr, screen);
    ExpectNear(ItemOf(layout, panelImage)->quad.center(), {640, 910}, "moved panel");
}

// Puts one visible image beside an inactive object, a disabled image and a text without
// characters. A single item in the layout shows that the other three were left out.
TEST(WindowLayout, SkipsHiddenWidgetsAndFadesWithTheCanvas) {
    World w;
    GameObject& hud = w.CreateObject("HUD");
    auto& canvas = hud.AddComponent<Canvas>();
    canvas.groupAlpha = 0.5f;
    Image& shown = AddImage(Widget(w, hud, "Shown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}),
                            {1, 0, 0, 0.8f});
    GameObject& hiddenObject =
        Widget(w, hud, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image& hidden = AddImage(hiddenObject);
    hiddenObject.SetActive(false);
    Image& disabled = AddImage(Widget(w, hud, "Off", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    disabled.setEnabled(false);
    auto& empty =
        Widget(w, hud, "Empty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<Text>();
    empty.text = "";

    UiLayout layout;
    layout.Build(w, nullptr, {1080, 1920});
    ASSERT_EQ(layout.items().size(), 1u);
    EXPECT_EQ(layout.items()[0].image, &shown);
    // The image's alpha of 0.8 is multiplied by the canvas group's 0.5.
    EXPECT_FLOAT_EQ(layout.items()[0].color.a, 0.4f);
    EXPECT_EQ(ItemOf(layout, hidden), nullptr);
}

class WindowWorldCanvas : public ::testing::Test {
  protected:
    // The camera stands 10 up and 10 back and looks down at 45 degrees, towards the origin. The
    // price sits 40 canvas units above its label object's projected point.
    WindowWorldCanvas() {
        GameObject& cam = world.CreateObject("Camera");
        cam.setTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        cam.transform().setPosition({0, 10, -10});
        cam.transform().setEulerAngles({45, 0, 0});
        labelObject = &world.CreateObject("Label");
        labelObject->AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
        GameObject& text =
            Widget(world, *labelObject, "Price", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {200, 60});
        price = &text.AddComponent<Text>();
        price->text = "150";
    }

    World world;
    Camera* camera = nullptr;
    GameObject* labelObject = nullptr;
    Text* price = nullptr;
};

TEST_F(WindowWorldCanvas, StandsWhereTheCameraSeesItsObject) {
    labelObject->transform().setPosition({2, 0, 3});
    // WorldToScreenPoint takes no screen size, so the world is given the same one that Build gets.
    world.input().SetScreenSize({540, 960});
    UiLayout layout;
    layout.Build(world, camera, {540, 960});
    const UiDrawItem* item = ItemOf(layout, *price);
    ASSERT_TRUE(item);
    glm::vec3 p = camera->WorldToScreenPoint({2, 0, 3});
    // The 40 units shrink to 20 pixels at scale 0.5. The offset is added on the screen, after the
    // projection, and does not depend on the distance.
    ExpectNear(item->quad.center(), glm::vec2(p) + glm::vec2(0, 40 * 0.5f), "label");
    EXPECT_NEAR(item->unitsToPixels, 0.5f, 1e-5f);
}

TEST_F(WindowWorldCanvas, IsHiddenBehindTheCameraAndWithoutOne) {
    // Five units behind the camera along z. A plain projection could mirror such a point back onto
    // the screen, so it has to be dropped.
    labelObject->transform().setPosition({0, 10, -15});
    UiLayout layout;
    layout.Build(world, camera, {540, 960});
    EXPECT_TRUE(layout.items().empty());
    // In front of the camera again, so the missing camera is the one reason left for an empty
    // layout.
    labelObject->transform().setPosition({0, 0, 5});
    layout.Build(world, nullptr, {540, 960});
    EXPECT_TRUE(layout.items().empty());
}

TEST_F(WindowWorldCanvas, LiesBelowTheOverlaysFarthestFirst) {
    labelObject->transform().setPosition({0, 0, 2});
    GameObject& far = world.CreateObject("FarLabel");
    far.transform().setPosition({0, 0, 20});
    far.AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
    Image& farImage = AddImage(far);
    GameObject& hud = world.CreateObject("HUD");
    // The HUD is created before the popup but has the higher sorting order, so a layout that went
    // by creation would fail here.
    hud.AddComponent<Canvas>().sortingOrder = 5;
    Image& hudImage = AddImage(Widget(world, hud, "Money", {0, 1}, {0, 1}, {0, 0}, {10, 10}));
    GameObject& popup = world.CreateObject("Popup");
    popup.AddComponent<Canvas>().sortingOrder = 1;
    Image& popupImage = AddImage(Widget(world, popup, "Card", {0, 1}, {0, 1}, {0, 0}, {10, 10}));
    UiLayout layout;
    layout.Build(world, camera, {540, 960});
    std::vector<const Graphic*> order;
    for (const UiDrawItem& item : layout.items())
        order.push_back(item.image ? static_cast<const Graphic*>(item.image) : item.text);
    // First item drawn first: the label at z 20, then the one at z 2, then the overlays by rising
    // sorting order, 1 before 5.
    std::vector<const Graphic*> expected{&farImage, price, &popupImage, &hudImage};
    EXPECT_EQ(order, expected);
}

TEST(WindowLayout, TheTopmostTargetDecidesWhichButtonATapPresses) {
    World w;
    GameObject& hud = w.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    GameObject& shopObject = Widget(w, hud, "Shop", {0, 0}, {0, 0}, {100, 100}, {200, 100});
    AddImage(shopObject);
    auto& shop = shopObject.AddComponent<Button>();
    // The label lies over the middle of the shop and has no Button of its own, so a tap on it has
    // to find the one on its parent.
    GameObject& label =
        Widget(w, shopObject, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 60});
    label.AddComponent<Text>().text = "Shop";
    // The decor spans x 600 to 800 and the hit area over it 600 to 700. So x 650 finds the
    // invisible button, and x 750 meets nothing but the decor.
    GameObject& silent = Widget(w, hud, "Decor", {0, 0}, {0, 0}, {600, 100}, {200, 100});
    AddImage(silent).raycastTarget = false;
    auto& invisible =
        Widget(w, hud, "HitArea", {0, 0}, {0, 0}, {600, 100}, {100, 100}).AddComponent<Button>();

    UiLayout layout;
    layout.Build(w, nullptr, {1080, 1920});
    EXPECT_EQ(layout.ButtonAt({150, 150}), &shop) << "on the button's image";
    EXPECT_EQ(layout.ButtonAt({200, 150}), &shop) << "on its label";
    EXPECT_EQ(layout.ButtonAt({650, 150}), &invisible) << "a button without a graphic";
    EXPECT_EQ(layout.ButtonAt({750, 150}), nullptr) << "on a graphic that takes no taps";
    EXPECT_EQ(layout.ButtonAt({50, 50}), nullptr) << "on nothing";

    // A panel opened over the button shields it.
    GameObject& popup = Widget(w, hud, "Popup", {0, 0}, {0, 0}, {0, 0}, {500, 500});
    AddImage(popup);
    layout.Build(w, nullptr, {1080, 1920});
    EXPECT_EQ(layout.ButtonAt({150, 150}), nullptr);
}

TEST(WindowLayout, QuadPartsAndHitsFollowTurnedWidgets) {
    UiQuad q;
    q.corners = {glm::vec2(0, 0), glm::vec2(100, 0), glm::vec2(100, 50), glm::vec2(0, 50)};
    // The flag picks the direction and the fraction says how much of the quad is kept, from the
    // left or from the bottom: a quarter of 100 is 25.
    ExpectNear(q.Part(true, 0.25f).max(), {25, 50}, "horizontal part");
    ExpectNear(q.Part(false, 0.5f).max(), {100, 25}, "vertical part");
    // A fraction above 1 counts as 1, so an overfull bar does not grow past its frame.
    ExpectNear(q.Part(true, 2.0f).max(), {100, 50}, "clamped part");
    EXPECT_TRUE(q.axisAligned());

    UiQuad diamond;
    diamond.corners = {glm::vec2(50, 0), glm::vec2(100, 50), glm::vec2(50, 100), glm::vec2(0, 50)};
    EXPECT_TRUE(diamond.Contains({50, 50}));
    // The diamond holds points whose distances from the centre in x and y add up to at most 50.
    // For (5, 5) they add up to 90.
    EXPECT_FALSE(diamond.Contains({5, 5})) << "inside the bounding box, outside the quad";
    EXPECT_FALSE(diamond.axisAligned());
    UiQuad mirrored = diamond;
    // Swapping two opposite corners keeps the shape but runs round it the other way, as a widget
    // with a negative scale would.
    std::swap(mirrored.corners[1], mirrored.corners[3]);
    EXPECT_TRUE(mirrored.Contains({50, 50})) << "either winding";
}

}  // namespace
}  // namespace sy
