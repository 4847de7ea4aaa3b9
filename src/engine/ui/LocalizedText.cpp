#include "engine/ui/LocalizedText.h"

#include "engine/ui/UiSystem.h"

namespace rubble {

void LocalizedText::SetToken(const std::string& name, const std::string& value) {
  auto [it, added] = tokens_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  *generation_ = 0;
}

const std::string& LocalizedText::ShownText() {
  UiSystem* system = ui();
  const long generation = system ? system->textGeneration() : 1;
  if (*generation_ != generation || resolvedKey_ != key) {
    text = FillTokens(system ? system->Phrase(key) : key, tokens_);
    resolvedKey_ = key;
    *generation_ = generation;
  }
  return text;
}

std::string LocalizedText::FillTokens(std::string phrase, const std::map<std::string, std::string>& tokens) {
  if (tokens.empty()) return phrase;
  std::string out;
  out.reserve(phrase.size());
  size_t i = 0;
  while (i < phrase.size()) {
    size_t open = phrase.find('{', i);
    if (open == std::string::npos) break;
    size_t close = phrase.find('}', open + 1);
    if (close == std::string::npos) break;
    out.append(phrase, i, open - i);
    auto it = tokens.find(phrase.substr(open + 1, close - open - 1));
    if (it != tokens.end())
      out += it->second;
    else
      out.append(phrase, open, close - open + 1);
    i = close + 1;
  }
  out.append(phrase, i, std::string::npos);
  return out;
}

}  // namespace rubble
