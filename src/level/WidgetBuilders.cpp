/*
 * Creates the basic pieces of the interface: placed widgets, images, texts, world-space canvases
 * and fill bars. Each function adds its object or component, sets it up and returns a reference
 * for the caller to adjust further.
 */
#include "level/WidgetBuilders.h"

#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sy {

GameObject& Widget(GameObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size) {
    GameObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchor = anchor;
    // Pivot and anchor are the same, so an offset runs between matching points: anchor {1, 0.5}
    // with x -20 leaves the widget's right edge 20 units inside its parent's.
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

Image& AddImage(GameObject& widget, glm::vec4 color, const std::string& sprite) {
    auto& image = widget.AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Text& AddText(GameObject& widget, const std::string& text, float fontSize, glm::vec4 color) {
    auto& t = widget.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

GameObject& WorldCanvas(GameObject& parent, const std::string& name, glm::vec3 localPosition) {
    GameObject& o = parent.CreateChild(name);
    o.transform().setLocalPosition(localPosition);
    o.AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
    return o;
}

Image& AddFillBar(GameObject& canvas, glm::vec2 size, glm::vec4 fillColor) {
    GameObject& back = Widget(canvas, "Back", {0.5f, 0.5f}, {0, 0}, size);
    AddImage(back, Rgb(0x000000, 0.45f));
    // The fill is a child of the bar with the same size, so it covers the bar fully at fillAmount
    // 1; it starts empty.
    Image& fill = AddImage(Widget(back, "Fill", {0.5f, 0.5f}, {0, 0}, size), fillColor);
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    return fill;
}

}  // namespace sy
