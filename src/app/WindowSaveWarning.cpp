#include "app/WindowSaveWarning.h"

#include <imgui.h>

#include <string>

#include "app/SaveStatus.h"

namespace sy {

void DrawSaveWarning(World& world) {
    std::string problem = SaveProblem(world);
    if (problem.empty()) return;
    // The player needs the cause, not the path: the log and the exit line have the rest.
    std::string cause =
        problem.substr(problem.rfind(": ") == std::string::npos ? 0 : problem.rfind(": ") + 2);
    // At the bottom, clear of the wallet and the buttons at the top.
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(
        ImVec2(view->WorkPos.x + view->WorkSize.x * 0.5f, view->WorkPos.y + view->WorkSize.y - 8),
        ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowSize(ImVec2(view->WorkSize.x * 0.9f, 0));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.55f, 0.05f, 0.05f, 0.92f));
    ImGui::Begin("##saveWarning", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::SetWindowFontScale(0.55f);
    ImGui::TextWrapped(
        "Progress is not being saved (%s). The game keeps trying: free some disk "
        "space and it saves again.",
        cause.c_str());
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace sy
