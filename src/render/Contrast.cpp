/*
 * Judges how readable one colour is on another, using the WCAG luminance and contrast formulas on
 * sRGB colours.
 */
#include "render/Contrast.h"

#include <algorithm>
#include <cmath>

namespace sy {
namespace {

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(glm::vec3 c) {
    c = glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    float la = RelativeLuminance(a);
    float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec3 Over(glm::vec4 top, glm::vec3 bottom) {
    return glm::vec3(top) * top.a + bottom * (1.0f - top.a);
}

bool TextGetsOutline(glm::vec4 c) {
    // Weighs the stored sRGB channels directly, without Linear, and ignores alpha: grey 0.6 gets
    // an outline, grey 0.5 or darker does not.
    return glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f)) > 0.5f;
}

}  // namespace sy
