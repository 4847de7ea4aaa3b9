#pragma once
// The shared load operation of both records. Loads the record file; when it cannot be used
// a fresh default record replaces it, is saved at once and loaded again, the interface
// language becomes "English", and analytics hears "data_first_catch" (the file could not be
// read or decoded) or "data_second_catch" (no file yet, or its text is not a record).
// Before defaults replace an existing file, the file is moved aside under a timestamped
// name ("<identifier>.unreadable-YYYYMMDD-HHMMSS") so the player's data is never destroyed
// without a copy. A file that loads but had members whose values could not be used is
// copied aside the same way ("<identifier>.partial-...", one copy per distinct content),
// since the next save drops them; what fell back is logged once per content.
// When the file cannot be kept aside, nothing is written: the defaults live in memory only,
// the file stays untouched and protected (RecordStorage), and the player is told once.
// The result also becomes the record type's shared instance T::data.
#include <memory>
#include <string>

#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "records/RecordStorage.h"
#include "telemetry/Telemetry.h"

namespace rubble {

// The services the record operations use; the game makes one at start.
struct RecordContext {
  RecordStorage& records;
  Localization& localization;
  Analytics& analytics;
};

namespace detail {
void LogFallbacks(std::string_view identifier, const ConversionReport& report);
}

template <RecordType T>
std::shared_ptr<T> LoadOrCreate(RecordContext& context, const std::string& identifier, bool encode) {
  RecordStorage& records = context.records;
  records.encode = encode;
  LoadResult<T> loaded = records.Load<T>(identifier);
  if (loaded.status == LoadStatus::Loaded) {
    if (loaded.report.unconvertibleCount > 0 && records.KeepCopy(identifier, "partial", loaded.raw))
      detail::LogFallbacks(identifier, loaded.report);
    T::data = std::make_shared<T>(std::move(*loaded.record));
    return T::data;
  }

  const bool readError = loaded.status == LoadStatus::Unreadable;
  const bool replaceable = loaded.status == LoadStatus::Missing || records.KeepAside(identifier, "unreadable");
  T::data = std::make_shared<T>();
  auto saveDefaults = [&] {
    if (!replaceable) return;
    records.encode = encode;
    records.Save(identifier, *T::data);
  };
  if (readError) {
    saveDefaults();
    context.localization.SetCurrentLanguage("English");
  } else {
    context.localization.SetCurrentLanguage("English");
    saveDefaults();
  }
  if (replaceable) {
    records.encode = encode;
    LoadResult<T> reloaded = records.Load<T>(identifier);
    if (reloaded.status == LoadStatus::Loaded) T::data = std::make_shared<T>(std::move(*reloaded.record));
  }
  if (readError)
    telemetry::RecordUnreadable(context.analytics);
  else
    telemetry::RecordMissing(context.analytics);
  return T::data;
}

}  // namespace rubble
