#include "engine/app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestWorld.h"

namespace rubble::testing {
namespace {

// What the game sees of the input each frame: "frame finger phase x,y" per touch, and wheels.
class InputLog final : public Component {
 public:
  std::vector<std::string> lines;
  void Update() override {
    static const char* const phases[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      lines.push_back(std::to_string(Time::frameCount()) + " " + std::to_string(t.fingerId) + " " +
                      phases[int(t.phase)] + " " + std::to_string(int(t.position.x)) + "," +
                      std::to_string(int(t.position.y)));
    }
    if (Input::scrollDelta() != 0)
      lines.push_back(std::to_string(Time::frameCount()) + " wheel " + std::to_string(int(Input::scrollDelta())));
  }
};

class ScriptDriverTest : public ::testing::Test {
 protected:
  // Parses `text` and makes the scene's input the driver; the driver stops counting on failure.
  ScriptDriver& Drive(const std::string& text) {
    std::string error;
    auto script = ScriptFile::Parse(text, "t.txt", error);
    EXPECT_TRUE(script) << error;
    driver = std::make_unique<ScriptDriver>(std::move(*script), world.scene, pointer, keys);
    driver->SetStopAction([this] { ++stops; });
    world.scene.SetInputSource(driver.get());
    return *driver;
  }

  UiTestWorld world;
  TouchEmulator pointer;
  KeyRouter keys;
  std::unique_ptr<ScriptDriver> driver;
  int stops = 0;
};

TEST_F(ScriptDriverTest, FingersAndTheWheelReachTheGameAsTouches) {
  InputLog& log = world.Create("game").AddComponent<InputLog>();
  Drive("2 tap 100,200\n"
        "6 drag 10,10 50,30 2\n"
        "12 pinch 600,300 100 300 2\n"
        "18 wheel 2\n");
  world.Step(18);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "2 0 began 100,200",  "3 0 stationary 100,200", "4 0 ended 100,200",
                           "6 0 began 10,10",    "7 0 moved 30,20",        "8 0 moved 50,30",
                           "9 0 ended 50,30",    "12 0 began 550,300",     "12 1 began 650,300",
                           "13 0 moved 500,300", "13 1 moved 700,300",     "14 0 moved 450,300",
                           "14 1 moved 750,300", "15 0 ended 450,300",     "15 1 ended 750,300",
                           // The wheel, as in the window: a pinch about the frame's centre.
                           "18 0 began 540,360", "18 1 began 740,360", "18 wheel 2",
                       }));
  EXPECT_FALSE(driver->failed());
}

TEST_F(ScriptDriverTest, WidgetLinesActThroughTheWidgetsAtTheirFrames) {
  std::map<std::string, std::vector<int>> at;  // what happened, at which frames
  auto record = [&](const std::string& what) { at[what].push_back(Time::frameCount()); };
  Button& start = world.Make<Button>("startBtn", {0.5f, 0.8f}, {300, 100});
  start.onClick.AddListener([&] { record("click"); });
  Button& left = world.Make<Button>("LeftBtn", {0.1f, 0.1f}, {150, 150});
  left.onPress.AddListener([&] { record("press"); });
  left.onRelease.AddListener([&] { record("release"); });
  Slider& mass = world.Make<Slider>("MassSlider", {0.5f, 0.5f}, {600, 60});
  mass.maxValue = 10;
  std::vector<float> masses;
  mass.onValueChanged.AddListener([&](float v) { masses.push_back(v); });
  Dropdown& language = world.Make<Dropdown>("dropdownLanguage", {0.5f, 0.3f}, {400, 80});
  language.options = {"Russian", "English"};
  std::vector<int> chosen;
  language.onValueChanged.AddListener([&](int i) { chosen.push_back(i); });
  InputField& age = world.Make<InputField>("InputFieldAge", {0.8f, 0.5f}, {300, 80});
  age.contentType = InputContentType::Integer;
  age.SetTextWithoutNotify("5");
  std::vector<std::string> edits;
  age.onEndEdit.AddListener([&](const std::string& text) { edits.push_back(text); });
  Toggle& fps = world.Make<Toggle>("fpsBtn", {0.8f, 0.2f}, {80, 80});
  std::vector<bool> flips;
  fps.onValueChanged.AddListener([&](bool on) { flips.push_back(on); });

  Drive("2 press startBtn\n"
        "3 slider MassSlider 7.5\n"
        "4 dropdown dropdownLanguage 1\n"
        "5 type InputFieldAge 4a2\n"
        "6 toggle fpsBtn\n"
        "10 hold LeftBtn 5\n");
  world.Step(20);
  ASSERT_FALSE(driver->failed()) << driver->error();
  EXPECT_EQ(at["click"], (std::vector<int>{4})) << "a press is a tap on the button: clicked as the finger lifts";
  EXPECT_EQ(at["press"], (std::vector<int>{10}));
  EXPECT_EQ(at["release"], (std::vector<int>{15}));
  EXPECT_EQ(masses, (std::vector<float>{7.5f}));
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_EQ(edits, (std::vector<std::string>{"42"})) << "the old text erased, the letter refused as a player's would be";
  EXPECT_EQ(age.text(), "42");
  EXPECT_FALSE(age.isFocused());
  EXPECT_EQ(flips, (std::vector<bool>{true}));
}

TEST(ScriptDriverFaults, AWidgetLineThatCannotActStopsTheScriptNamingTheLine) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"3 press nothingHere", "no shown button named \"nothingHere\""},
      {"3 press hiddenBtn", "no shown button named \"hiddenBtn\""},
      {"3 press greyBtn", "the button \"greyBtn\" is shown but not interactable"},
      {"3 press coveredBtn", "the button \"coveredBtn\" is covered at its centre by \"cover\""},
      {"3 press MassSlider", "no shown button named \"MassSlider\""},
      {"3 slider MassSlider 11", "the slider \"MassSlider\" goes from 0 to 10, not to 11"},
      {"3 dropdown dropdownLanguage 2", "the dropdown \"dropdownLanguage\" has 2 options (0 to 1)"},
      {"3 type okBtn 12", "no shown input field named \"okBtn\""},
      {"3 toggle okBtn", "no shown toggle named \"okBtn\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    UiTestWorld local;
    int okClicks = 0;
    local.Make<Button>("okBtn", {0.2f, 0.2f}, {200, 100}).onClick.AddListener([&] { ++okClicks; });
    local.Make<Button>("hiddenBtn", {0.4f, 0.2f}, {200, 100}).gameObject().SetActive(false);
    local.Make<Button>("greyBtn", {0.6f, 0.2f}, {200, 100}).interactable = false;
    local.Make<Button>("coveredBtn", {0.8f, 0.8f}, {200, 100});
    local.Make<Panel>("cover", {0.8f, 0.8f}, {400, 300});
    local.Make<Slider>("MassSlider", {0.5f, 0.5f}, {600, 60}).maxValue = 10;
    local.Make<Dropdown>("dropdownLanguage", {0.5f, 0.8f}, {300, 80}).options = {"Russian", "English"};
    std::string error;
    auto script = ScriptFile::Parse(std::string("# first\n") + c.line + "\n4 press okBtn\n", "t.txt", error);
    ASSERT_TRUE(script) << error;
    TouchEmulator fingers;
    KeyRouter keys;
    ScriptDriver driver(std::move(*script), local.scene, fingers, keys);
    int stopped = 0;
    driver.SetStopAction([&] { ++stopped; });
    local.scene.SetInputSource(&driver);
    local.Step(10);
    EXPECT_TRUE(driver.failed());
    EXPECT_EQ(driver.error().rfind("t.txt:2: ", 0), 0u) << driver.error();
    EXPECT_NE(driver.error().find(c.says), std::string::npos) << driver.error();
    EXPECT_NE(driver.error().find(std::string("at frame 3: ") + c.line), std::string::npos)
        << driver.error();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(okClicks, 0) << "nothing after the failing line runs";
  }
}

TEST_F(ScriptDriverTest, KeyLinesTakeTheWindowsKeyPathAndRespectAFocusedField) {
  std::vector<std::string> keysSeen;
  keys.SetKeyHandler([&](const KeyPress& key) {
    keysSeen.push_back(std::to_string(Time::frameCount()) + " " + key.ToString());
    return true;
  });
  InputField& field = world.Make<InputField>("InputFieldAge", {0.5f, 0.5f}, {300, 80});
  Drive("2 key Ctrl+Z\n"
        "3 key delete\n");
  world.Step(3);
  field.Focus();
  field.TypeText("123");
  std::vector<std::string> edits;
  field.onEndEdit.AddListener([&](const std::string& text) { edits.push_back(text); });
  Drive("5 key Delete\n"  // typing into the field: the game's keys stay quiet
        "6 key Backspace\n"
        "7 key Return\n"
        "8 key Delete\n");  // the field let go of the keys
  world.Step(5);
  EXPECT_EQ(keysSeen, (std::vector<std::string>{"2 Ctrl+Z", "3 Delete", "8 Delete"}));
  EXPECT_EQ(edits, (std::vector<std::string>{"12"}));
}

}  // namespace
}  // namespace rubble::testing
