// The camera's control mode chosen on the options panel, as a player does it.
#include "e2e/GameFixture.h"

namespace rubble {
namespace {

// Presses the mode buttons on the options panel, then calls the mode change directly with bad
// numbers, checking the stored flags and the check marks after each step.
class ControlModeTest : public test::GameFixture {
 protected:
  // Folds the three flags into one number, the first set flag winning; -1 means none is set.
  int Mode() const {
    const GameData& d = *session->ui().data;
    return d.controlFree ? 0 : d.controlTouch ? 1 : d.controlJoystick ? 2 : -1;
  }
};

TEST_F(ControlModeTest, TheOptionButtonsChooseAModeAndOtherNumbersChangeNothing) {
  Press("optionBtn");
  Press("controlBtnJoystick");
  EXPECT_EQ(Mode(), 2);
  EXPECT_TRUE(ui().CheckMarkImgJoystick->activeSelf());
  EXPECT_FALSE(ui().CheckMarkImgFree->activeSelf());
  Press("controlBtnTocuh");
  EXPECT_EQ(Mode(), 1);
  EXPECT_TRUE(ui().CheckMarkImgTouch->activeSelf());
  EXPECT_FALSE(ui().CheckMarkImgJoystick->activeSelf());
  // Both numbers lie just outside 0 to 2, and touch must survive each.
  for (int outside : {3, -1}) {
    ui().ChangeControl(outside);
    EXPECT_EQ(Mode(), 1) << outside;
    EXPECT_TRUE(ui().CheckMarkImgTouch->activeSelf()) << outside;
  }
}

}  // namespace
}  // namespace rubble
