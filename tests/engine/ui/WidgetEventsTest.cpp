// Value widgets: what each change from code or from touches reports to its listener.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestWorld.h"

namespace rubble::testing {
namespace {

// One widget of each kind, each listener writing what it got into `calls` (which outlives the
// scene: a field still being edited reports its end when the scene goes).
struct Widgets {
  // Members are initialised in the order they are declared, so the log is bound first and the
  // widgets are then made from the top of the screen down.
  Widgets(UiTestWorld& world, std::vector<std::string>& log)
      : calls(log),
        slider(world.Make<Slider>("Gravity", {0.5f, 0.8f}, {800, 90})),
        toggle(world.Make<Toggle>("Sound", {0.5f, 0.6f}, {400, 90})),
        dropdown(world.Make<Dropdown>("Quality", {0.5f, 0.4f}, {500, 90})),
        field(world.Make<InputField>("Mass", {0.5f, 0.2f}, {500, 90})) {
    // Range and options are set before the listeners are added, so the setup cannot leave entries
    // in the log. With -10 to 10 the starting value 0 lies in the middle of the track.
    slider.minValue = -10;
    slider.maxValue = 10;
    dropdown.options = {"Low", "Normal", "High"};
    slider.onValueChanged.AddListener([this](float v) { calls.push_back("slider " + Num(v)); });
    toggle.onValueChanged.AddListener([this](bool on) { calls.push_back(on ? "toggle on" : "toggle off"); });
    dropdown.onValueChanged.AddListener([this](int i) { calls.push_back("dropdown " + std::to_string(i)); });
    field.onValueChanged.AddListener([this](const std::string& t) { calls.push_back("changed " + t); });
    field.onEndEdit.AddListener([this](const std::string& t) { calls.push_back("end " + t); });
  }
  // %g drops trailing zeros, so 2.5 gives "2.5" and 10 gives "10", where std::to_string would give
  // "2.500000".
  static std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
  }
  std::vector<std::string>& calls;
  Slider& slider;
  Toggle& toggle;
  Dropdown& dropdown;
  InputField& field;
};

// One row of the table: `act` works the widgets, and `expected` is the full log it must leave, in
// order.
struct EventCase {
  const char* name;
  std::function<void(Widgets&, UiTestWorld&)> act;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and shows the row's name in messages; without it the
// row would be printed as raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class WidgetEvents : public ::testing::TestWithParam<EventCase> {};

// The whole log is compared, so a missing, extra or misplaced call fails and an empty list demands
// silence. The comparison runs while the scene still lives, so a field left in editing has not yet
// reported its end.
TEST_P(WidgetEvents, ReportExactlyTheirChanges) {
  std::vector<std::string> calls;
  UiTestWorld world;
  Widgets w(world, calls);
  world.Step();
  GetParam().act(w, world);
  EXPECT_EQ(calls, GetParam().expected);
}

// Screen point for the fraction t of the track, 0 at the minimum and 1 at the maximum. For a
// rectangle 800 by 90 the inset is min(45, 200) = 45, so t = 0.5 lies 400 from the left edge and t
// = 1 lies 755 from it.
Vector2 SliderPoint(const Slider& s, float t) {
  // The track runs between the handle's insets at both ends.
  const UiRect r = s.ScreenRect();
  const float inset = std::min(r.height * 0.5f, r.width * 0.25f);
  return {r.x + inset + t * (r.width - 2 * inset), r.center().y};
}

// Each row runs in a world of its own, where the slider starts at 0, the toggle off and the
// dropdown at option 0. The expected lists rely on these starting values.
const EventCase kCases[] = {
    {"SliderFromCode", [](Widgets& w, UiTestWorld&) { w.slider.SetValue(2.5f); }, {"slider 2.5"}},
    {"SliderSameValueIsSilent",
     [](Widgets& w, UiTestWorld&) {
       w.slider.SetValue(3);
       w.slider.SetValue(3);
     },
     {"slider 3"}},
    {"SliderClampedToItsRange", [](Widgets& w, UiTestWorld&) { w.slider.SetValue(99); }, {"slider 10"}},
    {"SliderWholeNumbersRound",
     [](Widgets& w, UiTestWorld&) {
       w.slider.wholeNumbers = true;
       w.slider.SetValue(2.6f);
       w.slider.SetValue(3.2f);  // rounds to the current 3: silent
     },
     {"slider 3"}},
    {"SliderNaNGoesToTheMinimum", [](Widgets& w, UiTestWorld&) { w.slider.SetValue(NAN); }, {"slider -10"}},
    {"SliderWithoutNotify", [](Widgets& w, UiTestWorld&) { w.slider.SetValueWithoutNotify(4); }, {}},
    {"SliderListenerSettingItsOwnSliderDoesNotLoop",
     [](Widgets& w, UiTestWorld&) {
       // A listener that writes the value back (as a settings screen mirroring its record
       // does) must not call itself again.
       w.slider.onValueChanged.AddListener([&w](float v) { w.slider.SetValue(v); });
       // The recording listener was added first and logs the 1. The inner SetValue(1) must then
       // stay silent, or the log would hold a second entry.
       w.slider.SetValue(1);
     },
     {"slider 1"}},
    {"SliderDraggedByTouch",
     [](Widgets& w, UiTestWorld& world) {
       // The press at t = 0.5 gives -10 + 0.5 * 20 = 0. The two moves reach t = 0.75 and t = 1,
       // which give 5 and 10.
       world.input.Drag(Time::frameCount() + 1, SliderPoint(w.slider, 0.5f), SliderPoint(w.slider, 1.0f), 2);
       world.Step(4);
     },
     {"slider 5", "slider 10"}},  // pressed at its current value 0: silent
    {"ToggleTappedTwice",
     [](Widgets& w, UiTestWorld& world) {
       // TapAt runs three frames, so the first tap has ended before the second is queued.
       world.TapAt(w.toggle.ScreenRect().center());
       world.TapAt(w.toggle.ScreenRect().center());
     },
     {"toggle on", "toggle off"}},
    {"ToggleSetToItsStateIsSilent",
     [](Widgets& w, UiTestWorld&) {
       // The toggle is already off, so the first entry comes from the next call.
       w.toggle.SetIsOn(false);
       w.toggle.SetIsOn(true);
       w.toggle.SetIsOn(true);
     },
     {"toggle on"}},
    {"DropdownFromCodeAndSameIndexSilent",
     [](Widgets& w, UiTestWorld&) {
       w.dropdown.SetValue(0);  // already chosen
       w.dropdown.SetValue(2);
       w.dropdown.SetValue(2);
     },
     {"dropdown 2"}},
    {"DropdownListenerSettingItsOwnDropdownDoesNotLoop",
     [](Widgets& w, UiTestWorld&) {
       w.dropdown.onValueChanged.AddListener([&w](int i) { w.dropdown.SetValue(i); });
       w.dropdown.SetValue(1);
     },
     {"dropdown 1"}},
    {"DropdownOutOfRangeRefused",
     [](Widgets& w, UiTestWorld&) {
       LogCapture capture;
       // Three options have the indexes 0 to 2, so 3 is the first one past the end.
       w.dropdown.SetValue(3);
       w.dropdown.SetValue(-1);
       EXPECT_TRUE(capture.Contains("ui: dropdown 'Quality' has no option 3"));
       // Both refused calls must leave the old choice in place, not clamp to the nearest option.
       EXPECT_EQ(w.dropdown.value(), 0);
     },
     {}},
    {"DropdownOpenedAndChosenByTouch",
     [](Widgets& w, UiTestWorld& world) {
       // Opening the list is not a change of value, so this tap adds nothing to the log.
       world.TapAt(w.dropdown.ScreenRect().center());
       EXPECT_TRUE(w.dropdown.isOpen());
       world.TapAt(w.dropdown.OptionRect(1).center());
       EXPECT_FALSE(w.dropdown.isOpen());
       // Open again and tap beside the list: closes, keeps the choice, and is not the game's.
       world.TapAt(w.dropdown.ScreenRect().center());
       world.TapAt({5, 5});
       EXPECT_FALSE(w.dropdown.isOpen());
       // A selected object after the closing tap shows that the UI took it, although it landed
       // outside the list.
       EXPECT_TRUE(EventSystem::currentSelectedGameObject() != nullptr);
     },
     {"dropdown 1"}},
    {"InputFieldTypedAndConfirmed",
     [](Widgets& w, UiTestWorld& world) {
       world.TapAt(w.field.ScreenRect().center());
       EXPECT_TRUE(w.field.isFocused());
       EXPECT_EQ(EventSystem::currentSelectedGameObject(), &w.field.gameObject());
       // Goes through the UiSystem to the focused field, so the tap above has to come first. The
       // whole string is reported as one change.
       world.ui->TypeText("Дом 1");
       // Removes just the "1"; the space before it stays, which is why the expected texts end in a
       // space.
       world.ui->PressKey(UiKey::Backspace);
       world.ui->PressKey(UiKey::Enter);
       EXPECT_FALSE(w.field.isFocused());
       EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
     },
     {"changed Дом 1", "changed Дом ", "end Дом "}},
    {"InputFieldIntegerKeepsDigitsAndALeadingMinus",
     [](Widgets& w, UiTestWorld&) {
       w.field.contentType = InputContentType::Integer;
       // The letter, the second minus and the point are dropped, which leaves -1235. The filter
       // works on single characters, so "3.5" becomes 35 and is not rounded.
       w.field.TypeText("-1a2-3.5");
       w.field.EndEdit();
     },
     {"changed -1235", "end -1235"}},
    {"InputFieldDecimalTakesOnePointAndAComma",
     [](Widgets& w, UiTestWorld&) {
       w.field.contentType = InputContentType::Decimal;
       // The comma is taken as the decimal point, so the later point is refused along with the x:
       // "2,5.7x" becomes 2.57.
       w.field.TypeText("2,5.7x");
       w.field.EndEdit();
     },
     {"changed 2.57", "end 2.57"}},
    {"InputFieldEndsEditingOnATapElsewhere",
     [](Widgets& w, UiTestWorld& world) {
       // Typing straight into the field begins an edit without a tap, so the tap below has one to
       // end.
       w.field.TypeText("7");
       world.TapAt({5, 5});
       EXPECT_FALSE(w.field.isFocused());
       world.ui->TypeText("8");  // no field has the focus: goes nowhere
     },
     {"changed 7", "end 7"}},
    {"InputFieldCharacterLimitCountsLetters",
     [](Widgets& w, UiTestWorld&) {
       w.field.characterLimit = 3;
       // Each of these letters takes two bytes in UTF-8. A limit counted in bytes would cut inside
       // the second letter, while counting letters keeps three of the four.
       w.field.TypeText("Жжжж");
     },
     {"changed Жжж"}},
};

// The row names become part of the test names, so they must be unique and hold no spaces or
// punctuation. The table has to stand above this line, because ValuesIn copies it during static
// initialisation, which follows the order of definition within a file.
INSTANTIATE_TEST_SUITE_P(Table, WidgetEvents, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rubble::testing
