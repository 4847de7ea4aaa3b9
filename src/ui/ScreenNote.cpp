/*
 * Shows a note until a real-time deadline that each Show call sets afresh.
 */
#include "ui/ScreenNote.h"

#include "engine/core/Time.h"
#include "engine/ui/LocalizedText.h"

namespace rubble {

void ScreenNote::Show(const std::string& key, float seconds, const std::string& tokenName,
                      const std::string& tokenValue) {
  key_ = key;
  hideAt_ = Time::unscaledTimeAsDouble() + double(seconds);
  if (noteText) {
    noteText->key = key;
    if (!tokenName.empty()) noteText->SetToken(tokenName, tokenValue);
  }
  if (notePanel) notePanel->SetActive(true);
}

void ScreenNote::Update() {
  // showing() comes first because it also establishes that notePanel is set.
  if (showing() && Time::unscaledTimeAsDouble() >= hideAt_) notePanel->SetActive(false);
}

}  // namespace rubble
