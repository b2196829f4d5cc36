/*
 * Finds where a widget lands in screen pixels by climbing to its canvas and combining each
 * parent's placement on the way back. ScreenPointOf reads the pivot from that frame, and
 * PlaceAtScreenPoint inverts the parent's frame to solve for the local position. Nothing is
 * cached, so each call walks the chain again.
 */
#include "platform/ui/ScreenPlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace sy {
namespace {

// A widget's frame: its local units to screen pixels, and its rectangle in local units.
struct UiFrame {
    glm::mat3 toScreen{1.0f};
    glm::vec2 rectMin{0.0f};
    glm::vec2 rectMax{0.0f};
};

UiFrame RootFrame(const Canvas* canvas, glm::vec2 screen) {
    float scale = 1.0f;
    // The smaller ratio wins, so the reference area fits whole and the spare room enlarges the
    // rectangle: 1080x1920 on a 540x1200 screen gives scale 0.5 and a rectangle of 1080x2400.
    if (canvas && canvas->referenceResolution.x > 0.0f && canvas->referenceResolution.y > 0.0f)
        scale = std::min(screen.x / canvas->referenceResolution.x,
                         screen.y / canvas->referenceResolution.y);
    UiFrame f;
    f.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1);
    f.rectMax = screen / scale;
    return f;
}

// A child's pivot sits at its anchor in the parent's rectangle plus its anchored position
// plus its local x, y; its transform turns and scales it.
UiFrame FrameOf(const GameObject& object, glm::vec2 screen) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    // The climb ends at the nearest canvas or at an object without a parent.
    if (canvas || !object.parent()) return RootFrame(canvas, screen);
    UiFrame parent = FrameOf(*object.parent(), screen);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || rect->stretch) return parent;
    const Transform& t = object.transform();
    glm::vec2 origin = glm::mix(parent.rectMin, parent.rectMax, rect->anchor) +
                       rect->anchoredPosition + glm::vec2(t.localPosition());
    glm::vec3 scale = t.localScale();
    glm::vec2 xAxis = glm::vec2(t.localRotation() * glm::vec3(1, 0, 0)) * scale.x;
    glm::vec2 yAxis = glm::vec2(t.localRotation() * glm::vec3(0, 1, 0)) * scale.y;
    UiFrame f;
    f.toScreen =
        parent.toScreen * glm::mat3(glm::vec3(xAxis, 0), glm::vec3(yAxis, 0), glm::vec3(origin, 1));
    // The pivot is the local origin: size 100 with pivot 0.5 spans -50 to 50.
    f.rectMin = -rect->pivot * rect->sizeDelta;
    f.rectMax = (1.0f - rect->pivot) * rect->sizeDelta;
    return f;
}

}  // namespace

glm::vec2 ScreenPointOf(const GameObject& widget, glm::vec2 screen) {
    return glm::vec2(FrameOf(widget, screen).toScreen * glm::vec3(0.0f, 0.0f, 1.0f));
}

void PlaceAtScreenPoint(GameObject& widget, const GameObject& parent, glm::vec2 screenPoint,
                        glm::vec2 screen) {
    UiFrame frame = FrameOf(parent, screen);
    glm::vec2 anchorPoint{0.0f}, anchored{0.0f};
    if (const RectTransform* rect = widget.GetComponent<RectTransform>()) {
        anchorPoint = glm::mix(frame.rectMin, frame.rectMax, rect->anchor);
        anchored = rect->anchoredPosition;
    }
    glm::vec2 local = glm::vec2(glm::inverse(frame.toScreen) * glm::vec3(screenPoint, 1.0f));
    // Undoes the sum that FrameOf makes for the origin. The inverse above needs a non-zero scale
    // on every parent.
    glm::vec2 offset = local - anchorPoint - anchored;
    widget.transform().setLocalPosition({offset, 0.0f});
}

}  // namespace sy
