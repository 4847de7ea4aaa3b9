#pragma once
// A list of listeners a widget calls when something happens to it (a click, a new value).
// Listeners run in the order they were added, on the main thread, from inside the frame
// (UiSystem's input pass) or from the code that changed the widget. A listener may add or
// remove listeners of the same event: the change applies from the next Invoke.
// Copied with its widget by Instantiate: the copy calls the same functions.
#include <functional>
#include <utility>
#include <vector>

namespace rubble {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return int(listeners_.size()); }

  void Invoke(Args... args) const {
    // A copy, so that a listener changing the list does not break the walk.
    std::vector<Listener> now = listeners_;
    for (const Listener& listener : now) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rubble
