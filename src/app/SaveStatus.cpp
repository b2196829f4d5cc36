#include "app/SaveStatus.h"

#include <imgui.h>

#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sy {

std::string SaveProblem(World& world) {
    PrefsSystem* prefs = world.GetSystem<PrefsSystem>();
    if (!prefs || prefs->store().AllSaved()) return {};
    std::string problem = prefs->store().SaveProblem();
    return problem.empty() ? "some changes have not reached the store yet" : problem;
}

void DrawSaveWarning(World& world) {
    std::string problem = SaveProblem(world);
    if (problem.empty()) return;
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + view->WorkSize.x * 0.5f, view->WorkPos.y + 8),
                            ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(view->WorkSize.x * 0.9f, 0));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.55f, 0.05f, 0.05f, 0.92f));
    ImGui::Begin("##saveWarning", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::TextWrapped("Your progress is not being saved: %s", problem.c_str());
    ImGui::TextWrapped("The game keeps trying; free some disk space and it saves again.");
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace sy
