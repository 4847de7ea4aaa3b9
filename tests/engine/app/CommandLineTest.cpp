#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/CommandLine.h"
#include "engine/app/RunSummary.h"

namespace rubble {
namespace {

CommandLine Make() {
  return CommandLine({{"headless", "", "h"}, {"frames", "N", "f"}, {"tap", "X,Y@F", "t", true}, {"detonate@", "FRAME", "d", true}});
}

bool ParseArgs(CommandLine& cl, std::vector<const char*> args) {
  args.insert(args.begin(), "rubble");
  return cl.Parse(int(args.size()), args.data());
}

TEST(CommandLineTest, ReadsFlagsValuesAndRepeats) {
  CommandLine cl = Make();
  ASSERT_TRUE(ParseArgs(cl, {"--headless", "--frames", "120", "--tap", "10,20@5", "--tap=30,40@9", "--detonate@60"}));
  EXPECT_TRUE(cl.Has("headless"));
  EXPECT_EQ(cl.Integer("frames"), 120);
  EXPECT_EQ(cl.Values("tap"), (std::vector<std::string>{"10,20@5", "30,40@9"}));
  EXPECT_EQ(cl.Value("detonate@"), "60");
}

TEST(CommandLineTest, ReadsAnOptionWithSeveralValues) {
  CommandLine cl({{"headless", "", "h"}, {"export", "N FILE", "e", false, 2}});
  ASSERT_TRUE(ParseArgs(cl, {"--export", "3", "--out.file", "--headless"}));
  EXPECT_EQ(cl.Arguments("export"), (std::vector<std::string>{"3", "--out.file"}));
  EXPECT_EQ(cl.Value("export"), "3");
  EXPECT_TRUE(cl.Has("headless"));
  CommandLine eq({{"export", "N FILE", "e", false, 2}});
  ASSERT_TRUE(ParseArgs(eq, {"--export=2", "b"}));
  EXPECT_EQ(eq.Arguments("export"), (std::vector<std::string>{"2", "b"}));
  CommandLine shortOf({{"export", "N FILE", "e", false, 2}});
  EXPECT_FALSE(ParseArgs(shortOf, {"--export", "3"}));
  EXPECT_EQ(shortOf.error(), "option '--export' needs N FILE");
}

TEST(CommandLineTest, RejectsWhatItDoesNotKnow) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--nope"}, "unknown option '--nope'"},
      {{"--frames"}, "option '--frames' needs N"},
      {{"--headless=1"}, "option '--headless' takes no value"},
      {{"--frames", "1", "--frames", "2"}, "option '--frames' given twice"},
      {{"plain"}, "unexpected argument 'plain'"},
  };
  for (const auto& c : cases) {
    CommandLine cl = Make();
    EXPECT_FALSE(ParseArgs(cl, c.args));
    EXPECT_EQ(cl.error(), c.error);
  }
  CommandLine cl = Make();
  ASSERT_TRUE(ParseArgs(cl, {"--frames", "12x"}));
  EXPECT_EQ(cl.Integer("frames"), std::nullopt);
  EXPECT_NE(cl.error().find("whole number"), std::string::npos);
}

TEST(RunSummaryTest, KeepsFieldOrderAndEscapes) {
  RunSummary s;
  s.Set("frames", 10LL);
  s.Set("fps", 59.5);
  s.Set("level", std::string_view("a\"b"));
  s.Set("frames", 12LL);
  s.Set("ok", true);
  s.Set("at", {1.5, -2.0, 0.0});
  s.Set("bad", {std::nan(""), 3.0});
  EXPECT_EQ(s.ToJson(), R"({"frames":12,"fps":59.5,"level":"a\"b","ok":true,"at":[1.5,-2,0],"bad":[null,3]})");
}

}  // namespace
}  // namespace rubble
