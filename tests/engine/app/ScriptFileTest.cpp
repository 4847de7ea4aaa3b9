#include "engine/app/ScriptFile.h"

#include <gtest/gtest.h>

namespace rubble {
namespace {

TEST(ScriptFile, ReadsEveryVerbWithItsArguments) {
  std::string error;
  auto script = ScriptFile::Parse(
      "# a whole session\n"
      "\n"
      "10 tap 640,260\n"
      "  12\tdrag 100,100 300,120.5 4   # a comment after a line\n"
      "20 pinch 640,360 200 400 8\n"
      "21 wheel -2.5\n"
      "22 key ctrl+z\n"
      "23 key F12\n"
      "30 press startBtn\n"
      "31 hold LeftBtn 40\n"
      "32 slider MassSlider 12.5\n"
      "33 dropdown dropdownLanguage 0\n"
      "34 type InputFieldAge  27 years \r\n"
      "35 toggle fpsBtn\n"
      "36 screenshot out/frame.png\n"
      "37 drop  my files/tower 2.rubble-building \n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands;
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].frame, 10);
  EXPECT_EQ(c[0].verb, ScriptVerb::Tap);
  EXPECT_EQ(c[0].from, (Vector2{640, 260}));
  EXPECT_EQ(c[1].verb, ScriptVerb::Drag);
  EXPECT_EQ(c[1].to, (Vector2{300, 120.5f}));
  EXPECT_EQ(c[1].frames, 4);
  EXPECT_EQ(c[1].source, "12\tdrag 100,100 300,120.5 4   # a comment after a line");
  EXPECT_EQ(c[2].startSpread, 200);
  EXPECT_EQ(c[2].endSpread, 400);
  EXPECT_EQ(c[2].frames, 8);
  EXPECT_EQ(c[3].value, -2.5f);
  EXPECT_EQ(c[4].key.ToString(), "Ctrl+Z") << "key names take SDL's spelling";
  EXPECT_EQ(c[5].key.name, "F12");
  EXPECT_EQ(c[6].name, "startBtn");
  EXPECT_EQ(c[7].frames, 40);
  EXPECT_EQ(c[8].value, 12.5f);
  EXPECT_EQ(c[9].index, 0);
  EXPECT_EQ(c[10].text, "27 years") << "the rest of the line, trimmed";
  EXPECT_EQ(c[11].verb, ScriptVerb::Toggle);
  EXPECT_EQ(c[12].name, "out/frame.png");
  EXPECT_EQ(c[13].verb, ScriptVerb::Drop);
  EXPECT_EQ(c[13].name, "my files/tower 2.rubble-building") << "the rest of the line: a path may hold spaces";
  EXPECT_EQ(script->LastFrame(), 71) << "the hold at 31 lasts 40 frames";
  EXPECT_EQ(script->PictureFrames(), (std::set<int>{23, 36})) << "the F12 key and the screenshot line";
}

TEST(ScriptFile, AMalformedLineIsNamedWithWhatIsWrong) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"tap 10,10", "starts with its frame number"},
      {"0 tap 10,10", "starts with its frame number"},
      {"-3 tap 10,10", "starts with its frame number"},
      {"10000001 tap 1,1", "starts with its frame number"},
      {"1.5 tap 1,1", "starts with its frame number"},
      {"12", "no verb after the frame number"},
      {"12 jump 1,1", "unknown verb \"jump\" (verbs: tap, drag"},
      {"12 Tap 1,1", "unknown verb \"Tap\""},
      {"12 tap", "tap wants a point X,Y"},
      {"12 tap 10;20", "tap wants a point X,Y"},
      {"12 tap -1,20", "tap wants a point X,Y"},
      {"12 tap 10,nan", "tap wants a point X,Y"},
      {"12 tap 10,20 30,40", "tap has more than it takes (\"30,40\")"},
      {"12 drag 1,1 2,2", "drag wants a frame count N from 1 (drag X1,Y1 X2,Y2 N)"},
      {"12 drag 1,1 2,2 0", "drag wants a frame count"},
      {"12 drag 1,1 2 3", "drag wants two points"},
      {"12 pinch 1,1 200 x 4", "pinch wants two finger distances"},
      {"12 pinch 1,1 0 300 4", "pinch wants two finger distances"},
      {"12 pinch 1,1 200 300", "pinch wants a frame count"},
      {"12 wheel", "wheel wants a number of wheel steps"},
      {"12 wheel 0", "wheel wants a number of wheel steps"},
      {"12 wheel two", "wheel wants a number of wheel steps"},
      {"12 key", "key wants a key name"},
      {"12 key Hyper+Z", "unknown modifier \"Hyper\""},
      {"12 key Ctrl+NoSuchKey", "unknown key \"NoSuchKey\""},
      {"12 key A B", "key has more than it takes"},
      {"12 press", "press wants the widget's object name"},
      {"12 press a b", "press has more than it takes"},
      {"12 hold startBtn", "hold wants a frame count"},
      {"12 slider MassSlider", "slider wants a number VALUE"},
      {"12 slider MassSlider heavy", "slider wants a number VALUE"},
      {"12 dropdown dropdownLanguage -1", "dropdown wants an option index from 0"},
      {"12 dropdown dropdownLanguage", "dropdown wants an option index"},
      {"12 type", "type wants the widget's object name"},
      {"12 toggle", "toggle wants the widget's object name"},
      {"12 screenshot", "screenshot wants a file name"},
      {"12 screenshot a.png b.png", "screenshot has more than it takes"},
      {"12 drop", "drop wants a file path"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto script = ScriptFile::Parse(std::string("5 tap 1,1\n# fine so far\n") + c.line + "\n9 tap 2,2\n", "run.txt", error);
    EXPECT_FALSE(script) << c.line;
    EXPECT_EQ(error.rfind("run.txt:3: ", 0), 0u) << "the message starts with the file and line: " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.line), std::string::npos) << "the message quotes the line: " << error;
  }
}

TEST(ScriptFile, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  for (const char* text : {"", "\n\n", "# nothing\n   # more nothing", "\r\n"}) {
    std::string error;
    auto script = ScriptFile::Parse(text, "e.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->commands.empty());
    EXPECT_EQ(script->LastFrame(), 0);
  }
  std::string error;
  EXPECT_FALSE(ScriptFile::Load("/nonexistent/script.txt", error));
  EXPECT_EQ(error, "cannot read the script /nonexistent/script.txt");
}

}  // namespace
}  // namespace rubble
