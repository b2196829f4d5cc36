/*
 * Paints small pictures out of filled and stroked ImGui primitives, so they scale to any widget
 * size without textures. DrawSpriteIcon fits a square into the caller's box, bundles it with the
 * tinted colours in a Pad, and a switch hands that Pad to one picture function. The picture
 * functions work in unit coordinates, and Pad turns these into pixels as it appends to the draw
 * list. Order matters inside a picture: later primitives cover earlier ones, which is how straws,
 * fillings and handles get hidden behind the parts in front of them.
 */
#include "render/SpriteIcons.h"

#include <algorithm>
#include <cmath>

namespace sy {

// Multiplies the alpha already there instead of replacing it, so a faded colour stays faded: alpha
// 128 with 0.5 becomes 64.
ImU32 WithAlpha(ImU32 color, float alpha) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    c.w *= alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}

// Moves red, green and blue the fraction |amount| of the way to the target and leaves alpha alone.
// A channel at 0.4 becomes 0.7 with amount 0.5, and 0.3 with amount -0.25; zero changes nothing.
ImU32 Shade(ImU32 color, float amount) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    float target = amount > 0.0f ? 1.0f : 0.0f;
    float t = std::abs(amount);
    c.x += (target - c.x) * t;
    c.y += (target - c.y) * t;
    c.z += (target - c.z) * t;
    return ImGui::ColorConvertFloat4ToU32(c);
}

namespace {

constexpr float kPi = 3.14159265f;

// An icon's drawing square: points in 0..1 (y down) map into it.
struct Pad {
    // Borrowed from the caller, so a Pad must not outlive the draw call it was built for.
    ImDrawList& list;
    ImVec2 origin;
    float size;
    ImU32 a;  // primary, tinted
    ImU32 b;  // secondary, tinted
    // White and dark carry the primary colour's alpha, so details drawn in them fade together with
    // the icon.
    ImU32 white;
    ImU32 dark;

    // For positions. With origin (100, 50) and size 40, the point (0.5, 0.25) lands on (120, 60).
    // Nothing clips values outside 0..1; they land outside the square.
    ImVec2 P(float u, float v) const { return {origin.x + u * size, origin.y + v * size}; }
    // For lengths such as radii, widths and roundings, which scale with the square but take no
    // origin.
    float S(float f) const { return f * size; }

    void Rect(float u0, float v0, float u1, float v1, ImU32 c, float round = 0.0f,
              ImDrawFlags flags = 0) const {
        list.AddRectFilled(P(u0, v0), P(u1, v1), c, S(round), flags);
    }
    void Circle(float u, float v, float r, ImU32 c) const {
        // The segment count follows the pixel radius within limits: 5 pixels give 12 segments, 30
        // give 30 and 100 give 48.
        list.AddCircleFilled(P(u, v), S(r), c, std::clamp(int(S(r)), 12, 48));
    }
    void Ring(float u, float v, float r, float w, ImU32 c) const {
        // The stroke is centred on the radius: r 0.33 with w 0.05 covers 0.305 to 0.355.
        list.AddCircle(P(u, v), S(r), c, std::clamp(int(S(r)), 12, 48), S(w));
    }
    void Line(float u0, float v0, float u1, float v1, float w, ImU32 c) const {
        list.AddLine(P(u0, v0), P(u1, v1), c, S(w));
    }
    void Tri(float u0, float v0, float u1, float v1, float u2, float v2, ImU32 c) const {
        list.AddTriangleFilled(P(u0, v0), P(u1, v1), P(u2, v2), c);
    }
    void Quad(float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3,
              ImU32 c) const {
        list.AddQuadFilled(P(u0, v0), P(u1, v1), P(u2, v2), P(u3, v3), c);
    }
    // The lower (down = true) or upper half of an ellipse.
    void HalfEllipse(float u, float v, float ru, float rv, bool down, ImU32 c) const {
        // The path buffer belongs to the draw list, so points left there by other code would join
        // this outline.
        list.PathClear();
        // Both ends are included, giving 25 points from the right tip to the left one. The fill
        // closes the outline along the flat side at v.
        for (int i = 0; i <= 24; ++i) {
            float t = kPi * float(i) / 24.0f;
            float y = std::sin(t) * rv;
            // The sine is not negative over this half turn and y grows downwards, so adding it
            // gives the lower half.
            list.PathLineTo(P(u + std::cos(t) * ru, v + (down ? y : -y)));
        }
        list.PathFillConvex(c);
    }
    void Ellipse(float u, float v, float ru, float rv, ImU32 c) const {
        list.PathClear();
        // Stops before the full turn, because the fill joins the last point to the first by
        // itself.
        for (int i = 0; i < 32; ++i) {
            float t = 2.0f * kPi * float(i) / 32.0f;
            list.PathLineTo(P(u + std::cos(t) * ru, v + std::sin(t) * rv));
        }
        list.PathFillConvex(c);
    }
    void Outline(float u0, float v0, float u1, float v1, ImU32 c, float round, float w) const {
        list.AddRect(P(u0, v0), P(u1, v1), c, S(round), 0, S(w));
    }
};

// Stacked from the top in bands that meet: the dome ends at 0.46, where the green strip starts,
// then come the patty at 0.53 and the lower bun at 0.66. The strip is the widest, so it sticks out
// at the sides.
void Burger(const Pad& p) {
    p.HalfEllipse(0.5f, 0.46f, 0.38f, 0.28f, false, p.a);
    for (float u : {0.36f, 0.5f, 0.63f})
        p.Ellipse(u, 0.32f, 0.03f, 0.018f, p.white);
    p.Rect(0.10f, 0.46f, 0.90f, 0.53f, IM_COL32(104, 178, 60, 255), 0.03f);
    p.Rect(0.13f, 0.53f, 0.87f, 0.66f, p.b, 0.05f);
    p.Rect(0.12f, 0.66f, 0.88f, 0.82f, p.a, 0.07f);
}

// Shared by two drinks that differ in the band's colour. The straw comes first so that the cup and
// lid hide its lower end.
void Cup(const Pad& p, ImU32 band) {
    p.Line(0.58f, 0.06f, 0.52f, 0.30f, 0.06f, p.white);
    p.Quad(0.22f, 0.24f, 0.78f, 0.24f, 0.70f, 0.92f, 0.30f, 0.92f, p.a);
    // The band's corners follow the taper of the cup: its left side runs from 0.25 to 0.265
    // between v 0.50 and 0.64.
    p.Quad(0.25f, 0.50f, 0.75f, 0.50f, 0.735f, 0.64f, 0.265f, 0.64f, band);
    p.Rect(0.18f, 0.18f, 0.82f, 0.27f, Shade(p.a, -0.45f), 0.04f);
}

void Fries(const Pad& p) {
    for (int i = 0; i < 5; ++i) {
        float u = 0.28f + 0.11f * float(i);
        // Integer remainders vary the heights: for i = 0 to 4 they are 0, 1, 2, 0, 1, so the tops
        // lie at 0.10, 0.16, 0.22, 0.10 and 0.16.
        float top = 0.10f + 0.06f * float((i * 7) % 3);
        p.Rect(u - 0.04f, top, u + 0.04f, 0.6f, p.b, 0.02f);
    }
    // The carton starts at 0.42 and covers the sticks' lower ends at 0.6.
    p.Quad(0.18f, 0.42f, 0.82f, 0.42f, 0.72f, 0.92f, 0.28f, 0.92f, p.a);
    p.Circle(0.5f, 0.62f, 0.08f, Shade(p.b, 0.3f));
}

void Money(const Pad& p) {
    p.Rect(0.06f, 0.24f, 0.94f, 0.76f, p.a, 0.06f);
    p.Outline(0.11f, 0.29f, 0.89f, 0.71f, p.b, 0.04f, 0.035f);
    p.Ellipse(0.5f, 0.5f, 0.14f, 0.15f, p.b);
    // Drawn in the primary colour, so it looks cut out of the ellipse.
    p.Line(0.5f, 0.40f, 0.5f, 0.60f, 0.05f, p.a);
}

// Built back to front: the rear shell, then fillings straddling its flat edge, then a smaller and
// lighter front shell. The front starts at 0.46 and hides the fillings' lower parts, while the
// rear shell stays visible as a rim.
void Taco(const Pad& p) {
    p.HalfEllipse(0.5f, 0.42f, 0.42f, 0.42f, true, p.a);
    for (float u : {0.22f, 0.38f, 0.55f, 0.72f})
        p.Circle(u, 0.42f, 0.09f, p.b);
    for (float u : {0.30f, 0.62f})
        p.Circle(u, 0.38f, 0.05f, IM_COL32(220, 50, 40, 255));
    p.HalfEllipse(0.5f, 0.46f, 0.36f, 0.34f, true, Shade(p.a, 0.15f));
}

void Burrito(const Pad& p) {
    // A line has flat ends, so the circles at its end points use half its width, 0.18, to round
    // them off.
    p.Line(0.22f, 0.78f, 0.78f, 0.22f, 0.36f, p.a);
    p.Circle(0.22f, 0.78f, 0.18f, p.a);
    p.Circle(0.78f, 0.22f, 0.18f, Shade(p.b, 0.2f));
    p.Circle(0.78f, 0.22f, 0.11f, IM_COL32(120, 170, 60, 255));
    p.Line(0.32f, 0.50f, 0.50f, 0.68f, 0.03f, p.b);
    p.Line(0.46f, 0.38f, 0.62f, 0.54f, 0.03f, p.b);
}

void Nachos(const Pad& p) {
    // The bowl goes down first and the chips overlap its edge at 0.62; the topping comes last,
    // across the chips.
    p.HalfEllipse(0.5f, 0.62f, 0.44f, 0.28f, true, IM_COL32(230, 90, 40, 255));
    p.Tri(0.12f, 0.66f, 0.38f, 0.16f, 0.52f, 0.66f, p.a);
    p.Tri(0.48f, 0.66f, 0.66f, 0.14f, 0.88f, 0.66f, Shade(p.a, -0.1f));
    p.Tri(0.30f, 0.66f, 0.52f, 0.30f, 0.70f, 0.66f, Shade(p.a, 0.1f));
    p.HalfEllipse(0.5f, 0.62f, 0.30f, 0.08f, false, p.b);
}

void CottonCandy(const Pad& p) {
    // The cone's wide end at 0.56 lies under the lowest puff, which reaches down to 0.63.
    p.Tri(0.44f, 0.56f, 0.56f, 0.56f, 0.5f, 0.96f, p.b);
    p.Circle(0.36f, 0.40f, 0.19f, p.a);
    p.Circle(0.64f, 0.40f, 0.19f, p.a);
    p.Circle(0.50f, 0.25f, 0.20f, Shade(p.a, 0.15f));
    p.Circle(0.50f, 0.47f, 0.16f, p.a);
}

void Corn(const Pad& p) {
    p.Ellipse(0.5f, 0.42f, 0.17f, 0.36f, p.a);
    for (float v : {0.22f, 0.34f, 0.46f, 0.58f})
        p.Line(0.38f, v, 0.62f, v, 0.015f, Shade(p.a, -0.25f));
    // The two leaves follow the cob so that they wrap over its lower part.
    p.Tri(0.20f, 0.95f, 0.34f, 0.35f, 0.52f, 0.95f, p.b);
    p.Tri(0.48f, 0.95f, 0.66f, 0.35f, 0.80f, 0.95f, Shade(p.b, -0.15f));
}

// The sausage lies between two layers of bun: the front layer starts at 0.50 and leaves only the
// strip from 0.36 to 0.50 of the sausage showing.
void HotDog(const Pad& p) {
    p.Rect(0.08f, 0.40f, 0.92f, 0.72f, p.b, 0.16f);
    p.Rect(0.04f, 0.36f, 0.96f, 0.54f, p.a, 0.09f);
    p.Rect(0.08f, 0.50f, 0.92f, 0.70f, Shade(p.b, 0.1f), 0.10f);
    for (int i = 0; i < 6; ++i) {
        float u = 0.18f + 0.11f * float(i);
        // Six slanted dashes, starting at 0.18 and stepping 0.11, the last ending at 0.785. They
        // stay within the visible strip of sausage.
        p.Line(u, 0.40f, u + 0.055f, 0.48f, 0.03f, IM_COL32(255, 214, 0, 255));
    }
}

void Lemonade(const Pad& p) {
    // The glass is slightly see-through, and the drink starts lower, at 0.32, which leaves an
    // empty rim above it.
    p.Quad(0.24f, 0.18f, 0.76f, 0.18f, 0.70f, 0.92f, 0.30f, 0.92f, WithAlpha(p.white, 0.85f));
    p.Quad(0.26f, 0.32f, 0.74f, 0.32f, 0.69f, 0.89f, 0.31f, 0.89f, p.a);
    p.Circle(0.72f, 0.22f, 0.14f, p.b);
    p.Circle(0.72f, 0.22f, 0.10f, Shade(p.b, 0.5f));
    // Comes after the glass and the drink, so the part inside them remains visible.
    p.Line(0.44f, 0.06f, 0.50f, 0.60f, 0.04f, IM_COL32(230, 60, 80, 255));
}

void Milkshake(const Pad& p) {
    p.Line(0.60f, 0.04f, 0.54f, 0.30f, 0.05f, p.b);
    p.Quad(0.24f, 0.42f, 0.76f, 0.42f, 0.68f, 0.94f, 0.32f, 0.94f, p.a);
    // The cream's flat side at 0.44 overlaps the cup's top at 0.42, leaving no gap, and covers the
    // straw's lower end.
    p.HalfEllipse(0.5f, 0.44f, 0.30f, 0.20f, false, p.white);
    p.Circle(0.5f, 0.20f, 0.07f, IM_COL32(220, 30, 50, 255));
    p.Rect(0.27f, 0.58f, 0.73f, 0.64f, p.b);
}

void DogFood(const Pad& p) {
    for (float u : {0.30f, 0.42f, 0.55f, 0.67f})
        p.Circle(u, 0.50f, 0.07f, p.a);
    for (float u : {0.36f, 0.50f, 0.62f})
        p.Circle(u, 0.42f, 0.06f, Shade(p.a, 0.2f));
    // The bowl and its rim cover the undersides of the food, which reaches down to 0.57.
    p.HalfEllipse(0.5f, 0.54f, 0.40f, 0.32f, true, IM_COL32(220, 60, 60, 255));
    p.Rect(0.10f, 0.52f, 0.90f, 0.60f, IM_COL32(240, 90, 90, 255), 0.04f);
    p.Line(0.36f, 0.72f, 0.64f, 0.72f, 0.06f, p.b);
    // The knobs' radius of 0.05 exceeds half the bar's width, 0.03, so they bulge at the ends like
    // a bone.
    for (float u : {0.36f, 0.64f})
        p.Circle(u, 0.72f, 0.05f, p.b);
}

void Toilet(const Pad& p) {
    p.Rect(0.56f, 0.10f, 0.86f, 0.56f, p.a, 0.05f);
    p.HalfEllipse(0.46f, 0.52f, 0.36f, 0.30f, true, p.a);
    p.Ellipse(0.46f, 0.52f, 0.30f, 0.08f, p.b);
    p.Rect(0.34f, 0.74f, 0.58f, 0.92f, Shade(p.a, -0.1f), 0.03f);
    // Tank and bowl share one colour, so this faint edge is what separates them where they
    // overlap.
    p.Outline(0.56f, 0.10f, 0.86f, 0.56f, WithAlpha(p.dark, 0.3f), 0.05f, 0.02f);
}

void Coin(const Pad& p) {
    // The same disc 0.04 lower in the accent colour shows as a crescent below the face and gives
    // the coin thickness.
    p.Circle(0.5f, 0.52f, 0.44f, p.b);
    p.Circle(0.5f, 0.48f, 0.44f, p.a);
    p.Ring(0.5f, 0.48f, 0.33f, 0.05f, p.b);
    p.Rect(0.44f, 0.30f, 0.56f, 0.66f, p.b, 0.04f);
    p.Circle(0.36f, 0.32f, 0.06f, WithAlpha(p.white, 0.7f));
}

void Lock(const Pad& p) {
    // A whole ring is enough for the shackle, because the body starting at 0.42 hides its lower
    // part.
    p.Ring(0.5f, 0.38f, 0.20f, 0.08f, p.b);
    p.Rect(0.18f, 0.42f, 0.82f, 0.92f, p.a, 0.08f);
    p.Circle(0.5f, 0.62f, 0.07f, p.b);
    p.Rect(0.47f, 0.62f, 0.53f, 0.78f, p.b);
}

void Star(const Pad& p, ImU32 c) {
    // Slightly below the middle because the star reaches further up than down: it spans about 0.08
    // to 0.91, leaving similar margins.
    ImVec2 centre = p.P(0.5f, 0.54f);
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        float r = p.S(i % 2 == 0 ? 0.46f : 0.20f);
        // Ten points, 36 degrees apart, starting straight up; even ones are tips and odd ones are
        // the notches between them.
        float t = -kPi / 2.0f + kPi * float(i) / 5.0f;
        pts[i] = {centre.x + std::cos(t) * r, centre.y + std::sin(t) * r};
    }
    // A star is not convex, so it is filled as triangles around the centre. The modulo joins the
    // last point back to the first.
    for (int i = 0; i < 10; ++i)
        p.list.AddTriangleFilled(centre, pts[i], pts[(i + 1) % 10], c);
}

void Smile(const Pad& p) {
    p.Circle(0.5f, 0.5f, 0.44f, p.a);
    p.Ellipse(0.36f, 0.38f, 0.05f, 0.08f, p.b);
    p.Ellipse(0.64f, 0.38f, 0.05f, 0.08f, p.b);
    p.list.PathClear();
    // With y down, angles from 27 to 153 degrees run through the bottom of the circle, which makes
    // the mouth curve upwards at its ends.
    p.list.PathArcTo(p.P(0.5f, 0.52f), p.S(0.24f), 0.15f * kPi, 0.85f * kPi, 16);
    p.list.PathStroke(p.b, 0, p.S(0.06f));
}

void Play(const Pad& p) {
    p.Rect(0.06f, 0.18f, 0.94f, 0.82f, p.a, 0.14f);
    p.Tri(0.40f, 0.32f, 0.40f, 0.68f, 0.68f, 0.50f, p.b);
}

void Person(const Pad& p) {
    p.Circle(0.5f, 0.30f, 0.18f, p.b);
    // The shoulders peak at 0.52, leaving a small gap below the head, which ends at 0.48.
    p.HalfEllipse(0.5f, 0.92f, 0.34f, 0.40f, false, p.a);
}

void ArrowUp(const Pad& p) {
    p.Tri(0.5f, 0.06f, 0.90f, 0.50f, 0.10f, 0.50f, p.a);
    // The shaft starts at 0.48, inside the head that ends at 0.50, so no seam shows between them.
    p.Rect(0.34f, 0.48f, 0.66f, 0.92f, p.a, 0.03f);
    p.Line(0.5f, 0.20f, 0.5f, 0.86f, 0.04f, WithAlpha(p.b, 0.5f));
}

void Check(const Pad& p) {
    p.Circle(0.5f, 0.5f, 0.44f, p.a);
    // One polyline instead of two lines, so that the strokes join at the corner without a notch.
    ImVec2 pts[] = {p.P(0.28f, 0.52f), p.P(0.44f, 0.68f), p.P(0.74f, 0.34f)};
    p.list.AddPolyline(pts, 3, p.b, 0, p.S(0.1f));
}

void Cross(const Pad& p) {
    p.Circle(0.5f, 0.5f, 0.44f, p.a);
    p.Line(0.32f, 0.32f, 0.68f, 0.68f, 0.1f, p.b);
    p.Line(0.68f, 0.32f, 0.32f, 0.68f, 0.1f, p.b);
}

void Bike(const Pad& p) {
    p.Ring(0.24f, 0.66f, 0.18f, 0.05f, p.a);
    p.Ring(0.76f, 0.66f, 0.18f, 0.05f, p.a);
    // Traces the frame in one stroke, passing twice through (0.68, 0.40) and (0.42, 0.40) to reach
    // both wheels and close the triangle.
    ImVec2 frame[] = {p.P(0.24f, 0.66f), p.P(0.42f, 0.40f), p.P(0.68f, 0.40f), p.P(0.76f, 0.66f),
                      p.P(0.68f, 0.40f), p.P(0.50f, 0.66f), p.P(0.42f, 0.40f)};
    p.list.AddPolyline(frame, 7, p.b, 0, p.S(0.05f));
    p.Line(0.38f, 0.32f, 0.48f, 0.32f, 0.05f, p.a);
    p.Line(0.66f, 0.40f, 0.62f, 0.26f, 0.05f, p.a);
}

void Hoverboard(const Pad& p) {
    p.Ellipse(0.5f, 0.74f, 0.40f, 0.08f, WithAlpha(p.a, 0.4f));
    p.Rect(0.08f, 0.46f, 0.92f, 0.62f, p.a, 0.08f);
    p.Rect(0.14f, 0.40f, 0.86f, 0.48f, p.b, 0.04f);
}

void Rollers(const Pad& p) {
    p.Rect(0.26f, 0.10f, 0.56f, 0.66f, p.a, 0.06f);
    // Overlaps the upright piece in the same colour, so the two read as one L-shaped boot.
    p.Rect(0.26f, 0.46f, 0.82f, 0.72f, p.a, 0.10f);
    for (float u : {0.32f, 0.54f, 0.76f})
        p.Circle(u, 0.82f, 0.09f, p.b);
}

void Suitcase(const Pad& p) {
    // The handle's lower edge disappears behind the body, which starts at 0.28.
    p.Outline(0.36f, 0.14f, 0.64f, 0.32f, p.a, 0.05f, 0.06f);
    p.Rect(0.10f, 0.28f, 0.90f, 0.88f, p.a, 0.08f);
    p.Rect(0.10f, 0.50f, 0.90f, 0.56f, Shade(p.a, -0.25f));
    for (float u : {0.26f, 0.74f})
        p.Rect(u - 0.05f, 0.44f, u + 0.05f, 0.60f, p.b, 0.02f);
}

void Clock(const Pad& p) {
    p.Circle(0.5f, 0.5f, 0.44f, p.a);
    // The rim covers radii 0.39 to 0.45 and so hides the edge of the face at 0.44.
    p.Ring(0.5f, 0.5f, 0.42f, 0.06f, p.b);
    p.Line(0.5f, 0.5f, 0.5f, 0.24f, 0.06f, p.b);
    p.Line(0.5f, 0.5f, 0.68f, 0.56f, 0.06f, p.b);
}

void PauseBars(const Pad& p) {
    p.Rect(0.22f, 0.16f, 0.42f, 0.84f, p.a, 0.05f);
    p.Rect(0.58f, 0.16f, 0.78f, 0.84f, p.a, 0.05f);
}

// Points down at what it marks; a dark rim keeps it visible on a yellow or a light floor.
void ArrowDown(const Pad& p) {
    // The rim is a larger arrow in the secondary colour with a smaller one in the primary laid
    // over it, so both pairs must change together.
    p.Tri(0.5f, 0.96f, 0.04f, 0.50f, 0.96f, 0.50f, p.b);
    p.Rect(0.28f, 0.02f, 0.72f, 0.54f, p.b, 0.05f);
    p.Tri(0.5f, 0.88f, 0.14f, 0.56f, 0.86f, 0.56f, p.a);
    p.Rect(0.35f, 0.08f, 0.65f, 0.58f, p.a, 0.03f);
}

// A counter with a tray and a bell: where orders are served.
void Counter(const Pad& p) {
    p.Rect(0.06f, 0.58f, 0.94f, 0.92f, p.a, 0.05f);
    p.Rect(0.02f, 0.50f, 0.98f, 0.60f, Shade(p.a, -0.3f), 0.03f);
    p.HalfEllipse(0.5f, 0.46f, 0.24f, 0.26f, false, p.b);
    // The tray covers the bell's flat base at 0.46 and rests on the counter top at 0.50.
    p.Rect(0.20f, 0.44f, 0.80f, 0.50f, p.b, 0.02f);
    p.Circle(0.5f, 0.18f, 0.04f, p.b);
}

}  // namespace

void DrawSpriteIcon(ImDrawList& list, SpriteIcon icon, ImVec2 boxMin, ImVec2 boxMax, ImU32 primary,
                    ImU32 secondary) {
    // The shorter side decides, so icons keep their proportions in a wide or tall box.
    float size = std::min(boxMax.x - boxMin.x, boxMax.y - boxMin.y);
    // Also catches empty and inverted boxes, whose size is zero or negative.
    if (size <= 1.0f) return;
    // Centres the square: a box from (10, 20) to (110, 80) gives size 60 and origin (30, 20).
    ImVec2 origin{(boxMin.x + boxMax.x - size) * 0.5f, (boxMin.y + boxMax.y - size) * 0.5f};
    float alpha = ImGui::ColorConvertU32ToFloat4(primary).w;
    Pad p{list,
          origin,
          size,
          primary,
          secondary,
          WithAlpha(IM_COL32_WHITE, alpha),
          WithAlpha(IM_COL32_BLACK, alpha)};
    // There is no default case: an icon added to the enumeration draws nothing until it gets a
    // case here.
    switch (icon) {
        case SpriteIcon::None:
            break;
        case SpriteIcon::Burger:
            Burger(p);
            break;
        case SpriteIcon::Cola:
            Cup(p, p.white);
            break;
        case SpriteIcon::Fries:
            Fries(p);
            break;
        case SpriteIcon::Money:
            Money(p);
            break;
        case SpriteIcon::OrangeSoda:
            Cup(p, p.b);
            break;
        case SpriteIcon::Taco:
            Taco(p);
            break;
        case SpriteIcon::Burrito:
            Burrito(p);
            break;
        case SpriteIcon::Nachos:
            Nachos(p);
            break;
        case SpriteIcon::CottonCandy:
            CottonCandy(p);
            break;
        case SpriteIcon::Corn:
            Corn(p);
            break;
        case SpriteIcon::HotDog:
            HotDog(p);
            break;
        case SpriteIcon::Lemonade:
            Lemonade(p);
            break;
        case SpriteIcon::Milkshake:
            Milkshake(p);
            break;
        case SpriteIcon::DogFood:
            DogFood(p);
            break;
        case SpriteIcon::Toilet:
            Toilet(p);
            break;
        case SpriteIcon::Coin:
            Coin(p);
            break;
        case SpriteIcon::Lock:
            Lock(p);
            break;
        case SpriteIcon::Star:
            Star(p, p.a);
            break;
        case SpriteIcon::Smile:
            Smile(p);
            break;
        case SpriteIcon::Play:
            Play(p);
            break;
        case SpriteIcon::Person:
            Person(p);
            break;
        case SpriteIcon::ArrowUp:
            ArrowUp(p);
            break;
        case SpriteIcon::Check:
            Check(p);
            break;
        case SpriteIcon::Cross:
            Cross(p);
            break;
        case SpriteIcon::Bike:
            Bike(p);
            break;
        case SpriteIcon::Hoverboard:
            Hoverboard(p);
            break;
        case SpriteIcon::Rollers:
            Rollers(p);
            break;
        case SpriteIcon::Suitcase:
            Suitcase(p);
            break;
        case SpriteIcon::Clock:
            Clock(p);
            break;
        case SpriteIcon::Pause:
            PauseBars(p);
            break;
        case SpriteIcon::ArrowDown:
            ArrowDown(p);
            break;
        case SpriteIcon::Counter:
            Counter(p);
            break;
    }
}

}  // namespace sy
