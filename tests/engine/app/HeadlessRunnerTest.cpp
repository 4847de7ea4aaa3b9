#include "engine/app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace rubble {
namespace {

// An input source that reports which frames polled it.
struct FrameRecorder final : InputSource {
  std::vector<int> polled;
  InputFrame Poll() override {
    polled.push_back(Time::frameCount());
    return {};
  }
};

TEST(HeadlessRunner, RunsTheGivenInputWithHooksAroundEachFrameAndStopsWhenAsked) {
  HeadlessRunner runner;
  Scene scene(&runner.clock());
  FrameRecorder input;
  runner.SetInput(&input);
  std::vector<std::string> order;
  runner.SetBeforeFrame([&](int index, int count) { order.push_back("before " + std::to_string(index) + "/" + std::to_string(count)); });
  runner.SetAfterFrame([&](int index, int) {
    order.push_back("after " + std::to_string(index));
    if (index == 2) runner.Stop();
  });
  HeadlessResult result = runner.Run(scene, 10);
  EXPECT_EQ(result.frames, 3);
  EXPECT_EQ(input.polled, (std::vector<int>{1, 2, 3})) << "frames count from 1 as --tap FRAME does";
  EXPECT_EQ(order, (std::vector<std::string>{"before 0/10", "after 0", "before 1/10", "after 1", "before 2/10", "after 2"}));
  EXPECT_EQ(scene.inputSource(), &input);
}

}  // namespace
}  // namespace rubble
