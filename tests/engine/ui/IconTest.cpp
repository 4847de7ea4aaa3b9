// The vector icons: each draws a picture, and no two draw the same one (a missing case in the
// drawing switch, or an icon given another's drawing, shows here).
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Icon.h"
#include "engine/ui/UiCanvas.h"

namespace rubble {
namespace {

// The triangles an icon adds to a draw list, as rounded vertex positions.
std::vector<int> DrawnPicture(Icon icon) {
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  list.PushClipRectFullScreen();
  UiCanvas canvas(&list, 200, 1, 1);
  DrawIcon(canvas, icon, UiRect{50, 50, 100, 100}, Color{1, 1, 1, 1});
  std::vector<int> picture;
  for (const ImDrawVert& v : list.VtxBuffer) {
    picture.push_back(int(std::lround(v.pos.x * 4)));
    picture.push_back(int(std::lround(v.pos.y * 4)));
  }
  return picture;
}

TEST(Icons, EveryIconDrawsAPictureOfItsOwn) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {200, 200};
  io.IniFilename = nullptr;  // no settings file left behind
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  ImGui::NewFrame();
  std::set<std::vector<int>> seen;
  for (int i = 0; i < kIconCount; ++i) {
    const Icon icon = Icon(i);
    const std::vector<int> picture = DrawnPicture(icon);
    EXPECT_GE(picture.size(), 6u) << IconName(icon) << " draws nothing";
    EXPECT_TRUE(seen.insert(picture).second) << IconName(icon) << " draws the same picture as another icon";
  }
  ImGui::EndFrame();
  ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace rubble
