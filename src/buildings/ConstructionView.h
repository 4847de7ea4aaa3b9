#pragma once
// ConstructionView: what the construction controller needs of the screens, declared here so
// that buildings never reach up to them. The game-flow controller (ui/UiController)
// implements it; the construction controller holds an InterfaceRef<ConstructionView>.
#include <string>

#include "records/GameData.h"

namespace rubble {

class ConstructionView {
 public:
  virtual ~ConstructionView() = default;

  // Counts the progress display reads: the total it shows, and what the last capture found.
  int totalTmpBlocksCount = 0;
  int countBlocksTmp = 0;

  // The flow's settings record (null before it is loaded).
  virtual GameData* constructionRecord() const = 0;
  // Shows the progress status with `count` of totalTmpBlocksCount under the caption of
  // `phraseKey` ("BuildingGeneration", "SavingABuilding").
  virtual void ShowConstructionProgress(int count, const std::string& phraseKey) = 0;
  // Shows or hides the progress status as a whole.
  virtual void ShowConstructionStatus(bool shown) = 0;
  // The construction panel's buttons and its information (counts, preview).
  virtual void RefreshConstructionButtons() = 0;
  virtual void RefreshConstructionInfo() = 0;
  virtual bool ConstructionPanelShown() const = 0;
  // Hides the block-change panel of the editor.
  virtual void HideBlockChangePanel() = 0;
  // The time scale the player chose on the play screen.
  virtual float PlayerTimeScale() const = 0;
  // Back to the menu (saving an edited building first when the editor is open).
  virtual void GoToMenu() = 0;
};

}  // namespace rubble
