#pragma once

#include <imgui.h>

#include "render/SpriteLooks.h"

namespace sy {

// Draws an icon into the largest square centred in the box (ImGui coordinates, y down).
// `primary` and `secondary` are the look's colours, already tinted.
void DrawSpriteIcon(ImDrawList& list, SpriteIcon icon, ImVec2 boxMin, ImVec2 boxMax, ImU32 primary,
                    ImU32 secondary);

// Scales a colour's alpha (0..1), for outlines and shades drawn in an icon's colours.
ImU32 WithAlpha(ImU32 color, float alpha);
// Mixes a colour towards white (amount > 0) or black (amount < 0).
ImU32 Shade(ImU32 color, float amount);

}  // namespace sy
