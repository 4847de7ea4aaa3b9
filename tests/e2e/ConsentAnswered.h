#pragma once
// For whole-game tests of other screens: the consent question answered in an earlier run, so
// that it does not stand over the level and construction panels (the advert flow's own tests
// ask it). Stores a default settings record with the question closed, unless one is stored.
#include "records/GameData.h"
#include "records/RecordTestSupport.h"

namespace rubble::test {

inline void AnswerConsentBeforehand(RecordWorld& records) {
  if (records.Has(GameData::kIdentifier)) return;
  GameData answered;
  answered.GDPRCheck = false;
  GameData::Save(records.context, answered);
}

}  // namespace rubble::test
