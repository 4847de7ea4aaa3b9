// The instant replay's part of the game flow: play is recorded from its start; a restart or
// the way back to the menu forgets what was recorded.
#include "engine/scene/Scene.h"
#include "ui/UiController.h"
#include "weapons/ReplayRecorder.h"

namespace rubble {

void UiController::BeginReplayRecording() {
  if (ReplayRecorder* recorder = ReplayRecorder::Of(scene())) {
    recorder->Clear();
    recorder->SetRecording(true);
  }
}

void UiController::ClearReplay(bool keepRecording) {
  if (ReplayRecorder* recorder = ReplayRecorder::Of(scene())) {
    recorder->Clear();
    recorder->SetRecording(keepRecording);
  }
}

}  // namespace rubble
