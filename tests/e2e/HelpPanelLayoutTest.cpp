// The help panels as a player reads them: in both languages and on wide and squarer screens
// every text of the how-to-play panel (the play rules and the camera's controls of each mode),
// of the editor's help and of an empty My buildings is drawn at a readable size inside its own
// box, the boxes inside the panel and apart from each other and from the close button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTheme.h"
#include "game/DesktopServices.h"
#include "game/GameScript.h"
#include "platform/Localization.h"
#include "ui/UniversalHelpPanel.h"

namespace rubble {
namespace {

struct LayoutCase {
  const char* language;
  int width, height;
};
const LayoutCase kLayoutCases[] = {
    {"English", 1280, 720}, {"Russian", 1280, 720}, {"English", 1024, 768}, {"Russian", 1024, 768},
    {"Russian", 800, 600},
};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HelpPanelLayout : public testing::PlayTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // Opens the game in the case's language and screen size; `open` shows the panel under test.
  // `close` names the panel's close button (none: the panel has none).
  void CheckPanel(const std::function<GameObject&()>& open, size_t expectedTexts, const char* what,
                  const char* close = "Close") {
    const LayoutCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Play(1, "Sphere");
    DesktopLocalization phrases(PhraseFolder());
    phrases.SetCurrentLanguage(c.language);
    ASSERT_EQ(phrases.CurrentLanguage(), c.language);
    const int listener = ConnectPhrases(world.scene, phrases);
    std::string error;
    auto layer = ImGuiLayer::CreateWithoutBackends(error);
    ASSERT_TRUE(layer) << error;
    layer->BeginFrame();  // the fonts, baked for this screen

    GameObject& panel = open();
    ASSERT_TRUE(panel.activeInHierarchy());
    const UiRect panelRect = panel.GetComponent<RectTransform>()->ScreenRect();
    const UiRect screen{0, 0, float(c.width), float(c.height)};
    EXPECT_TRUE(screen.Encloses(panelRect));
    std::vector<UiRect> boxes;
    std::vector<std::string> names;
    const float scale = RectTransform::ReferenceScale();
    for (Text* text : panel.GetComponentsInChildren<Text>()) {
      const std::string& shown = text->ShownText();
      SCOPED_TRACE(text->gameObject().name + ": \"" + shown + "\"");
      ASSERT_FALSE(shown.empty());
      if (auto* localized = dynamic_cast<LocalizedText*>(text)) {
        EXPECT_TRUE(phrases.HasPhrase(localized->key));
      }
      const UiRect r = text->ScreenRect();
      EXPECT_TRUE(panelRect.Encloses(r));
      // As Text::Draw lays it out.
      const float pixels = (text->fontSize > 0 ? text->fontSize : UiTheme::kFontBody) * scale;
      std::vector<std::string_view> lines;
      const float fitted = Text::FitBlock(shown, pixels, r, lines);
      EXPECT_GE(fitted, pixels * 0.99f) << "shrunk to fit its box";
      EXPECT_LE(float(lines.size()) * fitted * Text::kLineSpacing, r.height * 1.02f);
      for (std::string_view line : lines) EXPECT_LE(UiCanvas::MeasureText(line, fitted).x, r.width + 0.5f) << line;
      boxes.push_back(r);
      names.push_back(text->gameObject().name);
    }
    EXPECT_EQ(boxes.size(), expectedTexts) << what;
    if (close) {
      Transform* button = panel.transform().Find(close);
      ASSERT_TRUE(button);
      boxes.push_back(button->gameObject().GetComponent<RectTransform>()->ScreenRect());
      names.push_back(close);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << names[i] << " and " << names[j];
    layer->EndFrame();
    phrases.RemoveRefreshListener(listener);
  }
};

TEST_P(HelpPanelLayout, HowToPlayTextsAreReadableInTheirOwnBoxes) {
  CheckPanel(
      [this]() -> GameObject& {
        session->ui().OpenHelpDestrLvl();
        return *session->ui().HelpDestrLvlPanel;
      },
      4, "heading, rules, camera heading, camera controls");
}

// The editor's help is the longest message of the shared help panel: it also tells how building
// files leave and enter the game.
TEST_P(HelpPanelLayout, ConstructionHelpIsReadableInItsBox) {
  CheckPanel(
      [this]() -> GameObject& {
        session->ui().OpenConstructionHelp();
        return session->ui().universalHelpPanelScript->gameObject();
      },
      2, "heading and body");
}

// The first visit to My buildings: the note that there are none yet is read at full size too.
TEST_P(HelpPanelLayout, TheNoBuildingsNoteIsReadableInItsBox) {
  CheckPanel(
      [this]() -> GameObject& {
        session->ui().OpenConstructionPanel();
        return session->ui().constrNoBuildingsTMP->transform().parent()->gameObject();
      },
      2, "heading and the note", nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpPanelLayout, ::testing::ValuesIn(kLayoutCases), [](const auto& info) {
  return std::string(info.param.language) + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
}  // namespace rubble
