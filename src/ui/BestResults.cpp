/*
 * Holds the best shares in a map that is filled from a JSON file once, at construction. Lookups
 * and comparisons use only the map, so results still count for this run when the file cannot be
 * read or written. A new best changes the map first and then rewrites the whole file from it.
 */
#include "ui/BestResults.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Storage.h"

namespace rubble {

namespace {
constexpr std::size_t kMaxBytes = 64 * 1024;  // a few hundred levels at most
}

BestResults::BestResults(Storage* storage) : storage_(storage) { Read(); }

std::string BestResults::Path() const { return storage_->DataFolder() + "/" + kFileName; }

float BestResults::Best(int level) const {
  auto found = best_.find(level);
  return found == best_.end() ? 0.0f : found->second;
}

bool BestResults::Record(int level, float share) {
  // Written as a negation so that NaN is refused too. With 0.62 stored, another 0.62 is refused
  // and 0.7 is kept.
  if (!(share > Best(level)) || level < 1) return false;
  best_[level] = std::min(share, 1.0f);
  Write();
  return true;
}

void BestResults::Read() {
  if (!storage_) return;
  ReadResult read = storage_->ReadFile(Path(), kMaxBytes);
  if (read.status == ReadStatus::Missing) return;
  // The false turns parse exceptions off: broken text gives a discarded value, which is no object
  // and so ends in the error branch below.
  auto json = read.status == ReadStatus::Ok ? nlohmann::json::parse(read.bytes, nullptr, false) : nlohmann::json();
  auto levels = json.is_object() ? json.find("levels") : json.end();
  if (!json.is_object() || levels == json.end() || !levels->is_object()) {
    Log::Error("ui: the best results in " + Path() + " cannot be read; they start again from none");
    return;
  }
  for (const auto& [key, value] : levels->items()) {
    char* end = nullptr;
    const long level = std::strtol(key.c_str(), &end, 10);
    // strtol must use up the whole key: "12" passes, "12a" and an empty key are skipped, and the
    // other entries still load.
    if (!value.is_number() || end == key.c_str() || *end != '\0' || level < 1 || level > 100000) continue;
    const float share = value.get<float>();
    if (std::isfinite(share) && share > 0) best_[int(level)] = std::min(share, 1.0f);
  }
}

void BestResults::Write() {
  if (!storage_ || !storage_->CreateFolder(storage_->DataFolder())) return;
  nlohmann::json levels = nlohmann::json::object();
  for (const auto& [level, share] : best_) levels[std::to_string(level)] = share;
  WriteResult written = storage_->WriteFileAtomic(Path(), nlohmann::json{{"levels", levels}}.dump() + "\n");
  if (!written.ok) Log::Error("ui: cannot keep the best results in " + Path() + ": " + written.error);
}

}  // namespace rubble
