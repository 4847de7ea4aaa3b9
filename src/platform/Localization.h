#pragma once
// The localization service: the current interface language ("English", "Russian", ...), phrase
// lookup by key, and tokens: named values that fill "{Name}" places in phrases (for example
// "Level {CurrentLvl} of {MaxLvl}"). Refresh listeners (the UI's RefreshTexts) run after every
// language change, after a token takes a new value, and on RefreshTexts(), so every text on
// screen shows the current language and token values. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

class Storage;

class Localization {
 public:
  virtual ~Localization() = default;

  virtual std::string CurrentLanguage() const = 0;
  // Switches the language and runs the refresh listeners (also when it is the same one, so
  // that a refresh can be forced).
  virtual void SetCurrentLanguage(const std::string& language) = 0;
  // The phrase of the current language for the key, or the key itself when there is none.
  // Token places are left as they are; Localize fills them.
  virtual std::string Phrase(const std::string& key) const = 0;
  // True when the current language has a phrase for the key.
  virtual bool HasPhrase(const std::string& key) const = 0;

  // Sets a token's text; when it differs from the text before, the refresh listeners run.
  void SetToken(const std::string& name, std::string text);
  // The token's text, empty when it was never set.
  std::string Token(const std::string& name) const;
  // The phrase of the key with its token places filled.
  std::string Localize(const std::string& key) const { return FillTokens(Phrase(key)); }
  // Replaces each "{Name}" whose token is set with the token's text, in one pass (a token's
  // text is never searched for places again). Places of unset tokens stay as they are.
  std::string FillTokens(std::string_view phrase) const;

  // Runs the refresh listeners now.
  void RefreshTexts();
  // Returns a handle for RemoveRefreshListener (a listener on something that goes before the
  // service, such as a scene's UI, removes itself when that goes).
  int AddRefreshListener(std::function<void()> listener);
  void RemoveRefreshListener(int handle);

  // True for a name a language may have: 1 to 32 ASCII letters. Language names become file
  // names of phrase tables, so nothing else (no dots, no slashes) is ever accepted.
  static bool IsLanguageName(std::string_view name);

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
  std::map<std::string, std::string, std::less<>> tokens_;
};

// Phrase tables read from "<folder>/<Language>.json", each a flat JSON object from phrase
// key to text. A missing or damaged table logs one line and leaves keys untranslated.
// With a storage, the chosen language is kept between runs in "language.json" of its data
// folder ({"language": "Russian"}), replaced atomically at each change; a missing file means
// English, a damaged one (or one naming a language without a table) logs a line and means
// English.
class DesktopLocalization : public Localization {
 public:
  static constexpr const char* kDefaultLanguage = "English";
  static constexpr const char* kLanguageFileName = "language.json";

  explicit DesktopLocalization(std::string phraseFolder, Storage* languageStore = nullptr);

  std::string CurrentLanguage() const override { return language_; }
  // A name that IsLanguageName refuses is logged and changes nothing.
  void SetCurrentLanguage(const std::string& language) override;
  std::string Phrase(const std::string& key) const override;
  bool HasPhrase(const std::string& key) const override { return phrases_.count(key) > 0; }

  // The languages that have a phrase table in the folder, sorted by name.
  std::vector<std::string> Languages() const;
  bool HasLanguage(const std::string& language) const;

 private:
  void LoadTable();
  std::string SavedLanguage() const;
  void SaveLanguage() const;

  std::string folder_;
  Storage* store_;
  std::string language_ = kDefaultLanguage;
  std::map<std::string, std::string> phrases_;
  mutable std::string reportedSaveError_;  // the last write failure logged, until a write succeeds
  mutable std::string savedLanguage_;      // what the file says, as last read or written; empty: not known
};

// Localization for tests: keeps the language and phrases set by the test and records every
// language change in order.
class RecordingLocalization : public Localization {
 public:
  std::string CurrentLanguage() const override { return language; }
  void SetCurrentLanguage(const std::string& value) override {
    language = value;
    languageChanges.push_back(value);
    RefreshTexts();
  }
  std::string Phrase(const std::string& key) const override {
    auto found = phrases.find(key);
    return found == phrases.end() ? key : found->second;
  }
  bool HasPhrase(const std::string& key) const override { return phrases.count(key) > 0; }

  std::string language = "Russian";
  std::vector<std::string> languageChanges;
  std::map<std::string, std::string> phrases;
};

}  // namespace rubble
