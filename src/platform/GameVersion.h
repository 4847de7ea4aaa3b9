#pragma once
// The game's version text, one decimal number ("0.1"): the settings record stores the
// version it last ran as (OldVersion, a float), and the start-up migration runs when this
// number is higher (GameData::MigrateOnUpdate). Set by the build from the project version.
namespace rubble {

const char* GameVersion();

}  // namespace rubble
