#pragma once
// Text from the phrase table: `key` is looked up through UiSystem's phrase lookup and its
// `{Name}` places are filled from this text's own tokens (SetToken). The phrase is looked up
// again after UiSystem::RefreshTexts() (a language or global token change), after a change
// of key or token, and when first shown. An unknown key shows the key itself.
#include <map>
#include <string>

#include "engine/ui/Text.h"

namespace rubble {

class LocalizedText final : public Text {
 public:
  std::string key;

  // Fills `{name}` in the phrase with `value` (e.g. SetToken("CurrentLvl", "7")).
  void SetToken(const std::string& name, const std::string& value);
  const std::string& ShownText() override;

  // Replaces every `{name}` of `tokens` in `phrase`; unknown places stay as written.
  static std::string FillTokens(std::string phrase, const std::map<std::string, std::string>& tokens);

 private:
  std::map<std::string, std::string> tokens_;
  NotCopied<long> generation_;  // UiSystem's text generation the shown text was made for
  std::string resolvedKey_;
};

}  // namespace rubble
