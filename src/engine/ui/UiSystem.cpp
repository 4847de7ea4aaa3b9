/*
 * Turns each frame's touches, wheel steps and typed characters into calls on widgets, then draws
 * those widgets. Both halves work from one flat list of shown widgets with their clips, read
 * forwards to draw and backwards to find what is on top. A touch on the UI gets a capture keyed by
 * finger, and its later moves and its end go to the captured widget, wherever the finger is by
 * then. Focused field and open dropdown are held as weak references and checked at each use.
 * Finger marks and the selection live in EventSystem.
 */
#include "engine/ui/UiSystem.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiCanvas.h"

namespace rubble {
namespace {

// A press that moves further than this (reference pixels) inside a scroll view becomes a
// scroll of the view instead of a press of the widget under it.
constexpr float kScrollHandOver = 24;

// The search starts at the parent, so a scroll view never finds itself. The nearest shown view
// wins; hidden ones are passed over.
ScrollView* ScrollViewAbove(const Widget& widget) {
  for (Transform* t = widget.transform().parent(); t; t = t->parent())
    if (auto* view = t->gameObject().GetComponent<ScrollView>(); view && view->IsShown()) return view;
  return nullptr;
}

}  // namespace

// EventSystem's touch marks are static and not tied to one scene, so they are cleared here and
// again in the destructor; a finger held across a scene change starts unmarked.
UiSystem::UiSystem(Scene& scene) : scene_(scene) { EventSystem::ClearTouches(); }

UiSystem::~UiSystem() {
  EventSystem::ClearTouches();
  ImGuiLayer::SetTextEntry(false);
}

UiSystem* UiSystem::Of(const Scene& scene) { return scene.GetSystem<UiSystem>(); }

bool UiSystem::IsTouchOnUi(int fingerId) { return EventSystem::IsTouchOnUi(fingerId); }

void UiSystem::SetPhraseLookup(PhraseLookup lookup) {
  lookup_ = std::move(lookup);
  // The new lookup may know other keys, so each key may be logged once more.
  missingKeys_.clear();
  RefreshTexts();
}

// An empty key gives an empty phrase without a log line. With no lookup set the key itself comes
// back, also silently, since nothing can be called missing yet.
std::string UiSystem::Phrase(std::string_view key) const {
  if (key.empty()) return {};
  std::string phrase = lookup_ ? lookup_(key) : std::string();
  if (!phrase.empty()) return phrase;
  if (lookup_ && missingKeys_.insert(std::string(key)).second)
    Log::Warning("ui: no phrase for the key \"" + std::string(key) + "\"; showing the key");
  return std::string(key);
}

// There is no check for duplicates: a root registered twice would have its whole tree listed, hit
// and drawn twice.
void UiSystem::Register(RectTransform& rect) {
  // Drop what was destroyed, then keep the new one (roots keep their creation order).
  std::erase_if(rects_, [](const Ref<RectTransform>& r) { return !r; });
  rects_.push_back(Ref<RectTransform>(&rect));
}

const std::string& UiSystem::NameOf(const Widget& w) { return w.gameObject().name; }

void UiSystem::BuildOrder(std::vector<Item>& out) const {
  out.clear();
  const UiRect screen{0, 0, float(Screen::width()), float(Screen::height())};
  // The lambda receives itself as `self` because it cannot name itself to recurse. `clip` is
  // passed by value, so narrowing it for one branch leaves the siblings untouched.
  auto visit = [&](auto&& self, GameObject& object, UiRect clip) -> void {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
      if (auto* widget = dynamic_cast<Widget*>(component.get()); widget && widget->IsShown())
        out.push_back({widget, clip});
    // The view itself was listed above with the outer clip; only its children get the narrower
    // one. A view spanning x 200 to 400 inside one spanning 100 to 300 leaves its children 200 to
    // 300.
    if (auto* view = object.GetComponent<ScrollView>(); view && view->IsShown())
      clip = clip.Intersect(view->ScreenRect());
    for (Transform* child : object.transform().children()) self(self, child->gameObject(), clip);
  };
  for (const Ref<RectTransform>& rect : rects_) {
    // A rect with a parent rect is reached through its root; starting from it as well would list
    // it twice.
    if (!rect || !rect->gameObject().activeInHierarchy() || rect->parentRect()) continue;
    visit(visit, rect->gameObject(), screen);
  }
}

std::vector<Widget*> UiSystem::ShownWidgets() const {
  std::vector<Item> order;
  BuildOrder(order);
  std::vector<Widget*> out;
  out.reserve(order.size());
  for (const Item& item : order) out.push_back(item.widget);
  return out;
}

// Walks from the topmost widget down. Widgets that are no raycast target let the point through,
// but a modal panel stops the walk even when the point lies outside it. Its index is coded as -2 -
// i, so index 0 gives -2 and index 3 gives -5, and -1 stays free for "none".
int UiSystem::HitIndex(const std::vector<Item>& order, Vector2 p) const {
  for (int i = int(order.size()) - 1; i >= 0; --i) {
    Widget* w = order[size_t(i)].widget;
    auto* panel = dynamic_cast<Panel*>(w);
    const bool inside = order[size_t(i)].clip.Contains(p) && w->ScreenRect().Contains(p);
    if (inside && w->raycastTarget) return i;
    if (panel && panel->modal) return -2 - i;
  }
  return -1;
}

Widget* UiSystem::WidgetAt(Vector2 p) const {
  // Builds a list of its own, so the answer reflects the hierarchy as it is now and not as it was
  // at the last input pass or draw.
  std::vector<Item> order;
  BuildOrder(order);
  const int hit = HitIndex(order, p);
  return hit >= 0 ? order[size_t(hit)].widget : nullptr;
}

bool UiSystem::IsPointOverUi(Vector2 p) const {
  if (openDropdown()) return true;
  std::vector<Item> order;
  BuildOrder(order);
  // Anything but -1 counts, including the codes below it, since a modal panel also keeps the touch
  // from the game.
  return HitIndex(order, p) != -1;
}

InputField* UiSystem::focusedField() const { return dynamic_cast<InputField*>(focused_.get()); }

// The new field is stored before the old one's EndEdit runs, so code called from there already
// sees the new focus. Text entry is set last and so follows `field`, whatever EndEdit did to it.
void UiSystem::SetFocusedField(InputField* field) {
  InputField* previous = focusedField();
  focused_ = Ref<Widget>(field);
  if (previous && previous != field) previous->EndEdit();
  ImGuiLayer::SetTextEntry(field != nullptr);
}

// Shown and open are checked on each call, so a dropdown that gets hidden stops taking touches
// without having to report it.
Dropdown* UiSystem::openDropdown() const {
  auto* dropdown = dynamic_cast<Dropdown*>(dropdown_.get());
  return dropdown && dropdown->IsShown() && dropdown->isOpen() ? dropdown : nullptr;
}

void UiSystem::SetOpenDropdown(Dropdown* dropdown) {
  Dropdown* previous = openDropdown();
  dropdown_ = Ref<Widget>(dropdown);
  if (previous && previous != dropdown) previous->Close();
}

void UiSystem::SelectNothing() {
  if (InputField* field = focusedField()) field->EndEdit();
  // Another finger may still hold a widget: the selection stays with it.
  for (auto& [finger, capture] : captures_)
    if (capture.widget && !capture.ended) {
      EventSystem::SetSelectedGameObject(&capture.widget->gameObject());
      return;
    }
  EventSystem::SetSelectedGameObject(nullptr);
}

// Decides who owns a new touch. When nothing is hit no capture is stored, so MoveTouch and
// EndTouch ignore that finger from then on.
void UiSystem::BeginTouch(int fingerId, Vector2 p) {
  if (Dropdown* dropdown = openDropdown()) {
    // The open list takes the touch: an option chooses, anywhere else closes.
    const int option = dropdown->OptionAt(p);
    dropdown->Close();
    if (option >= 0) dropdown->SetValue(option);
    EventSystem::SetTouchOnUi(fingerId, true);
    EventSystem::SetSelectedGameObject(&dropdown->gameObject());
    // A capture without a widget: moves do nothing, but EndTouch still finds the finger and queues
    // its mark for clearing.
    captures_[fingerId] = {Ref<Widget>(), false, p};
    return;
  }
  const int hit = HitIndex(order_, p);
  if (hit == -1) {
    SelectNothing();
    return;
  }
  EventSystem::SetTouchOnUi(fingerId, true);
  Capture capture{Ref<Widget>(), false, p};
  if (hit >= 0) {
    Widget* widget = order_[size_t(hit)].widget;
    if (focusedField() && focusedField() != widget) focusedField()->EndEdit();
    EventSystem::SetSelectedGameObject(&widget->gameObject());
    // A widget that is not interactable still takes the touch and the selection; it is just not
    // pressed.
    if (widget->interactable) {
      capture.widget = Ref<Widget>(widget);
      widget->SetPressed(true);
      widget->OnPointerDown({fingerId, p, {}, p});
    }
  } else {
    // A modal panel took it: the panel is selected, nothing under it is pressed.
    if (focusedField()) focusedField()->EndEdit();
    // Undoes the coding of HitIndex: -5 gives -2 + 5 = 3.
    EventSystem::SetSelectedGameObject(&order_[size_t(-2 - hit)].widget->gameObject());
  }
  captures_[fingerId] = capture;
}

void UiSystem::HandOverToScrollView(Capture& capture, Vector2 p) {
  Widget* widget = capture.widget.get();
  if (!widget || widget->TakesDrags()) return;
  ScrollView* view = ScrollViewAbove(*widget);
  if (!view) return;
  // Measured from where the press began, not from the last move, so a slow drag adds up too. At a
  // reference scale of 2 the finger must travel 48 window pixels.
  if (Vector2::Distance(p, capture.pressPosition) < kScrollHandOver * RectTransform::ReferenceScale()) return;
  widget->SetPressed(false);
  widget->OnPointerCancel();
  capture.widget = Ref<Widget>(view);
  view->SetPressed(true);
}

void UiSystem::MoveTouch(int fingerId, Vector2 p, Vector2 delta) {
  auto it = captures_.find(fingerId);
  if (it == captures_.end()) return;
  Capture& capture = it->second;
  Widget* widget = capture.widget.get();
  if (!widget) return;
  // A widget disabled or hidden during the press is cancelled at once. The capture stays without a
  // widget, so the finger remains on the UI until it lifts.
  if (!widget->IsInteractable()) {
    widget->SetPressed(false);
    widget->OnPointerCancel();
    capture.widget = {};
    return;
  }
  HandOverToScrollView(capture, p);
  // Read again because the scroll view may have just taken over; it then receives this move's
  // delta.
  widget = capture.widget.get();
  if (delta.x != 0 || delta.y != 0) widget->OnPointerDrag({fingerId, p, delta, capture.pressPosition});
}

void UiSystem::EndTouch(int fingerId, Vector2 p, bool cancelled) {
  auto it = captures_.find(fingerId);
  if (it == captures_.end()) return;
  // Copied and erased before any widget callback runs, so the callbacks find the finger already
  // released.
  Capture capture = it->second;
  captures_.erase(it);
  endedFingers_.push_back(fingerId);
  Widget* widget = capture.widget.get();
  if (!widget) return;
  widget->SetPressed(false);
  if (cancelled || !widget->IsInteractable()) {
    widget->OnPointerCancel();
    return;
  }
  widget->OnPointerUp({fingerId, p, {}, capture.pressPosition}, widget->ScreenRect().Contains(p));
}

void UiSystem::RouteWheel() {
  const float steps = Input::scrollDelta();
  if (steps == 0) return;
  const Vector2 p = Input::mousePosition();
  for (int i = int(order_.size()) - 1; i >= 0; --i) {
    Widget* w = order_[size_t(i)].widget;
    if (!order_[size_t(i)].clip.Contains(p) || !w->ScreenRect().Contains(p)) continue;
    // A widget whose OnScroll returns false leaves the wheel to the one beneath it.
    if (w->IsInteractable() && w->OnScroll(steps)) return;
  }
}

void UiSystem::RouteKeyboard() {
  if (!ImGuiLayer::FrameActive() || !focusedField()) return;
  ImGuiIO& io = ImGui::GetIO();
  std::string typed;
  for (ImWchar c : io.InputQueueCharacters) {
    // Room for four UTF-8 bytes and the terminator.
    char utf8[5] = {};
    ImTextCharToUtf8(utf8, c);
    typed += utf8;
  }
  // Text goes in before the keys, so characters arriving in the same frame as Enter still reach
  // the field before editing ends.
  if (!typed.empty()) TypeText(typed);
  if (ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Backspace])) PressKey(UiKey::Backspace);
  if (ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Enter]) || ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_KeyPadEnter]))
    PressKey(UiKey::Enter);
  if (ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Escape])) PressKey(UiKey::Escape);
}

void UiSystem::TypeText(std::string_view utf8) {
  if (InputField* field = focusedField(); field && field->IsShown()) field->TypeText(utf8);
}

void UiSystem::PressKey(UiKey key) {
  InputField* field = focusedField();
  if (!field) return;
  switch (key) {
    case UiKey::Backspace: field->Backspace(); break;
    // Both keys end the edit in the same way.
    case UiKey::Enter:
    case UiKey::Escape: field->EndEdit(); break;
  }
}

void UiSystem::FrameInput() {
  // Must come before the new touches: a finger id may be reused at once, and clearing later would
  // wipe the mark BeginTouch sets.
  for (int finger : endedFingers_) EventSystem::SetTouchOnUi(finger, false);
  endedFingers_.clear();
  BuildOrder(order_);

  // Touches that vanished without ending (input reset, focus lost) are cancelled.
  std::set<int> present;
  for (int i = 0; i < Input::touchCount(); ++i) present.insert(Input::GetTouch(i).fingerId);
  // Gathered first because EndTouch erases from captures_, which must not happen while looping
  // over it.
  std::vector<int> vanished;
  for (const auto& [finger, capture] : captures_)
    if (!present.count(finger)) vanished.push_back(finger);
  for (int finger : vanished) {
    EndTouch(finger, {}, true);
    EventSystem::SetTouchOnUi(finger, false);  // no Ended frame to wait for
  }

  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began:
        if (captures_.count(touch.fingerId)) EndTouch(touch.fingerId, touch.position, true);
        BeginTouch(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: MoveTouch(touch.fingerId, touch.position, touch.deltaPosition); break;
      case TouchPhase::Ended:
        // The last movement can arrive together with the end. Applying it first lets a quick flick
        // still turn into a scroll instead of a click.
        MoveTouch(touch.fingerId, touch.position, touch.deltaPosition);
        EndTouch(touch.fingerId, touch.position, false);
        break;
      case TouchPhase::Canceled: EndTouch(touch.fingerId, touch.position, true); break;
    }
  }
  RouteWheel();
  RouteKeyboard();
}

void UiSystem::Draw() {
  if (!ImGuiLayer::FrameActive()) return;
  // Components may have changed the hierarchy since FrameInput, so the list is built afresh.
  BuildOrder(order_);
  ImGuiIO& io = ImGui::GetIO();
  const float pointScale = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
  UiCanvas canvas(ImGui::GetBackgroundDrawList(), float(Screen::height()), pointScale, RectTransform::ReferenceScale());
  // Clips change only between scroll views; each widget draws inside its own.
  std::vector<ScrollView*> views;
  UiRect clip{0, 0, float(Screen::width()), float(Screen::height())};
  canvas.PushClip(clip);
  for (size_t i = 0; i < order_.size(); ++i) {
    const Item& item = order_[i];
    const UiRect& c = item.clip;
    // Exact comparison is enough: widgets under the same view carry copies of one clip.
    if (c.x != clip.x || c.y != clip.y || c.width != clip.width || c.height != clip.height) {
      // Replaced rather than nested, because nested clips intersect and two views side by side
      // would leave nothing visible.
      canvas.PopClip();
      clip = c;
      canvas.PushClip(clip);
    }
    item.widget->Draw(canvas);
    if (auto* view = dynamic_cast<ScrollView*>(item.widget)) views.push_back(view);
  }
  canvas.PopClip();
  // Runs after the widget clip is popped and all widgets are drawn, so it lands on top of them.
  for (ScrollView* view : views) view->LateDraw(canvas);
  if (Dropdown* dropdown = openDropdown()) dropdown->DrawList(canvas);
}

void UiSystem::RenderOverlay() {
  if (ImGuiLayer::FrameActive()) {
    Draw();
    return;
  }
  // Offscreen pictures: draw over the renderer's target in a frame of our own.
  ImGuiLayer* layer = ImGuiLayer::Current();
  Renderer* renderer = scene_.GetSystem<Renderer>();
  if (!layer || !layer->offscreen() || !renderer || !renderer->enabled() || !renderer->target()) return;
  layer->BeginFrame();
  Draw();
  layer->EndFrame(renderer->target()->framebuffer());
}

}  // namespace rubble
