// Steps of other subsystems that the screen flow calls at fixed points of its sequences (the
// start sequence, play start, restart, leaving play). Each is in the form it has today; the
// subsystems that own them (options, camera modes, record migration) complete them here. The
// advertising, consent, review and age steps are in UiControllerAds.cpp and
// UiControllerConsent.cpp.
#include "ui/UiController.h"

namespace rubble {

// The settings record's update step runs in Awake, right after `data` is loaded: by Start,
// other components may have changed `data` already, and the migration reloads the record.
void UiController::MigrateOnUpdate() {}


}  // namespace rubble
