#include "platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "platform/Storage.h"

namespace rubble {

namespace {
// The language file holds one short name; anything bigger is not ours.
constexpr std::size_t kLanguageFileLimit = 4096;
}  // namespace

void Localization::SetToken(const std::string& name, std::string text) {
  auto found = tokens_.find(name);
  if (found != tokens_.end() && found->second == text) return;
  tokens_[name] = std::move(text);
  RefreshTexts();
}

std::string Localization::Token(const std::string& name) const {
  auto found = tokens_.find(name);
  return found == tokens_.end() ? std::string() : found->second;
}

std::string Localization::FillTokens(std::string_view phrase) const {
  std::string out;
  out.reserve(phrase.size());
  size_t at = 0;
  while (at < phrase.size()) {
    size_t open = phrase.find('{', at);
    if (open == std::string_view::npos) break;
    size_t close = phrase.find('}', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view name = phrase.substr(open + 1, close - open - 1);
    auto found = tokens_.find(name);
    if (found == tokens_.end() || name.find('{') != std::string_view::npos) {
      // Not a set token: keep the brace and look again from the next character.
      out.append(phrase.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    out.append(phrase.substr(at, open - at));
    out.append(found->second);
    at = close + 1;
  }
  out.append(phrase.substr(std::min(at, phrase.size())));
  return out;
}

void Localization::RefreshTexts() {
  // A listener may add listeners (a panel built during a refresh): walk by index, on a copy
  // of each, so that one removed meanwhile is not left half-called.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    auto listener = listeners_[i].second;
    listener();
  }
}

int Localization::AddRefreshListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Localization::RemoveRefreshListener(int handle) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [handle](const auto& l) { return l.first == handle; }),
                   listeners_.end());
}

bool Localization::IsLanguageName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

DesktopLocalization::DesktopLocalization(std::string phraseFolder, Storage* languageStore)
    : folder_(std::move(phraseFolder)), store_(languageStore) {
  if (store_) language_ = SavedLanguage();
  LoadTable();
}

void DesktopLocalization::SetCurrentLanguage(const std::string& language) {
  if (!IsLanguageName(language)) {
    Log::Error("localization: \"" + language + "\" is not a language name (letters only); the language stays " +
               language_);
    return;
  }
  language_ = language;
  LoadTable();
  SaveLanguage();
  RefreshTexts();
}

std::string DesktopLocalization::Phrase(const std::string& key) const {
  auto found = phrases_.find(key);
  return found == phrases_.end() ? key : found->second;
}

std::vector<std::string> DesktopLocalization::Languages() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::filesystem::path& path = entry.path();
    std::string stem = path.stem().string();
    if (path.extension() == ".json" && IsLanguageName(stem) && entry.is_regular_file(ec)) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool DesktopLocalization::HasLanguage(const std::string& language) const {
  std::error_code ec;
  return IsLanguageName(language) && std::filesystem::is_regular_file(folder_ + "/" + language + ".json", ec);
}

void DesktopLocalization::LoadTable() {
  phrases_.clear();
  const std::string path = folder_ + "/" + language_ + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("localization: no phrase table " + path + "; keys are shown untranslated");
    return;
  }
  auto table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_object()) {
    Log::Error("localization: " + path + " is not a JSON object of phrases; keys are shown untranslated");
    return;
  }
  for (auto& [key, value] : table.items())
    if (value.is_string()) phrases_[key] = value.get<std::string>();
}

std::string DesktopLocalization::SavedLanguage() const {
  const std::string path = JoinPath(store_->DataFolder(), kLanguageFileName);
  ReadResult read = store_->ReadFile(path, kLanguageFileLimit);
  if (read.status == ReadStatus::Missing) return kDefaultLanguage;
  std::string why;
  if (read.status != ReadStatus::Ok) {
    why = read.status == ReadStatus::TooLarge ? "it is too large" : read.error;
  } else {
    auto json = nlohmann::json::parse(read.bytes, nullptr, false);
    auto name = json.is_object() ? json.find("language") : json.end();
    if (!json.is_object() || name == json.end() || !name->is_string())
      why = "it does not hold {\"language\": NAME}";
    else if (!HasLanguage(name->get<std::string>()))
      why = "it names a language without a phrase table";
    else
      return savedLanguage_ = name->get<std::string>();
  }
  Log::Error("localization: cannot use the saved language in " + path + " (" + why + "); the language is " +
             kDefaultLanguage);
  return kDefaultLanguage;
}

void DesktopLocalization::SaveLanguage() const {
  if (!store_) return;
  const std::string path = JoinPath(store_->DataFolder(), kLanguageFileName);
  // The game sets its language at several moments of a run: the file is written when it
  // would say something else (or is gone).
  if (savedLanguage_ == language_ && store_->Exists(path)) return;
  // A folder that cannot be made is reported by the storage, once, with its cause; a write
  // into it would only add a second, misleading reason ("No such file or directory").
  if (!store_->CreateFolder(store_->DataFolder())) return;
  WriteResult written = store_->WriteFileAtomic(path, nlohmann::json{{"language", language_}}.dump() + "\n");
  savedLanguage_ = written.ok ? language_ : std::string();
  if (written.ok) {
    reportedSaveError_.clear();
  } else if (written.error != reportedSaveError_) {
    // The game sets its language several times a run; the same failure is said once.
    reportedSaveError_ = written.error;
    Log::Error("localization: cannot keep the language " + language_ + " for the next run: " + written.error);
  }
}

}  // namespace rubble
