#pragma once
// The player's best result on each built-in level: the largest share destroyed in one round,
// kept in "best-results.json" in the data folder ({"levels": {"1": 0.62, ...}}, levels counted
// from 1), written atomically after each new best. A missing file means no results yet; a
// damaged one is logged once and read as none (the next best writes a whole file again).
#include <map>
#include <string>

namespace rubble {

class Storage;

class BestResults {
 public:
  static constexpr const char* kFileName = "best-results.json";

  // Reads the file in `storage`'s data folder (null: results for this run only).
  explicit BestResults(Storage* storage);

  // 0 when the level has none.
  float Best(int level) const;
  // Keeps `share` (0..1) when it beats the level's best; true when it did (and it was written).
  bool Record(int level, float share);

 private:
  void Read();
  void Write();
  std::string Path() const;

  Storage* storage_;
  std::map<int, float> best_;
};

}  // namespace rubble
