// What the player sees: phrases and their refresh, the gallery's layout at the sizes the game
// runs at, Cyrillic letters in a rendered picture, and block pictures from meshes.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/app/OffscreenSession.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/MeshPicture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/WidgetGallery.h"
#include "engine/ui/UiTestWorld.h"

namespace rubble::testing {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// The gallery's keys, in English and in Russian (the game's own tables live in assets/).
const Table kEnglish = {
    {"GameTitle", "Rubble"},          {"MenuOptions", "Options"},
    {"MenuPlay", "Play"},             {"PlayRestart", "Restart"},
    {"ConstrDelete", "Delete"},       {"MenuConstruction", "Construction"},
    {"PlayDetonate", "Detonate"},     {"PhysicsWorldHeading", "World"},
    {"PhysicsGravity", "Gravity"},    {"OptionsSound", "Sound"},
    {"OptionsFrameCounter", "Frame counter"}, {"OptionsGraphicsQuality", "Graphics quality"},
    {"AgeInputPlaceholder", "Your age"},      {"LevelPanelTitle", "Choose a level"},
    {"LevelNumber", "Level {CurrentLvl} of {MaxLvl}"},
};
const Table kRussian = {
    {"GameTitle", "Руины"},                 {"MenuOptions", "Настройки"},
    {"MenuPlay", "Играть"},                 {"PlayRestart", "Заново"},
    {"ConstrDelete", "Удалить"},            {"MenuConstruction", "Строительство"},
    {"PlayDetonate", "Взорвать"},           {"PhysicsWorldHeading", "Мир"},
    {"PhysicsGravity", "Гравитация"},       {"OptionsSound", "Звук"},
    {"OptionsFrameCounter", "Счётчик кадров"}, {"OptionsGraphicsQuality", "Качество графики"},
    {"AgeInputPlaceholder", "Ваш возраст"}, {"LevelPanelTitle", "Выберите уровень"},
    {"LevelNumber", "Уровень {CurrentLvl} из {MaxLvl}"},
};

// A switchable phrase source, as the game's Localization is.
struct TestPhrases {
  const Table* table = &kEnglish;
  UiSystem::PhraseLookup Lookup() {
    return [this](std::string_view key) {
      auto it = table->find(key);
      return it == table->end() ? std::string() : it->second;
    };
  }
};

TEST(LocalizedTexts, FollowLanguageAndTokenChangesInEveryShownText) {
  UiTestWorld world;
  TestPhrases phrases;
  world.ui->SetPhraseLookup(phrases.Lookup());
  auto& title = world.Make<LocalizedText>("Title", {0.5f, 1}, {600, 100});
  title.key = "LevelNumber";
  title.SetToken("CurrentLvl", "3");
  title.SetToken("MaxLvl", "18");
  auto& play = world.Make<Button>("Play", {0.5f, 0.5f}, {400, 100});
  play.labelKey = "MenuPlay";
  auto& sound = world.Make<Toggle>("Sound", {0.5f, 0.3f}, {400, 100});
  sound.labelKey = "OptionsSound";
  auto& quality = world.Make<Dropdown>("Quality", {0.5f, 0.1f}, {400, 100});
  quality.optionKeys = {"MenuPlay", "PlayRestart"};
  EXPECT_EQ(title.ShownText(), "Level 3 of 18");
  EXPECT_EQ(play.ShownLabel(), "Play");

  phrases.table = &kRussian;
  EXPECT_EQ(title.ShownText(), "Level 3 of 18") << "looked up again only after a refresh";
  world.ui->RefreshTexts();
  EXPECT_EQ(title.ShownText(), "Уровень 3 из 18");
  EXPECT_EQ(play.ShownLabel(), "Играть");
  EXPECT_EQ(quality.OptionText(quality.value()), "Играть");
  title.SetToken("CurrentLvl", "4");
  EXPECT_EQ(title.ShownText(), "Уровень 4 из 18") << "a token change shows at once";

  // An unknown key shows itself, with one log line however often it is drawn.
  LogCapture capture;
  title.key = "NoSuchKey";
  EXPECT_EQ(title.ShownText(), "NoSuchKey");
  world.ui->RefreshTexts();
  EXPECT_EQ(title.ShownText(), "NoSuchKey");
  EXPECT_TRUE(capture.Contains("ui: no phrase for the key \"NoSuchKey\""));
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(LocalizedTexts, TokensFillOnlyTheirOwnPlaces) {
  const std::map<std::string, std::string> tokens = {{"A", "1"}, {"Name", "{A}"}};
  struct Case {
    const char* phrase;
    const char* filled;
  } cases[] = {
      {"{A} and {A}", "1 and 1"},
      {"{Name}", "{A}"},  // a token's text is not filled again
      {"{Unknown} {A}", "{Unknown} 1"},
      {"open { brace {A", "open { brace {A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizedText::FillTokens(c.phrase, tokens), c.filled) << c.phrase;
}

// ---- the gallery's layout ----

struct Size {
  int width, height;
};

class GalleryLayout : public ::testing::TestWithParam<Size> {};

// Every widget lies on the screen and inside its parent widget (scroll content inside its
// content area), and every text fits its box at the size it is drawn (shrinking included),
// in English and in Russian.
TEST_P(GalleryLayout, KeepsEveryWidgetOnScreenAndEveryTextInItsBox) {
  const Size size = GetParam();
  UiTestWorld world(size.width, size.height);
  std::string error;
  auto layer = ImGuiLayer::CreateWithoutBackends(error);
  ASSERT_TRUE(layer) << error;
  TestPhrases phrases;
  world.ui->SetPhraseLookup(phrases.Lookup());
  WidgetGallery gallery = BuildWidgetGallery(world.scene);
  world.Step();
  const UiRect screen{0, 0, float(size.width), float(size.height)};
  const float scale = RectTransform::ReferenceScale();
  for (const Table* table : {&kEnglish, &kRussian}) {
    phrases.table = table;
    world.ui->RefreshTexts();
    layer->BeginFrame();  // fonts baked for this size
    for (GameObject* object : gallery.widgets) {
      Widget* widget = object->GetComponent<Widget>();
      ASSERT_TRUE(widget && widget->IsShown()) << object->name;
      const UiRect r = widget->ScreenRect();
      // Scroll content may lie outside the screen: the scroll view shows it in its window.
      bool scrolled = false;
      for (Transform* t = object->transform().parent(); t; t = t->parent()) scrolled |= t->gameObject().name == "LevelList";
      EXPECT_TRUE(scrolled || screen.Encloses(r)) << object->name << " leaves the screen";
      if (RectTransform* parent = widget->rectTransform().parentRect()) {
        EXPECT_TRUE(parent->ScreenRect().Encloses(r)) << object->name << " sticks out of " << parent->gameObject().name;
      }
      std::string shown;
      float fontSize = UiTheme::kFontBody;
      if (auto* text = dynamic_cast<Text*>(widget)) {
        shown = text->ShownText();
        if (text->fontSize > 0) fontSize = text->fontSize;
      }
      if (shown.empty()) continue;
      const float pixels = std::min(fontSize * scale, r.height);
      std::vector<std::string_view> lines;
      const float fitted = Text::FitBlock(shown, pixels, r, lines);
      for (std::string_view line : lines)
        EXPECT_LE(UiCanvas::MeasureText(line, fitted).x, r.width + 0.5f) << object->name << ": \"" << shown << "\"";
      EXPECT_GE(fitted, pixels * 0.7f) << object->name << ": \"" << shown << "\" shrinks too far to read";
    }
    // Labels drawn by the widgets themselves.
    for (const char* name : {"PlayButton", "RestartButton", "DeleteButton", "DisabledButton"}) {
      auto* button = world.ui->FindShown<Button>(name);
      ASSERT_NE(button, nullptr);
      const UiRect r = button->ScreenRect();
      const float available = r.width - 2 * UiTheme::kPadding * scale - r.height * 0.56f - UiTheme::kSpacing * scale;
      const float pixels = std::min(UiTheme::kFontBody * scale, r.height * 0.7f);
      EXPECT_GE(UiCanvas::FitTextSize(button->ShownLabel(), pixels, available), pixels * 0.7f) << name;
    }
    layer->EndFrame();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryLayout, ::testing::Values(Size{1024, 600}, Size{1280, 720}, Size{3840, 2160}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Long texts in tall boxes break between words and keep inside the box; one-line boxes shrink
// the line instead; a word wider than the box is shrunk, never cut apart.
TEST(TextLayout, WrapsInTallBoxesAndShrinksInOneLineBoxes) {
  Screen::SetSize(1280, 720);
  std::string error;
  auto layer = ImGuiLayer::CreateWithoutBackends(error);
  ASSERT_TRUE(layer) << error;
  layer->BeginFrame();
  const std::string paragraph =
      "Заряды C4 прилипают там, куда упали: нажмите «Взорвать», чтобы их подорвать.\nЗемлетрясение тоже.";
  struct Case {
    const char* name;
    UiRect box;
    std::string text;
    size_t minLines, maxLines;
  } cases[] = {
      {"tall box wraps", {0, 0, 500, 300}, paragraph, 3, 8},
      {"one-line box shrinks", {0, 0, 500, 40}, paragraph.substr(0, 40), 1, 1},
      {"short text stays whole", {0, 0, 500, 300}, "Мир", 1, 1},
      {"one long word", {0, 0, 120, 300}, "Землетрясение", 1, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> lines;
    const float size = Text::FitBlock(c.text, 30, c.box, lines);
    EXPECT_GE(lines.size(), c.minLines) << c.name;
    EXPECT_LE(lines.size(), c.maxLines) << c.name;
    EXPECT_GE(size, 30 * 0.55f - 1e-3f) << c.name;
    std::string joined;
    for (std::string_view line : lines) {
      EXPECT_LE(UiCanvas::MeasureText(line, size).x, c.box.width + 0.5f) << c.name << ": " << line;
      joined += std::string(line) + " ";
    }
    EXPECT_LE(float(lines.size()) * size * Text::kLineSpacing, c.box.height * 1.02f) << c.name;
    // Every word is kept, in order.
    std::string words = c.text;
    std::replace(words.begin(), words.end(), '\n', ' ');
    EXPECT_EQ(joined, words + " ") << c.name;
  }
  layer->EndFrame();
}

// The UI font is baked for the window's scale and again when the window's size changes it, so
// text stays sharp at 720p and at 4K.
TEST(UiFonts, AreBakedAgainWhenTheWindowScaleChanges) {
  Screen::SetSize(1280, 720);
  std::string error;
  auto layer = ImGuiLayer::CreateWithoutBackends(error);
  ASSERT_TRUE(layer) << error;
  layer->BeginFrame();
  const float body720 = UiTheme::kFontBody * RectTransform::ReferenceScale();
  ASSERT_NE(ImGuiLayer::UiFont(body720), nullptr);
  EXPECT_NEAR(ImGuiLayer::UiFont(body720)->FontSize, body720, 1);
  layer->EndFrame();
  Screen::SetSize(3840, 2160);
  layer->BeginFrame();
  const float body4k = UiTheme::kFontBody * RectTransform::ReferenceScale();
  EXPECT_NEAR(ImGuiLayer::UiFont(body4k)->FontSize, body4k, 1);
  EXPECT_NE(ImGuiLayer::UiFont(body4k)->FindGlyphNoFallback(ImWchar(U'Ж')), nullptr);
  layer->EndFrame();
  Screen::SetSize(1280, 720);
}

// ---- pictures ----

std::unique_ptr<OffscreenSession> OpenOffscreen(int width, int height, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return OffscreenSession::Open(width, height, error);
}

int DifferentPixels(const Image& a, const Image& b, const UiRect& r) {
  int differ = 0;
  for (int y = int(r.y); y < int(r.yMax()); ++y)
    for (int x = int(r.x); x < int(r.xMax()); ++x) {
      const Color32 p = a.Pixel(x, y), q = b.Pixel(x, y);
      differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return differ;
}

// The Russian gallery rendered offscreen: the title's letters are drawn as Cyrillic glyphs of
// the atlas, not as the font's fallback box for letters it lacks.
TEST(GalleryPicture, RussianTextIsDrawnInCyrillicGlyphs) {
  std::string error;
  auto session = OpenOffscreen(1280, 720, error);
  ASSERT_TRUE(session) << error;
  ASSERT_NE(ImGuiLayer::Current(), nullptr);
  Image russian, boxes;
  UiRect titleRect;
  {
    UiTestWorld world(1280, 720);
    session->Attach(world.scene);
    TestPhrases phrases;
    phrases.table = &kRussian;
    world.ui->SetPhraseLookup(phrases.Lookup());
    BuildWidgetGallery(world.scene);
    world.Step(2);
    russian = session->ReadPixels();
    // The same number of letters the font lacks (CJK): each is drawn as the fallback glyph.
    auto* title = world.ui->FindShown<LocalizedText>("Title");
    ASSERT_NE(title, nullptr);
    titleRect = title->ScreenRect();
    title->key = "\u4E00\u4E01\u4E02\u4E03\u4E04";
    world.Step();
    boxes = session->ReadPixels();
  }
  for (char32_t letter : {U'Р', U'у', U'и', U'н', U'ы', U'Ж'})
    EXPECT_NE(ImGuiLayer::UiFont(40)->FindGlyphNoFallback(ImWchar(letter)), nullptr) << "U+" << std::hex << int(letter);
  const int differ = DifferentPixels(russian, boxes, titleRect);
  EXPECT_GT(differ, 300) << "the Russian title looks like five fallback boxes";
  int lit = 0;
  for (int y = int(titleRect.y); y < int(titleRect.yMax()); ++y)
    for (int x = int(titleRect.x); x < int(titleRect.xMax()); ++x) lit += russian.Pixel(x, y).r > 200;
  EXPECT_GT(lit, 300) << "the title's letters are light on the dark background";
}

TEST(MeshPictureTest, DrawsTheMeshInItsColourOnATransparentSquare) {
  std::string error;
  auto session = OpenOffscreen(64, 64, error);
  ASSERT_TRUE(session) << error;
  auto pictures = MeshPicture::Create(error);
  ASSERT_TRUE(pictures) << error;
  UiTexture cube = pictures->Render(*Primitives::Cube(), {0.9f, 0.2f, 0.1f, 1}, 64);
  ASSERT_TRUE(cube.valid());
  Image image = pictures->Read(cube);
  ASSERT_EQ(image.width, 64);
  const Color32 centre = image.Pixel(32, 32), corner = image.Pixel(1, 1);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.g * 2) << "lit, but still the mesh's red";
  EXPECT_GT(centre.r, 60);
  EXPECT_EQ(corner.a, 0) << "the background stays transparent";

  Mesh empty;
  Image blank = pictures->Read(pictures->Render(empty, {1, 1, 1, 1}, 32));
  ASSERT_EQ(blank.width, 32);
  EXPECT_EQ(blank.Pixel(16, 16).a, 0);
}

// The game draws building pictures between frames: whatever the frame left switched off (the
// sky turns depth writes off) must not blank the next picture.
TEST(MeshPictureTest, APictureAfterAFrameWithSkyStillShowsTheMesh) {
  std::string error;
  auto session = OpenOffscreen(64, 64, error);
  ASSERT_TRUE(session) << error;
  auto pictures = MeshPicture::Create(error);
  ASSERT_TRUE(pictures) << error;
  UiTestWorld world(64, 64);
  session->Attach(world.scene);
  world.Create("camera").AddComponent<Camera>().clearFlags = CameraClearFlags::Skybox;
  for (int frame = 0; frame < 2; ++frame) {
    world.Step(1);
    Image image = pictures->Read(pictures->Render(*Primitives::Cube(), {0.9f, 0.2f, 0.1f, 1}, 48));
    ASSERT_EQ(image.width, 48);
    EXPECT_EQ(image.Pixel(24, 24).a, 255) << "picture " << frame + 1 << " after a frame is blank";
  }
}

}  // namespace
}  // namespace rubble::testing
