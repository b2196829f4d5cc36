#pragma once

#include <glm/glm.hpp>

namespace sy {

// Colour contrast as screen readers of text judge it: relative luminance of sRGB colours and
// the ratio (L1 + 0.05) / (L2 + 0.05), from 1 (none) to 21 (black on white). Labels and prices
// want at least kMinTextContrast.
constexpr float kMinTextContrast = 4.5f;

float RelativeLuminance(glm::vec3 srgb);
float ContrastRatio(glm::vec3 a, glm::vec3 b);
// A colour with alpha laid over an opaque one.
glm::vec3 Over(glm::vec4 top, glm::vec3 bottom);

// Light text is drawn with a dark outline (kTextOutline) so that it reads on any floor.
bool TextGetsOutline(glm::vec4 textColor);
inline constexpr glm::vec4 kTextOutline{0.0f, 0.0f, 0.0f, 0.85f};

}  // namespace sy
