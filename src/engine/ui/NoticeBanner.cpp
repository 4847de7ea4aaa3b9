/*
 * Keeps a list of distinct messages and, in LateUpdate(), draws them as one ImGui box whose height
 * follows its content. A pressed button goes through the same Dismiss() that other code can call,
 * so the list is the whole state.
 */
#include "engine/ui/NoticeBanner.h"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ImGuiLayer.h"

namespace rubble {

void NoticeBanner::Show(const std::string& text) {
  if (std::find(notices_.begin(), notices_.end(), text) == notices_.end()) notices_.push_back(text);
}

void NoticeBanner::Dismiss(std::size_t index) {
  if (index < notices_.size()) notices_.erase(notices_.begin() + std::ptrdiff_t(index));
}

void NoticeBanner::LateUpdate() {
  if (notices_.empty() || !ImGuiLayer::FrameActive()) return;
  const ImGuiViewport* view = ImGui::GetMainViewport();
  const float width = std::min(view->Size.x - 32, 36 * ImGui::GetFontSize());
  // The (0.5, 0) pivot centres the box on this point and hangs it from its top edge.
  ImGui::SetNextWindowPos(ImVec2(view->Pos.x + view->Size.x / 2, view->Pos.y + 16), ImGuiCond_Always, ImVec2(0.5f, 0));
  ImGui::SetNextWindowSize(ImVec2(width, 0));
  ImGui::SetNextWindowBgAlpha(0.9f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
  // One past the end means nothing was pressed, which Dismiss() ignores. Erasing waits until after
  // the loop, so the indexes stay valid while drawing.
  std::size_t dismissed = notices_.size();
  if (ImGui::Begin("##notices", nullptr, flags)) {
    for (std::size_t i = 0; i < notices_.size(); ++i) {
      // The buttons share the label "OK"; the pushed index keeps their ImGui IDs apart.
      ImGui::PushID(int(i));
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.85f, 0.4f, 1.0f));
      ImGui::TextWrapped("%s", notices_[i].c_str());
      ImGui::PopStyleColor();
      if (ImGui::Button("OK")) dismissed = i;
      if (i + 1 < notices_.size()) ImGui::Separator();
      ImGui::PopID();
    }
  }
  ImGui::End();
  Dismiss(dismissed);
}

}  // namespace rubble
