#include "records/RecordStorage.h"

#include <ctime>
#include <functional>
#include <vector>

#include "records/Base64.h"
#include "records/TextCipher.h"

namespace rubble {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view DropMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

const char* LoadStatusName(LoadStatus status) {
  switch (status) {
    case LoadStatus::Loaded: return "loaded";
    case LoadStatus::Missing: return "missing";
    case LoadStatus::NotRecord: return "not a record";
    case LoadStatus::Unreadable: return "unreadable";
  }
  return "?";
}

RecordStorage::RecordStorage(Storage& storage, std::string passPhrase)
    : storage_(storage), passPhrase_(std::move(passPhrase)) {}

std::string RecordStorage::PathOf(std::string_view identifier) const {
  if (!identifier.empty() && identifier.front() == '/') return std::string(identifier);
  return JoinPath(storage_.DataFolder(), identifier);
}

bool RecordStorage::Exists(std::string_view identifier) const { return storage_.Exists(PathOf(identifier)); }

void RecordStorage::Remember(std::string_view identifier, std::string_view json, std::string_view fileBytes) {
  onDisk_[std::string(identifier)] = {encode, std::string(json), fileBytes.size(), std::hash<std::string_view>{}(fileBytes)};
}

bool RecordStorage::HoldsAlready(std::string_view identifier, std::string_view json) {
  auto known = onDisk_.find(identifier);
  if (known == onDisk_.end() || known->second.encoded != encode || known->second.json != json) return false;
  // Reading is cheaper than writing, and tells a file someone else changed or removed.
  ReadResult read = storage_.ReadFile(PathOf(identifier), known->second.fileBytes);
  return read.status == ReadStatus::Ok && read.bytes.size() == known->second.fileBytes &&
         std::hash<std::string_view>{}(read.bytes) == known->second.fileDigest;
}

WriteResult RecordStorage::SaveText(std::string_view identifier, std::string_view json) {
  // Several moments of a run save the settings; only a change reaches the disk.
  if (HoldsAlready(identifier, json)) return {true, {}};
  WriteResult result = WriteText(identifier, json);
  if (!result.ok) ++saveErrors_;
  return result;
}

WriteResult RecordStorage::WriteText(std::string_view identifier, std::string_view json) {
  WriteResult result;
  if (identifier.empty()) {
    result.error = "a record cannot be saved under an empty identifier";
    Log::Error("records: " + result.error);
    return result;
  }
  const std::string path = PathOf(identifier);
  if (!storage_.CreateFolder(FolderOf(path))) {
    // The storage logged the cause once; a line per save would only repeat it.
    result.error = "cannot create the folder of " + path;
    return result;
  }
  if (!RetryProtected(identifier)) {
    result.error = "no copy of " + path + " could be kept yet, so it is not replaced";
    return result;
  }
  std::string bytes(kByteOrderMark);
  if (!encode) {
    bytes += json;
  } else {
    std::string marked(kByteOrderMark);
    marked += json;
    auto inner = Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(marked.data()), marked.size()));
    auto sealed = TextCipher::Encode(inner, passPhrase_);
    if (!sealed) {
      result.error = "the settings could not be encoded; the old file is kept";
      Log::Error("records: " + std::string(identifier) + ": " + result.error);
      return result;
    }
    bytes += *sealed;
  }
  result = storage_.WriteFileAtomic(path, bytes);
  if (result.ok)
    Remember(identifier, json, bytes);
  else
    onDisk_.erase(std::string(identifier));  // a failed replace may have left anything there
  // A full disk fails every save the same way: say so once per cause.
  if (!result.ok && reportedSaveErrors_.insert(std::string(identifier) + "\n" + result.error).second)
    Log::Error("records: cannot save " + std::string(identifier) + ": " + result.error);
  if (result.ok) reportedMissing_.erase(std::string(identifier));  // should it go again, that is news
  return result;
}

TextLoadResult RecordStorage::LoadText(std::string_view identifier) {
  TextLoadResult result;
  if (identifier.empty()) {
    result.error = "a record cannot be loaded from an empty identifier";
    Log::Error("records: " + result.error);
    return result;
  }
  const std::string path = PathOf(identifier);
  if (!storage_.Exists(path)) {
    result.status = LoadStatus::Missing;
    result.error = "no file " + path;
    // Every load of a record asks again while no save reaches the disk: said once.
    if (reportedMissing_.insert(std::string(identifier)).second)
      Log::Warning("records: no saved " + std::string(identifier) + " yet (" + path + ")");
    return result;
  }
  ReadResult read = storage_.ReadFile(path, maxFileBytes);
  if (read.status != ReadStatus::Ok) {
    result.status = read.status == ReadStatus::Missing ? LoadStatus::Missing : LoadStatus::Unreadable;
    result.error = read.error;
    Log::Error("records: cannot read " + std::string(identifier) + ": " + read.error);
    return result;
  }
  result.raw = std::move(read.bytes);
  std::string_view text = DropMark(result.raw);
  if (!encode) {
    result.json = std::string(text);
    result.status = LoadStatus::Loaded;
    Remember(identifier, result.json, result.raw);
    return result;
  }
  std::string why;
  auto inner = TextCipher::Decode(text, passPhrase_, &why);
  std::optional<std::vector<std::uint8_t>> marked;
  if (inner) {
    marked = Base64Decode(*inner);
    if (!marked) why = "the decrypted text is not Base64";
  }
  if (!marked) {
    result.error = "the encoding cannot be removed: " + why;
    Log::Error("records: " + std::string(identifier) + ": " + result.error);
    return result;
  }
  result.json = std::string(DropMark(std::string_view(reinterpret_cast<const char*>(marked->data()), marked->size())));
  result.status = LoadStatus::Loaded;
  Remember(identifier, result.json, result.raw);
  return result;
}

std::string RecordStorage::AsidePath(const std::string& path, std::string_view label) const {
  const std::string base = path + "." + std::string(label) + "-" + LocalStamp();
  std::string candidate = base;
  for (int n = 2; storage_.Exists(candidate) && n < 1000; ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

std::optional<std::string> RecordStorage::ExistingCopy(const std::string& path, std::string_view label,
                                                       std::string_view bytes) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + "." + std::string(label) + "-";
  for (const std::string& name : storage_.ListFolder(folder)) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string candidate = JoinPath(folder, name);
    ReadResult read = storage_.ReadFile(candidate, bytes.size());
    if (read.status == ReadStatus::Ok && read.bytes == bytes) return candidate;
  }
  return std::nullopt;
}

WriteResult RecordStorage::TryKeep(std::string_view identifier, const Pending& pending, std::string& aside) {
  const std::string path = PathOf(identifier);
  if (!pending.bytes) {
    // Nothing left to protect when the file went away in the meantime.
    if (!storage_.Exists(path)) return {true, {}};
    aside = AsidePath(path, pending.label);
    return storage_.Rename(path, aside);
  }
  if (auto existing = ExistingCopy(path, pending.label, *pending.bytes)) {
    aside = *existing;
    return {true, {}};
  }
  aside = AsidePath(path, pending.label);
  return storage_.WriteFileAtomic(aside, *pending.bytes);
}

void RecordStorage::Protect(std::string_view identifier, Pending pending, const std::string& why) {
  const std::string name(identifier);
  const bool first = protected_.count(name) == 0;
  protected_[name] = std::move(pending);
  if (!first) return;
  Log::Error("records: could not keep a copy of " + name + " (" + why + "); the file is left untouched, the game " +
             "plays on with defaults and saves nothing over it until a copy can be made");
  Notify("The saved file \"" + name +
         "\" could not be used and no backup of it could be made (is the disk full?). It is left as it is: the "
         "game plays with defaults and saves nothing over it until a backup can be made.");
}

bool RecordStorage::KeepAside(std::string_view identifier, std::string_view label) {
  Pending pending{std::string(label), std::nullopt};
  std::string aside;
  WriteResult kept = TryKeep(identifier, pending, aside);
  if (!kept.ok) {
    Protect(identifier, std::move(pending), kept.error);
    return false;
  }
  if (!aside.empty())
    Log::Warning("records: the " + std::string(label) + " " + std::string(identifier) + " was kept as " + aside);
  return true;
}

bool RecordStorage::KeepCopy(std::string_view identifier, std::string_view label, std::string_view bytes) {
  const std::string path = PathOf(identifier);
  const std::size_t digest = std::hash<std::string_view>{}(bytes) ^ std::hash<std::string>{}(path);
  if (!copiedContents_.insert(digest).second) return false;
  Pending pending{std::string(label), std::string(bytes)};
  std::string aside;
  WriteResult kept = TryKeep(identifier, pending, aside);
  if (!kept.ok)
    Protect(identifier, std::move(pending), kept.error);
  else
    Log::Warning("records: a copy of " + std::string(identifier) + " as it was read is kept as " + aside);
  return true;
}

bool RecordStorage::RetryProtected(std::string_view identifier) {
  auto found = protected_.find(std::string(identifier));
  if (found == protected_.end()) return true;
  std::string aside;
  if (!TryKeep(identifier, found->second, aside).ok) return false;
  Log::Warning("records: " + std::string(identifier) + " is now kept as " +
               (aside.empty() ? std::string("nothing (it is gone)") : aside) + "; saving resumes");
  protected_.erase(found);
  return true;
}

void RecordStorage::SetNoticeHandler(NoticeHandler handler) {
  noticeHandler_ = std::move(handler);
  if (!noticeHandler_) return;
  std::vector<std::string> waiting;
  waiting.swap(waitingNotices_);
  for (const std::string& text : waiting) noticeHandler_(text);
}

void RecordStorage::Notify(const std::string& text) {
  if (noticeHandler_)
    noticeHandler_(text);
  else
    waitingNotices_.push_back(text);
}

}  // namespace rubble
