// Steps of other subsystems that the screen flow calls at fixed points of its sequences (the
// start sequence, play start, restart, leaving play). Each is in the form it has today; the
// subsystems that own them (options, camera modes, record migration) complete them here. The
// advertising, consent, review and age steps are in UiControllerAds.cpp and
// UiControllerConsent.cpp.
#include "ui/UiController.h"

namespace rubble {

// Record migration on an update of the app: not run yet.
void UiController::MigrateOnUpdate() {}


}  // namespace rubble
