// rubble-records: a maintainer's tool for the two record files.
//   decode FILE            prints the JSON of a settings ("tmp42") or store file
//   encode IN.json OUT     writes the encoded settings form of a JSON text
//   check FILE             says whether the file loads and which members kept defaults
//   new settings|store OUT writes a fresh default record in its file form
// The pass phrase comes from assets/config.json ("settingsPassPhrase") unless
// --pass-phrase is given; --config FILE reads another configuration. It is never printed.
// Exit codes: 0 success, 1 unreadable input (or an output that cannot be written), 2 usage.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/Config.h"
#include "platform/DesktopStorage.h"
#include "records/GameData.h"
#include "records/JsonCursor.h"
#include "records/PrefabData.h"

namespace {

using namespace rubble;

constexpr int kOk = 0, kUnreadable = 1, kUsage = 2;

int Usage(const char* why = nullptr) {
  if (why) std::fprintf(stderr, "rubble-records: %s\n", why);
  std::fprintf(stderr,
               "usage: rubble-records [--pass-phrase TEXT] [--config FILE] COMMAND\n"
               "  decode FILE             print the JSON of a settings or store file\n"
               "  encode IN.json OUT      write the encoded settings form of a JSON text\n"
               "  check FILE              tell whether FILE loads and which members kept defaults\n"
               "  new settings|store OUT  write a fresh default record in its file form\n"
               "exit codes: 0 success, 1 unreadable input, 2 usage\n");
  return kUsage;
}

struct Options {
  std::optional<std::string> passPhrase;
  std::string configPath = Config::DefaultPath();
  std::vector<std::string> words;
};

// Paths given on the command line become rooted paths: the record storage then uses them
// as they are, and their folder as its data folder.
std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).lexically_normal().string(); }

struct Tool {
  explicit Tool(const std::string& path, std::string passPhrase)
      : storage(std::filesystem::path(Absolute(path)).parent_path().string()), records(storage, std::move(passPhrase)) {}
  DesktopStorage storage;
  RecordStorage records;
};

enum class Form { Plain, Encoded };

// What a file holds, told by its content rather than its name: a building store is plain
// JSON with a "LvlList" member; the settings record is stored as Base64 text (encoded), and
// its JSON may also be given plain (the output of decode). Anything else is neither.
enum class Kind { Store, Settings, Neither };

struct Content {
  Kind kind = Kind::Neither;
  Form form = Form::Plain;
  const char* name = "neither a settings file nor a building store";
};

bool IsBase64Text(std::string_view text) {
  bool any = false;
  for (char c : text) {
    const bool alphabet = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    if (!alphabet && c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    any = any || alphabet;
  }
  return any;
}

std::optional<Content> ContentOf(const std::string& path, std::string& error) {
  DesktopStorage storage(".");
  ReadResult read = storage.ReadFile(path, RecordStorage::kDefaultMaxFileBytes);
  if (read.status != ReadStatus::Ok) {
    error = read.error;
    return std::nullopt;
  }
  std::string_view text = read.bytes;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (text[first] == '{' || text[first] == '[')) {
    const bool store = text.find("\"LvlList\"") != std::string_view::npos;
    const bool settings = text.find("\"WeaponType\"") != std::string_view::npos;
    // A damaged store may have lost its members; JSON that is not the settings is taken for one.
    if (settings && !store) return Content{Kind::Settings, Form::Plain, "settings record (plain JSON)"};
    return Content{Kind::Store, Form::Plain, "building store"};
  }
  if (IsBase64Text(text)) return Content{Kind::Settings, Form::Encoded, "settings record"};
  return Content{};
}

std::string PassPhrase(const Options& options, bool& ok) {
  ok = true;
  if (options.passPhrase) return *options.passPhrase;
  auto phrase = Config::Load(options.configPath).GetString("settingsPassPhrase");
  if (!phrase) {
    std::fprintf(stderr, "rubble-records: no settingsPassPhrase in %s; give --pass-phrase\n", options.configPath.c_str());
    ok = false;
    return {};
  }
  return *phrase;
}

int Decode(const Options& options, const std::string& path) {
  std::string error;
  auto content = ContentOf(path, error);
  if (!content) return std::fprintf(stderr, "rubble-records: %s\n", error.c_str()), kUnreadable;
  if (content->kind == Kind::Neither)
    return std::fprintf(stderr, "rubble-records: %s is %s\n", path.c_str(), content->name), kUnreadable;
  const std::optional<Form> form = content->form;
  bool ok;
  std::string phrase = *form == Form::Encoded ? PassPhrase(options, ok) : std::string();
  if (*form == Form::Encoded && !ok) return kUsage;
  Tool tool(path, phrase);
  tool.records.encode = *form == Form::Encoded;
  TextLoadResult text = tool.records.LoadText(Absolute(path));
  if (text.status != LoadStatus::Loaded) {
    std::fprintf(stderr, "rubble-records: %s: %s\n", path.c_str(), text.error.c_str());
    return kUnreadable;
  }
  std::fwrite(text.json.data(), 1, text.json.size(), stdout);
  std::fputc('\n', stdout);
  return kOk;
}

int Encode(const Options& options, const std::string& in, const std::string& out) {
  DesktopStorage reader(".");
  ReadResult read = reader.ReadFile(in, RecordStorage::kDefaultMaxFileBytes);
  if (read.status != ReadStatus::Ok) return std::fprintf(stderr, "rubble-records: %s\n", read.error.c_str()), kUnreadable;
  std::string_view json = read.bytes;
  if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);
  // Checked with the pull reader: no document is built, so a huge input costs no memory.
  JsonCursor cursor(json);
  if (!cursor.SkipValue() || !cursor.Finish()) {
    std::fprintf(stderr, "rubble-records: %s is not JSON %s\n", in.c_str(), cursor.Error().c_str());
    return kUnreadable;
  }
  bool ok;
  std::string phrase = PassPhrase(options, ok);
  if (!ok) return kUsage;
  Tool tool(out, phrase);
  tool.records.encode = true;
  WriteResult written = tool.records.SaveText(Absolute(out), json);
  if (!written.ok) return std::fprintf(stderr, "rubble-records: %s\n", written.error.c_str()), kUnreadable;
  return kOk;
}

void PrintList(const char* what, const std::vector<std::string>& paths, std::size_t count) {
  if (count == 0) return;
  std::printf("  %zu %s:\n", count, what);
  for (const auto& path : paths) std::printf("    %s\n", path.c_str());
  if (count > paths.size()) std::printf("    ... and %zu more\n", count - paths.size());
}

template <class T>
int CheckAs(Tool& tool, const std::string& path, const char* name) {
  LoadResult<T> loaded = tool.records.Load<T>(Absolute(path));
  if (loaded.status != LoadStatus::Loaded) {
    std::printf("%s: does not load as the %s (%s): %s\n", path.c_str(), name, LoadStatusName(loaded.status),
                loaded.error.c_str());
    return kUnreadable;
  }
  std::printf("%s: loads as the %s\n", path.c_str(), name);
  if (loaded.report.missingCount + loaded.report.unconvertibleCount == 0) std::printf("  every member was read\n");
  PrintList("members missing from the file kept their defaults", loaded.report.missing, loaded.report.missingCount);
  PrintList("values that could not be used kept their defaults", loaded.report.unconvertible,
            loaded.report.unconvertibleCount);
  return kOk;
}

int Check(const Options& options, const std::string& path) {
  std::string error;
  auto content = ContentOf(path, error);
  if (!content) return std::printf("%s: cannot be read: %s\n", path.c_str(), error.c_str()), kUnreadable;
  switch (content->kind) {
    case Kind::Neither:
      std::printf("%s: is %s: it is not JSON, nor the Base64 text of an encoded settings file\n", path.c_str(),
                  content->name);
      return kUnreadable;
    case Kind::Store: {
      Tool tool(path, "");
      tool.records.encode = false;
      return CheckAs<PrefabData>(tool, path, content->name);
    }
    case Kind::Settings: break;
  }
  bool ok = true;
  std::string phrase = content->form == Form::Encoded ? PassPhrase(options, ok) : std::string();
  if (!ok) return kUsage;
  Tool tool(path, phrase);
  tool.records.encode = content->form == Form::Encoded;
  return CheckAs<GameData>(tool, path, content->name);
}

int New(const Options& options, const std::string& kind, const std::string& out) {
  if (kind != "settings" && kind != "store") return Usage("new takes settings or store");
  bool ok = true;
  std::string phrase = kind == "settings" ? PassPhrase(options, ok) : std::string();
  if (!ok) return kUsage;
  Tool tool(out, phrase);
  tool.records.encode = kind == "settings";
  WriteResult written = kind == "settings" ? tool.records.Save(Absolute(out), GameData())
                                           : tool.records.Save(Absolute(out), PrefabData());
  if (!written.ok) return std::fprintf(stderr, "rubble-records: %s\n", written.error.c_str()), kUnreadable;
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsoleEnabled(false);  // the tool says what went wrong itself
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--pass-phrase" || word == "--config") {
      if (i + 1 >= argc) return Usage("an option lacks its value");
      (word == "--pass-phrase" ? options.passPhrase.emplace() : options.configPath) = argv[++i];
    } else if (word == "--help" || word == "-h") {
      Usage();
      return kOk;
    } else if (word.size() > 1 && word[0] == '-' && word[1] == '-') {
      return Usage(("unknown option " + word).c_str());
    } else {
      options.words.push_back(word);
    }
  }
  const auto& w = options.words;
  if (w.empty()) return Usage();
  if (w[0] == "decode" && w.size() == 2) return Decode(options, w[1]);
  if (w[0] == "encode" && w.size() == 3) return Encode(options, w[1], w[2]);
  if (w[0] == "check" && w.size() == 2) return Check(options, w[1]);
  if (w[0] == "new" && w.size() == 3) return New(options, w[1], w[2]);
  return Usage("unknown command or wrong number of arguments");
}
