#pragma once
// Messages the game must put in front of the player (a saved file that could not be used or
// backed up): a box at the top centre of the window, one message under another, each until
// the player presses its "OK". Headless runs draw nothing but keep the list, so the same
// messages are there to read in tests.
//
//   NoticeBanner& banner = scene.CreateObject("notices").AddComponent<NoticeBanner>();
//   records.SetNoticeHandler([ref = Ref<NoticeBanner>(&banner)](const std::string& text) {
//     if (ref) ref->Show(text);
//   });
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace rubble {

class NoticeBanner final : public Component {
 public:
  // Adds a message; the same text twice is shown once.
  void Show(const std::string& text);
  // Dismisses the message at `index` as its "OK" does; out-of-range indexes do nothing.
  void Dismiss(std::size_t index);
  const std::vector<std::string>& notices() const { return notices_; }

  void LateUpdate() override;

 private:
  std::vector<std::string> notices_;
};

}  // namespace rubble
