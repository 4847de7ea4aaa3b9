#pragma once
// A short message at the top of the screen that goes away by itself: a screenshot saved (with
// its path), a screenshot that failed, a tap ignored while the weapon is not ready. On an
// object that stays active (the canvas); `notePanel` is shown while a note lasts and `noteText`
// shows its phrase. Time is real (unscaled), so slow motion does not stretch a note.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class LocalizedText;

class ScreenNote final : public Component {
 public:
  Ref<GameObject> notePanel;
  Ref<LocalizedText> noteText;

  // Shows the phrase of `key` for `seconds`, with `{tokenName}` filled by `tokenValue` when a
  // token is given; a later note replaces the one shown.
  void Show(const std::string& key, float seconds, const std::string& tokenName = "", const std::string& tokenValue = "");
  bool showing() const { return notePanel && notePanel->activeSelf(); }
  const std::string& key() const { return key_; }

  void Update() override;

 private:
  std::string key_;
  double hideAt_ = 0;
};

}  // namespace rubble
