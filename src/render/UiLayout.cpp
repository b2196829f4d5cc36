/*
 * Turns a world's canvases into two flat lists, one of quads to draw and one of quads that take
 * taps. Build finds the root canvases, works out a frame for each on the screen, sorts them back
 * to front and walks their trees, deriving a child's frame from its parent's. That one walk fills
 * both lists, so they share the paint order, and ButtonAt reads the tap list backwards to meet the
 * topmost quad first. Build empties the earlier results before it starts, and the draw list holds
 * plain pointers to widgets, so it must not outlive them.
 */
#include "render/UiLayout.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace sy {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Gives the first enabled component that is a T or derives from it. A disabled one counts as
// absent, so switching off a RectTransform makes its object take the parent's frame.
template <class T>
const T* Find(const GameObject& object) {
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* t = dynamic_cast<const T*>(&object.component(i)); t && t->enabled()) return t;
    return nullptr;
}

// A label on a floor that another floor covers (the ground floor seen from the one above, or a
// floor parked under the ground) stays hidden: walkable floors hide what lies beyond them.
bool UnderAFloor(const GameObject& object, const Camera& camera) {
    glm::vec3 eye = camera.transform().position();
    glm::vec3 to = object.transform().position() - eye;
    float distance = glm::length(to);
    // With the eye practically on the label there is no direction to cast along, and the division
    // below would be by about zero.
    if (distance < 1e-3f) return false;
    RaycastHit hit;
    World& world = const_cast<World&>(object.world());
    if (!PhysicsWorld::Of(world).Raycast(eye, to / distance, distance, hit, false)) return false;
    auto* box = dynamic_cast<const BoxCollider*>(hit.collider.get());
    // The margin keeps a label from being hidden by the floor it lies on. For a label 10 units
    // away, a walkable box hit at 9.5 leaves it shown and one at 9.3 hides it.
    return box && box->walkable && hit.distance < distance - 0.6f;
}

}  // namespace

glm::vec2 UiQuad::min() const {
    return glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
}

glm::vec2 UiQuad::max() const {
    return glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
}

bool UiQuad::axisAligned() const {
    // The tolerance is a hundredth of a pixel. A quarter turn fails the test although its sides
    // are straight, because the first edge then runs upwards.
    constexpr float e = 0.01f;
    return std::abs(corners[0].y - corners[1].y) < e && std::abs(corners[1].x - corners[2].x) < e;
}

bool UiQuad::Contains(glm::vec2 p) const {
    // Inside a convex quad: on the same side of all four edges, whichever way it winds.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float side = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
        anyPositive |= side > 0.0f;
        anyNegative |= side < 0.0f;
    }
    // A point on an edge gives zero for that edge and counts as inside. The size test is needed
    // because a quad shrunk to a point gives zero on all four edges and would otherwise contain
    // the whole screen.
    return !(anyPositive && anyNegative) && (max().x > min().x && max().y > min().y);
}

// Moves two corners along the quad's own edges, so it works for turned quads too. With x from 0 to
// 200 and amount 0.25, the right edge moves to 50 while the left one stays.
UiQuad UiQuad::Part(bool horizontal, float amount) const {
    amount = std::clamp(amount, 0.0f, 1.0f);
    UiQuad q = *this;
    if (horizontal) {
        q.corners[1] = glm::mix(corners[0], corners[1], amount);
        q.corners[2] = glm::mix(corners[3], corners[2], amount);
    } else {
        q.corners[3] = glm::mix(corners[0], corners[3], amount);
        q.corners[2] = glm::mix(corners[1], corners[2], amount);
    }
    return q;
}

// The smaller ratio wins so that the whole reference fits. A 1000x2000 reference on a 500x1500
// screen gives min(0.5, 0.75) = 0.5, and an overlay there becomes 1000x3000 units, taller than its
// reference.
float CanvasScale(glm::vec2 reference, glm::vec2 screen) {
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void UiLayout::Build(const World& world, const Camera* camera, glm::vec2 screenSize,
                     float bottomInset) {
    // Set before the search because PlaceCanvas reads it. The clamp keeps the overlay area's
    // height from going negative.
    bottomInset_ = std::clamp(bottomInset, 0.0f, screenSize.y);
    roots_.clear();
    items_.clear();
    hits_.clear();
    for (int i = 0; i < world.rootCount(); ++i)
        FindCanvases(world.root(i), camera, screenSize);
    // The sort is stable, so overlays with equal sorting order keep the order in which the
    // hierarchy search found them.
    std::stable_sort(roots_.begin(), roots_.end(), [](const RootCanvas& a, const RootCanvas& b) {
        bool aWorld = a.canvas->renderMode == Canvas::Mode::WorldSpace;
        bool bWorld = b.canvas->renderMode == Canvas::Mode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        if (aWorld) return a.depth > b.depth;
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    for (const RootCanvas& root : roots_)
        Visit(*root.object, root.frame, 1.0f, nullptr);
}

void UiLayout::FindCanvases(const GameObject& object, const Camera* camera, glm::vec2 screen) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    // The search ends at the first canvas on a branch. A nested canvas is reached later by Visit
    // and adds only its alpha; if the outer one can't be placed, the whole branch is left out.
    if (const Canvas* canvas = Find<Canvas>(object)) {
        RootCanvas root{&object, canvas, {}, 0.0f};
        if (PlaceCanvas(object, *canvas, camera, screen, root.frame, root.depth))
            roots_.push_back(root);
        return;
    }
    for (int i = 0; i < object.childCount(); ++i)
        FindCanvases(object.child(i), camera, screen);
}

bool UiLayout::PlaceCanvas(const GameObject& object, const Canvas& canvas, const Camera* camera,
                           glm::vec2 screen, Frame& out, float& depth) const {
    if (canvas.renderMode == Canvas::Mode::ScreenOverlay) {
        // Overlays fit the screen above the inset.
        const glm::vec2 area(screen.x, screen.y - bottomInset_);
        const float scale = CanvasScale(canvas.referenceResolution, area);
        // glm takes the numbers column by column, so the last three are the translation that lifts
        // the canvas above the inset.
        out.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, 0, bottomInset_, 1);
        out.rectMin = glm::vec2(0.0f);
        out.rectMax = scale > 0.0f ? area / scale : glm::vec2(0.0f);
        return true;
    }
    const float scale = CanvasScale(canvas.referenceResolution, screen);
    if (!camera) return false;
    glm::vec3 p = camera->WorldToScreenPoint(object.transform().position());
    if (p.z < camera->nearClip) return false;
    if (UnderAFloor(object, *camera)) return false;
    depth = p.z;
    // Only scale and projected position are used, so the canvas stays upright and faces the screen
    // however its object is turned.
    glm::vec2 s = scale * glm::vec2(object.transform().lossyScale());
    out.toScreen = glm::mat3(s.x, 0, 0, 0, s.y, 0, p.x, p.y, 1);
    out.rectMin = out.rectMax = glm::vec2(0.0f);
    if (const RectTransform* rt = Find<RectTransform>(object)) {
        // Puts the pivot at the local origin: a 200x100 size with pivot 0.5 runs from (-100, -50)
        // to (100, 50).
        out.rectMin = -rt->pivot * rt->sizeDelta;
        out.rectMax = (1.0f - rt->pivot) * rt->sizeDelta;
    }
    return true;
}

// A child's anchor is a point of its parent's rectangle; its pivot sits at the anchor plus the
// anchored position (plus the transform's local x, y, so that position tweens show too), turned
// and scaled by its transform.
UiLayout::Frame UiLayout::ChildFrame(const GameObject& child, const Frame& parent) {
    const RectTransform* rt = Find<RectTransform>(child);
    // A stretched child, or one without a RectTransform, fills the parent's rectangle, and its own
    // position, rotation and scale are ignored.
    if (!rt || rt->stretch) return parent;
    const Transform& t = child.transform();
    glm::vec2 anchorPoint = glm::mix(parent.rectMin, parent.rectMax, rt->anchor);
    glm::vec2 origin = anchorPoint + rt->anchoredPosition + glm::vec2(t.localPosition());
    glm::vec3 scale = t.localScale();
    // Dropping z after the rotation flattens the axis onto the canvas, so a turn about the y axis
    // narrows the widget.
    glm::vec2 xAxis = glm::vec2(t.localRotation() * glm::vec3(1, 0, 0)) * scale.x;
    glm::vec2 yAxis = glm::vec2(t.localRotation() * glm::vec3(0, 1, 0)) * scale.y;
    glm::mat3 local(glm::vec3(xAxis, 0.0f), glm::vec3(yAxis, 0.0f), glm::vec3(origin, 1.0f));
    Frame f;
    f.toScreen = parent.toScreen * local;
    f.rectMin = -rt->pivot * rt->sizeDelta;
    f.rectMax = (1.0f - rt->pivot) * rt->sizeDelta;
    return f;
}

UiQuad UiLayout::QuadOf(const Frame& f) const {
    auto at = [&](float x, float y) { return glm::vec2(f.toScreen * glm::vec3(x, y, 1.0f)); };
    UiQuad q;
    q.corners = {at(f.rectMin.x, f.rectMin.y), at(f.rectMax.x, f.rectMin.y),
                 at(f.rectMax.x, f.rectMax.y), at(f.rectMin.x, f.rectMax.y)};
    return q;
}

void UiLayout::Visit(const GameObject& object, const Frame& frame, float alpha, Button* button) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    UiQuad quad = QuadOf(frame);
    // The square root of the area scale gives one factor even for uneven scaling: 2 across and 0.5
    // up give 1.
    float unitsToPixels = std::sqrt(std::abs(glm::determinant(glm::mat2(frame.toScreen))));
    bool ownButton = false;
    bool hitAdded = false;
    // A pass of its own, so that alpha and button are settled before a graphic uses them, whatever
    // the component order. Both are handed down to the children, where a nearer button replaces
    // this one.
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (!c.enabled()) continue;
        if (auto* canvas = dynamic_cast<const Canvas*>(&c)) alpha *= canvas->groupAlpha;
        if (auto* b = dynamic_cast<Button*>(&c)) {
            button = b;
            ownButton = true;
        }
    }
    for (int i = 0; i < object.componentCount(); ++i) {
        auto* g = dynamic_cast<const Graphic*>(&object.component(i));
        if (!g || !g->enabled()) continue;
        UiDrawItem item{quad, g->color * glm::vec4(1, 1, 1, alpha), nullptr, nullptr,
                        unitsToPixels};
        item.image = dynamic_cast<const Image*>(g);
        item.text = dynamic_cast<const Text*>(g);
        bool visible = item.color.a > 0.002f && (!item.text || !item.text->text.empty());
        if ((item.image || item.text) && visible) items_.push_back(item);
        // Independent of visibility: a fully transparent graphic still catches taps, and one with
        // no button above it stores an empty reference that blocks what lies beneath.
        if (g->raycastTarget) {
            hits_.push_back({quad, Ref<Button>(button)});
            hitAdded = true;
        }
    }
    // A button with no raycast graphic of its own still gets its rectangle as tap area. It goes in
    // before the children, so their targets lie above it.
    if (ownButton && !hitAdded) hits_.push_back({quad, Ref<Button>(button)});
    for (int i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        Visit(child, ChildFrame(child, frame), alpha, button);
    }
}

Button* UiLayout::ButtonAt(glm::vec2 point) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->quad.Contains(point)) return it->button.get();
    return nullptr;
}

}  // namespace sy
