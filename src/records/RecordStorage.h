#pragma once
// Reads and writes the two record files in the data folder: "<folder>/<identifier>", no
// extension. The plain form is the UTF-8 byte-order mark followed by the record's JSON; the
// encoded form is the mark followed by TextCipher::Encode of the Base64 of (mark + JSON).
// Saves are atomic (Storage::WriteFileAtomic). Loads treat the file as untrusted: files
// above maxFileBytes are refused unread and the JSON reader has a nesting limit.
//
// A save whose JSON (and form) is what the file already holds writes nothing: the storage
// remembers the JSON of each file it last wrote or read, with the size and a digest of the
// file's bytes, and skips the write while both still match (the file is read to check, so a
// file changed or removed by anything else is written again).
//
// A file that the game cannot use is kept aside before anything replaces it (KeepAside,
// KeepCopy). When that copy cannot be made (a full disk, a name too long for the file
// system), the file is protected: every save under its identifier first retries the copy
// and, while it keeps failing, is refused and the file stays as it is. The player hears of
// it once, through the log and a notice (SetNoticeHandler).
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/Storage.h"
#include "records/RecordJson.h"

namespace rubble {

enum class LoadStatus {
  Loaded,      // the record was read (some members may have kept their defaults)
  Missing,     // nothing exists at the path
  NotRecord,   // the text is not JSON, or its JSON is not an object
  Unreadable,  // the file cannot be read, is too large, or its encoding cannot be removed
};

const char* LoadStatusName(LoadStatus status);

// The text of a record file with the encoding layer removed.
struct TextLoadResult {
  LoadStatus status = LoadStatus::Unreadable;
  std::string json;   // when Loaded
  std::string raw;    // the file's bytes as read (when it could be read)
  std::string error;  // why, when not Loaded
};

template <class T>
struct LoadResult {
  LoadStatus status = LoadStatus::Unreadable;
  std::optional<T> record;
  ConversionReport report;
  std::string raw;
  std::string error;
};

class RecordStorage {
 public:
  static constexpr std::size_t kDefaultMaxFileBytes = 64u << 20;

  // The pass phrase is a configuration value; it is kept here and never logged.
  RecordStorage(Storage& storage, std::string passPhrase);

  // Whether Save and Load use the encoding layer. Every record operation sets it just
  // before its own call (true for the settings record, false for the building store).
  bool encode = false;
  std::size_t maxFileBytes = kDefaultMaxFileBytes;
  JsonLimits jsonLimits;

  Storage& storage() { return storage_; }
  // "<data folder>/<identifier>"; an identifier that is already a rooted path is used as is.
  std::string PathOf(std::string_view identifier) const;
  bool Exists(std::string_view identifier) const;

  // Writes the JSON text in the current form, unless the file holds it already (ok, nothing
  // written). Fails (logged, ok false) for an empty identifier, a folder that cannot be made,
  // a failing random source or a failed write.
  WriteResult SaveText(std::string_view identifier, std::string_view json);
  TextLoadResult LoadText(std::string_view identifier);

  template <RecordType T>
  WriteResult Save(std::string_view identifier, const T& record) {
    return SaveText(identifier, ToRecordJson(record));
  }

  template <RecordType T>
  LoadResult<T> Load(std::string_view identifier) {
    TextLoadResult text = LoadText(identifier);
    LoadResult<T> result;
    result.status = text.status;
    result.raw = std::move(text.raw);
    result.error = std::move(text.error);
    if (text.status != LoadStatus::Loaded) return result;
    RecordReadResult read;
    result.record = ReadRecordJson<T>(text.json, result.report, &read, jsonLimits);
    if (!result.record) {
      result.status = LoadStatus::NotRecord;
      result.error = read.error;
      Log::Error("records: " + std::string(identifier) + ": " + result.error);
      return result;
    }
    // Values the file form carries but the game cannot use (a record type may check its own)
    // are put back to their defaults and reported like values that could not be converted.
    if constexpr (requires(T& record, ConversionReport& report) { record.ReplaceUnusableValues(report); })
      result.record->ReplaceUnusableValues(result.report);
    return result;
  }

  // Moves whatever is at the identifier's path aside to "<path>.<label>-YYYYMMDD-HHMMSS"
  // (with "-2", "-3", ... when taken). True when it was moved (logged with the new path).
  // When it cannot be moved the file is protected (see above) and false is returned.
  bool KeepAside(std::string_view identifier, std::string_view label);
  // Keeps a copy of the bytes the file held beside it in the same way, one copy per
  // distinct content: when a "<path>.<label>-..." file with these bytes exists already (an
  // earlier start made it), no new one is written. When the copy cannot be written the file
  // is protected. True the first time this process meets this content (several holders load
  // the same file at start), so the caller reports what was unusable once.
  bool KeepCopy(std::string_view identifier, std::string_view label, std::string_view bytes);
  // Whether saves under the identifier are held back because its file could not be kept.
  bool IsProtected(std::string_view identifier) const { return protected_.count(std::string(identifier)) > 0; }

  // Saves that did not reach the disk since start (refused or failed), for the run summary.
  int saveErrors() const { return saveErrors_; }

  // The game's way of showing the player a message about their files (in the window: a
  // notice on screen). Notices given before a handler is set wait and are handed to it when
  // it is set; a null handler collects them again.
  using NoticeHandler = std::function<void(const std::string& text)>;
  void SetNoticeHandler(NoticeHandler handler);

 private:
  struct Pending {
    std::string label;
    std::optional<std::string> bytes;  // for a copy; nothing for a move
  };
  // What a file held when this storage last wrote or read it.
  struct OnDisk {
    bool encoded = false;
    std::string json;
    std::size_t fileBytes = 0;
    std::size_t fileDigest = 0;
  };
  WriteResult WriteText(std::string_view identifier, std::string_view json);
  void Remember(std::string_view identifier, std::string_view json, std::string_view fileBytes);
  bool HoldsAlready(std::string_view identifier, std::string_view json);
  std::string AsidePath(const std::string& path, std::string_view label) const;
  std::optional<std::string> ExistingCopy(const std::string& path, std::string_view label, std::string_view bytes);
  WriteResult TryKeep(std::string_view identifier, const Pending& pending, std::string& aside);
  void Protect(std::string_view identifier, Pending pending, const std::string& why);
  // Retries the kept copy of a protected identifier; true when saving may go on.
  bool RetryProtected(std::string_view identifier);
  void Notify(const std::string& text);

  Storage& storage_;
  std::string passPhrase_;
  std::set<std::size_t> copiedContents_;
  std::map<std::string, OnDisk, std::less<>> onDisk_;
  std::map<std::string, Pending> protected_;
  int saveErrors_ = 0;
  std::set<std::string> reportedSaveErrors_;
  std::set<std::string> reportedMissing_;  // identifiers whose missing file was logged
  NoticeHandler noticeHandler_;
  std::vector<std::string> waitingNotices_;
};

}  // namespace rubble
