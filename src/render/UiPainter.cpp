/*
 * Turns laid-out widgets into ImGui draw calls. Paint takes the items in list order, so later ones
 * cover earlier ones, and each quad passes through ToBox, which changes pixels with y up into
 * points with y down. An image becomes a pie for a radial fill, otherwise a shape with an optional
 * icon over it, cut down when the fill is partial. A text is sized, fitted to its box and then
 * drawn line by line. The text scale is read while painting, so it has to be set before Paint.
 */
#include "render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "render/Contrast.h"
#include "render/FontAtlas.h"
#include "render/SpriteBook.h"
#include "render/SpriteIcons.h"

namespace sy {

namespace {

constexpr float kTwoPi = 6.28318531f;

ImU32 ToColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 Im(glm::vec2 v) {
    return {v.x, v.y};
}

// Works on the shorter side, in points. A 200x60 box gets 13.2 as a rounded rectangle and 30 as a
// pill; the cap of 24 takes over once the shorter side passes about 109.
float Rounding(SpriteShape shape, glm::vec2 size) {
    float side = std::min(size.x, size.y);
    if (shape == SpriteShape::RoundedRect) return std::min(side * 0.22f, 24.0f);
    if (shape == SpriteShape::Pill) return side * 0.5f;
    return 0.0f;
}

bool IsRound(SpriteShape shape) {
    return shape == SpriteShape::Circle || shape == SpriteShape::Ring;
}

}  // namespace

// The minimum applies before the player's scale, so a small label still follows that setting: 10
// pixels are raised to 16, and a scale of 1.5 then gives 24.
float TextPixelSize(float fontSize, float unitsToPixels, float textScale) {
    return std::max(kMinTextPixels, fontSize * unitsToPixels) * std::max(0.1f, textScale);
}

// A quad in ImGui points: its corners and its bounding box.
struct UiPainter::Box {
    // These keep the order of UiQuad, so the first is still the widget's bottom-left and has the
    // larger y here, while min is the top-left of the bounding box.
    glm::vec2 corners[4];
    glm::vec2 min, max;
    bool axisAligned;
    glm::vec2 center() const { return (corners[0] + corners[2]) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

UiPainter::UiPainter(ImDrawList& list, const FontAtlas& fonts, SpriteBook& sprites,
                     glm::vec2 screenSize, glm::vec2 framebufferScale)
    : list_(list),
      fonts_(fonts),
      sprites_(sprites),
      screenSize_(screenSize),
      scale_(framebufferScale) {}

glm::vec2 UiPainter::ToPoints(glm::vec2 s) const {
    // With a framebuffer 1000 pixels high and a scale of 2, the bottom edge at y = 0 becomes 500
    // points and the top edge becomes 0.
    return {s.x / scale_.x, (screenSize_.y - s.y) / scale_.y};
}

UiPainter::Box UiPainter::ToBox(const UiQuad& quad) const {
    Box b;
    for (int i = 0; i < 4; ++i)
        b.corners[i] = ToPoints(quad.corners[size_t(i)]);
    b.min = glm::min(glm::min(b.corners[0], b.corners[1]), glm::min(b.corners[2], b.corners[3]));
    b.max = glm::max(glm::max(b.corners[0], b.corners[1]), glm::max(b.corners[2], b.corners[3]));
    b.axisAligned = quad.axisAligned();
    return b;
}

void UiPainter::Paint(const std::vector<UiDrawItem>& items) {
    for (const UiDrawItem& item : items) {
        if (item.image) PaintImage(item);
        if (item.text) PaintText(item);
    }
}

void UiPainter::PaintShape(const SpriteLook& look, const UiQuad& quad, ImU32 fill) {
    Box b = ToBox(quad);
    glm::vec2 size = b.size();
    if (size.x < 0.5f || size.y < 0.5f) return;
    if (IsRound(look.shape)) {
        // An ellipse through the quad's edge midpoints, so that turned widgets stay round.
        glm::vec2 c = b.center();
        // Half of the bottom and left edges as vectors. Centre plus ax times cosine plus ay times
        // sine runs round the ellipse even when the edges are turned.
        glm::vec2 ax = (b.corners[1] - b.corners[0]) * 0.5f;
        glm::vec2 ay = (b.corners[3] - b.corners[0]) * 0.5f;
        list_.PathClear();
        for (int i = 0; i < 48; ++i) {
            float t = kTwoPi * float(i) / 48.0f;
            list_.PathLineTo(Im(c + ax * std::cos(t) + ay * std::sin(t)));
        }
        float thickness = std::min(glm::length(ax), glm::length(ay)) * 0.24f;
        if (look.shape == SpriteShape::Ring) {
            list_.PathStroke(fill, ImDrawFlags_Closed, thickness);
        } else {
            list_.PathFillConvex(fill);
        }
        return;
    }
    // Rounded corners exist only for upright rectangles; a turned one is drawn with sharp corners.
    if (b.axisAligned) {
        list_.AddRectFilled(Im(b.min), Im(b.max), fill, Rounding(look.shape, size));
    } else {
        list_.AddQuadFilled(Im(b.corners[0]), Im(b.corners[1]), Im(b.corners[2]), Im(b.corners[3]),
                            fill);
    }
}

// A pie from twelve o'clock, clockwise, bounded by the shape's outline. Drawn as convex
// wedges of at most a half turn each.
void UiPainter::PaintRadial(const SpriteLook& look, const UiQuad& quad, float amount, ImU32 color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    Box b = ToBox(quad);
    glm::vec2 c = b.center();
    glm::vec2 half = b.size() * 0.5f;
    // Angle 0 points up because y grows downwards here, and growing angles run clockwise. A box is
    // cut where the ray meets the nearer side: with half sizes 50 and 20 at 45 degrees the
    // distances are 70.7 and 28.3, so the point lies on the top edge. The bounding box is used, so
    // a turned widget's pie does not turn with it.
    auto boundary = [&](float angle) {
        glm::vec2 dir(std::sin(angle), -std::cos(angle));
        if (IsRound(look.shape)) return c + dir * half;
        float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
        float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
        return c + dir * std::min(tx, ty);
    };
    float end = kTwoPi * amount;
    // A wedge wider than a half turn would not be convex, as the convex fill requires. An amount
    // of 0.75 gives one wedge of a half turn and one of a quarter.
    for (float start = 0.0f; start < end; start += kTwoPi * 0.5f) {
        float stop = std::min(start + kTwoPi * 0.5f, end);
        list_.PathClear();
        list_.PathLineTo(Im(c));
        // About 64 steps for a full circle, with at least two so that a thin wedge still has an
        // area.
        int steps = std::max(2, int((stop - start) / kTwoPi * 64.0f));
        for (int i = 0; i <= steps; ++i)
            list_.PathLineTo(Im(boundary(start + (stop - start) * float(i) / float(steps))));
        list_.PathFillConvex(color);
    }
}

void UiPainter::PaintImage(const UiDrawItem& item) {
    const Image& image = *item.image;
    const SpriteLook& look = sprites_.Look(image.sprite);
    glm::vec4 tint = item.color;
    ImU32 fill = ToColor(look.fill * tint);
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == Image::FillMethod::Radial360) {
        // The icon isn't drawn for a radial fill, so a sprite that has one lends the pie its
        // primary colour instead.
        glm::vec4 pie = look.icon == SpriteIcon::None ? look.fill : look.primary;
        PaintRadial(look, item.quad, amount, ToColor(pie * tint));
        return;
    }
    bool partial = image.fillMethod != Image::FillMethod::None && amount < 1.0f;
    if (partial && amount <= 0.0f) return;
    Box whole = ToBox(item.quad);
    // A clip rectangle can't be turned, so only an upright image is clipped. A turned one is drawn
    // squeezed into the filled part of its quad.
    bool clipped = partial && whole.axisAligned;
    if (clipped) {
        // The shape keeps its full outline; only the filled part of it shows.
        Box part = ToBox(item.quad.Part(image.fillMethod == Image::FillMethod::Horizontal, amount));
        list_.PushClipRect(Im(part.min), Im(part.max), true);
    }
    const UiQuad& quad =
        partial && !clipped
            ? item.quad.Part(image.fillMethod == Image::FillMethod::Horizontal, amount)
            : item.quad;
    if (look.fill.a > 0.0f) PaintShape(look, quad, fill);
    if (look.icon != SpriteIcon::None) {
        Box b = ToBox(quad);
        DrawSpriteIcon(list_, look.icon, Im(b.min), Im(b.max), ToColor(look.primary * tint),
                       ToColor(look.secondary * tint));
    }
    // Must match the push above, or the clip would stay on for the following widgets; keep early
    // returns out of the stretch between them.
    if (clipped) list_.PopClipRect();
}

// A text enlarged by the text-size setting gives back what no longer fits its box (or the
// screen), down to its default size; the default size itself stays, even where it overflows.
float UiPainter::FitSize(ImFont* font, std::string_view text, float size, float boxWidth,
                         float defaultSize) const {
    float widest = 0.0f;
    size_t start = 0;
    // The comparison includes the end so that an empty text or an empty last line still gets its
    // pass. Without a further newline, end becomes the size and start moves past it, which ends
    // the loop.
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(
            widest,
            font->CalcTextSizeA(size, 1e9f, 0.0f, text.data() + start, text.data() + end).x);
        start = end + 1;
    }
    float room = std::min(boxWidth, screenSize_.x / scale_.x - 8.0f);
    if (widest <= room || widest <= 0.0f) return size;
    // Width grows about in step with size, so one division is enough. At size 30 with a widest
    // line of 300 and room for 200 the result is 20, or 24 if that is the default.
    return std::max(defaultSize, size * room / widest);
}

void UiPainter::PaintText(const UiDrawItem& item) {
    ImFont* font = fonts_.font();
    if (!font) return;
    if (item.text->fontSize * item.unitsToPixels < 1.0f) return;  // shrunk away on purpose
    float size = TextPixelSize(item.text->fontSize, item.unitsToPixels, textScale_) / scale_.y;
    Box box = ToBox(item.quad);
    std::string_view text = item.text->text;
    size = FitSize(font, text, size, box.size().x,
                   TextPixelSize(item.text->fontSize, item.unitsToPixels, 1.0f) / scale_.y);
    int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    // Lines are exactly one size apart and the block is centred: three lines of 20 around a centre
    // of 100 start at 70.
    float y = box.center().y - float(lines) * size * 0.5f;
    // Pulled in from the top and bottom edges too, rather than cut off.
    float screenHeight = screenSize_.y / scale_.y;
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // doesn't allow. A block taller than the screen starts at 4.
    y = std::clamp(y, 4.0f, std::max(4.0f, screenHeight - float(lines) * size - 4.0f));
    ImU32 color = ToColor(item.color);
    // Light text gets a dark outline and drop shadow so that it reads over a light floor too;
    // dark text sits on its own light panels and needs none.
    bool rimmed = TextGetsOutline(item.color);
    // The rim's alpha follows the text's, so both fade together.
    ImU32 rim = ToColor({glm::vec3(kTextOutline), kTextOutline.a * item.color.a});
    float rimWidth = std::max(1.0f, size * 0.05f);
    float screenWidth = screenSize_.x / scale_.x;
    float drop = std::max(1.0f, size * 0.06f);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        const char* b = text.data() + start;
        const char* e = text.data() + end;
        float width = font->CalcTextSizeA(size, 1e9f, 0.0f, b, e).x;
        float x = box.min.x;
        if (item.text->alignment == Text::Align::Center) x = box.center().x - width * 0.5f;
        if (item.text->alignment == Text::Align::Right) x = box.max.x - width;
        // A label near the screen's edge is pulled in rather than cut off.
        x = std::clamp(x, 4.0f, std::max(4.0f, screenWidth - width - 4.0f));
        if (rimmed) {
            // The shadow and the four diagonal rim copies go in first, because the text itself has
            // to cover their middle.
            list_.AddText(font, size, ImVec2(x + drop * 0.3f, y + drop), rim, b, e);
            for (ImVec2 d : {ImVec2(-1, -1), ImVec2(1, -1), ImVec2(-1, 1), ImVec2(1, 1)})
                list_.AddText(font, size, ImVec2(x + d.x * rimWidth, y + d.y * rimWidth), rim, b,
                              e);
        }
        list_.AddText(font, size, ImVec2(x, y), color, b, e);
        y += size;
        start = end + 1;
    }
}

void UiPainter::PaintJoystick(glm::vec2 center, glm::vec2 handle, float rangePixels) {
    glm::vec2 c = ToPoints(center);
    glm::vec2 h = ToPoints(handle);
    // One scale serves both directions so that the stick stays a circle. The other sizes derive
    // from it: a range of 100 gives a knob radius of 42.
    float range = rangePixels / scale_.y;
    list_.AddCircleFilled(Im(c), range, IM_COL32(0, 0, 0, 50), 48);
    list_.AddCircle(Im(c), range, IM_COL32(255, 255, 255, 170), 48, std::max(2.0f, range * 0.06f));
    list_.AddCircleFilled(Im(h), range * 0.42f, IM_COL32(255, 255, 255, 210), 32);
    list_.AddCircle(Im(h), range * 0.42f, IM_COL32(0, 0, 0, 70), 32, 2.0f);
}

}  // namespace sy
