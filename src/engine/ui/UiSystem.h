#pragma once
// The scene's UI: every frame it routes the touches to the widgets (FrameInput, right after
// the frame's input is read, before any component's Update), and draws the shown widgets
// with ImGui in hierarchy order (RenderOverlay, after the 3D picture).
//
// Order: widgets are drawn root by root (roots in the order they first became active), each root's
// hierarchy depth first, children in order; later widgets cover earlier ones and are hit
// first. An open dropdown's list is drawn over everything and hit before everything.
//
// Touches: a touch that begins on a widget that takes touches (or anywhere while a modal
// panel is shown) belongs to the UI until it ends: that widget is pressed and follows it, the
// touch's finger reads as on the UI (IsTouchOnUi) through its Ended frame, and
// EventSystem::currentSelectedGameObject() is set to the widget's object. A touch that begins
// elsewhere goes to the game and clears the current selection (ending any text editing).
// Several fingers are routed independently (a joystick under each thumb).
//
// Drawing happens when an ImGui frame is open (the window's ImGuiLayer), or, for offscreen
// pictures, when the scene's Renderer draws into an offscreen target and an ImGuiLayer exists
// for that context: then this system opens and closes the ImGui frame itself, drawing over
// the target. Without either nothing is drawn, while
// layout and touches work the same (headless tests).
//
// Phrases: the engine knows no languages; the game sets a lookup (its Localization service)
// with SetPhraseLookup and calls RefreshTexts() when the language or a token changes.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Scene;
class RectTransform;
class Dropdown;
class InputField;
class UiCanvas;

enum class UiKey { Backspace, Enter, Escape };

class UiSystem final : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The scene's UiSystem, or nullptr.
  static UiSystem* Of(const Scene& scene);

  // ---- phrases ----
  // Returns the phrase for a key in the current language, or an empty string when the key is
  // unknown (the key is then shown, with one log line per key).
  using PhraseLookup = std::function<std::string(std::string_view key)>;
  void SetPhraseLookup(PhraseLookup lookup);
  std::string Phrase(std::string_view key) const;
  // Every LocalizedText and phrase label looks its phrase up again before it is next drawn.
  void RefreshTexts() { ++textGeneration_; }
  long textGeneration() const { return textGeneration_; }

  // ---- frame moments (Scene) ----
  void FrameInput() override;
  void RenderOverlay() override;
  // Draws every shown widget onto an open ImGui frame (RenderOverlay does this; tests and the bench
  // call it between their own ImGuiLayer BeginFrame and EndFrame).
  void Draw();

  // ---- queries (game code, tests, the script driver) ----
  // The finger's current touch began on the UI (true through its Ended frame).
  static bool IsTouchOnUi(int fingerId);
  // A new touch at `p` would go to the UI.
  bool IsPointOverUi(Vector2 p) const;
  // The widget a new touch at `p` would press, or nullptr (also when a modal panel only
  // blocks it).
  Widget* WidgetAt(Vector2 p) const;
  // Shown widgets in drawing order.
  std::vector<Widget*> ShownWidgets() const;
  // The first shown widget (in drawing order) on an object named `objectName`, of type T.
  template <class T = Widget>
  T* FindShown(std::string_view objectName) const {
    for (Widget* w : ShownWidgets())
      if (auto* t = dynamic_cast<T*>(w); t && NameOf(*w) == objectName) return t;
    return nullptr;
  }

  // ---- keyboard ----
  // Text typed by the player (UTF-8) goes to the focused input field.
  void TypeText(std::string_view utf8);
  void PressKey(UiKey key);
  InputField* focusedField() const;
  // Engine internals: InputField and Dropdown report their state here.
  void SetFocusedField(InputField* field);
  void SetOpenDropdown(Dropdown* dropdown);
  Dropdown* openDropdown() const;

  // ---- registration (RectTransform) ----
  void Register(RectTransform& rect);

 private:
  struct Item {
    Widget* widget;
    UiRect clip;  // the visible part of the screen for it (scroll views clip their content)
  };
  struct Capture {
    Ref<Widget> widget;
    bool ended = false;
    Vector2 pressPosition;
  };
  static const std::string& NameOf(const Widget& w);
  void BuildOrder(std::vector<Item>& out) const;
  // Index in `order` of the widget hit at p; -1 for none; -2 - i when the modal panel at
  // index i blocks it.
  int HitIndex(const std::vector<Item>& order, Vector2 p) const;
  void BeginTouch(int fingerId, Vector2 p);
  void MoveTouch(int fingerId, Vector2 p, Vector2 delta);
  void EndTouch(int fingerId, Vector2 p, bool cancelled);
  void HandOverToScrollView(Capture& capture, Vector2 p);
  void RouteWheel();
  void RouteKeyboard();
  void SelectNothing();

  Scene& scene_;
  PhraseLookup lookup_;
  mutable std::set<std::string> missingKeys_;
  long textGeneration_ = 1;
  std::vector<Ref<RectTransform>> rects_;
  std::vector<Item> order_;  // this frame's, rebuilt by FrameInput and Draw
  std::map<int, Capture> captures_;
  std::vector<int> endedFingers_;  // on the UI until the next frame's input
  Ref<Widget> focused_;
  Ref<Widget> dropdown_;
};

}  // namespace rubble
