/*
 * Paints test advertisements in ImGui's immediate mode, so a card or banner is visible only in
 * frames where its paint method is called. PaintCard opens a borderless window over the whole
 * display, writes the texts from the card's current state and passes on the click that CloseButton
 * reports; it keeps no state of its own. PaintBanner needs no window and draws straight onto the
 * foreground list. Both must run between ImGui's NewFrame and Render.
 */
#include "render/AdCardPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/sdk/ZelvoBridge.h"

namespace sy {

namespace {

constexpr unsigned int kBackground = IM_COL32(24, 16, 48, 255);
constexpr unsigned int kStripe = IM_COL32(229, 57, 53, 255);
constexpr unsigned int kYellow = IM_COL32(255, 214, 0, 255);
constexpr unsigned int kWhite = IM_COL32(255, 255, 255, 255);
constexpr unsigned int kDim = IM_COL32(190, 180, 220, 255);
constexpr unsigned int kGreen = IM_COL32(67, 160, 71, 255);
constexpr unsigned int kGrey = IM_COL32(96, 96, 110, 255);
constexpr unsigned int kVideo = IM_COL32(48, 36, 96, 255);

ImVec2 Im(glm::vec2 v) {
    return ImVec2(v.x, v.y);
}

int WholeSecondsLeft(double seconds) {
    // Rounds up, so 4.2 s shows as 5 and 0 appears only when the time is over. The small
    // subtraction keeps a rounding error such as 3.0000001 from showing as 4.
    return int(std::ceil(std::max(0.0, seconds) - 1e-6));
}

}  // namespace

float AdCardPainter::BannerHeight(glm::vec2 display) {
    // A 360 x 800 display gives min(56.25, 80) = 56.25; a wide 1920 x 1080 one gives min(300, 108)
    // = 108, where the height limit takes over.
    return std::min(display.x * 50.0f / 320.0f, display.y * 0.1f);
}

void AdCardPainter::Text(const std::string& text, glm::vec2 center, float size,
                         unsigned int color) {
    ImDrawList& list = *ImGui::GetWindowDrawList();
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    // The wrap width of 0 keeps the text on one line, and half the measured extent is then taken
    // off to centre it on the given point.
    ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0.0f, text.c_str());
    list.AddText(font, size, ImVec2(center.x - extent.x * 0.5f, center.y - extent.y * 0.5f), color,
                 text.c_str());
}

bool AdCardPainter::PaintCard(const AdCard& card, glm::vec2 display) {
    // Leaves before anything is pushed or begun, so the pops and the End below stay balanced.
    if (card.kind == AdKind::None) return false;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(Im(display));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(kBackground));
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImGui::Begin("##advertisement", nullptr, kFlags);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // Vertical positions and text sizes are multiples of u and so scale with the height, while
    // horizontal ones are shares of the width. At a height of 800 u is 8, and the title is 5.2 * 8
    // = 41.6 points tall.
    const float u = display.y / 100.0f;  // one hundredth of the height
    const bool rewarded = card.kind == AdKind::Rewarded;

    list.AddRectFilled(ImVec2(0, 6 * u), ImVec2(display.x, 16 * u), kStripe);
    Text("TEST ADVERTISEMENT", {display.x * 0.5f, 11 * u}, 5.2f * u, kYellow);
    Text("Simulated - no real advertisement is shown", {display.x * 0.5f, 20 * u}, 2.4f * u, kDim);

    const glm::vec2 videoMin(display.x * 0.1f, 26 * u), videoMax(display.x * 0.9f, 58 * u);
    list.AddRectFilled(Im(videoMin), Im(videoMax), kVideo, 2 * u);
    Text(rewarded ? "Rewarded video" : "Interstitial", {display.x * 0.5f, 36 * u}, 4.0f * u,
         kWhite);
    if (!card.placement.empty())
        Text("for: " + card.placement, {display.x * 0.5f, 44 * u}, 2.8f * u, kDim);

    const int left = WholeSecondsLeft(card.secondsLeft);
    std::string status;
    unsigned int statusColor = kWhite;
    // An earned reward takes precedence over the countdown, whatever time is still left.
    if (rewarded && card.rewardEarned) {
        status = "Reward earned!";
        statusColor = kGreen;
    } else if (rewarded) {
        status = "Reward in " + std::to_string(left) + " s";
    } else {
        status = left > 0 ? "Ends in " + std::to_string(left) + " s" : "You can close it now";
    }
    Text(status, {display.x * 0.5f, 67 * u}, 5.0f * u, statusColor);
    if (rewarded && !card.rewardEarned)
        Text("Closing now gives no reward", {display.x * 0.5f, 74 * u}, 2.4f * u, kDim);

    // Has to come before End, because the button belongs to the window that is currently open.
    const bool closed = CloseButton(card, display);
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    return closed;
}

// The button can be clicked at any time; colour and label only tell whether closing is free of
// loss. An interstitial counts as done from the start, a rewarded card once its reward is earned.
bool AdCardPainter::CloseButton(const AdCard& card, glm::vec2 display) {
    const float u = display.y / 100.0f;
    const glm::vec2 size(display.x * 0.6f, 8 * u);
    const glm::vec2 min(display.x * 0.5f - size.x * 0.5f, 80 * u);
    ImGui::SetCursorScreenPos(Im(min));
    const bool clicked = ImGui::InvisibleButton("close", Im(size));
    const bool done = card.kind == AdKind::Interstitial || card.rewardEarned;
    unsigned int color = done ? kGreen : kGrey;
    // Refers to the last submitted item, so it must directly follow the InvisibleButton.
    if (ImGui::IsItemHovered()) color = done ? IM_COL32(102, 187, 106, 255) : kDim;
    ImGui::GetWindowDrawList()->AddRectFilled(Im(min), Im(min + size), color, 2 * u);
    const char* label =
        card.kind == AdKind::Rewarded && card.rewardEarned ? "Close and collect" : "Close";
    Text(label, min + size * 0.5f, 3.6f * u, kWhite);
    return clicked;
}

void AdCardPainter::PaintBanner(const std::string& placement, glm::vec2 display) {
    const float h = BannerHeight(display);
    // The foreground list is drawn above all ImGui windows. The banner adds no item, so it reports
    // no clicks.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddRectFilled(ImVec2(0, display.y - h), Im(display), IM_COL32(250, 250, 250, 255));
    list.AddRect(ImVec2(0, display.y - h), Im(display), IM_COL32(229, 57, 53, 255), 0.0f, 0, 2.0f);
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    const std::string text =
        "Test advertisement banner" + (placement.empty() ? std::string() : ": " + placement);
    const float size = h * 0.42f;
    ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0.0f, text.c_str());
    list.AddText(font, size,
                 ImVec2(display.x * 0.5f - extent.x * 0.5f, display.y - h * 0.5f - extent.y * 0.5f),
                 IM_COL32(40, 40, 40, 255), text.c_str());
}

}  // namespace sy
