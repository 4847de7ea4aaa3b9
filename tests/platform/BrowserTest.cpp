#include "platform/Browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;

// An opener that writes how many arguments it got, and the first, beside itself.
struct RecordingOpener {
  RecordingOpener() {
    folder = fs::temp_directory_path() / ("rubble-browser-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    script = folder / "opener";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.part\"\n"
                             "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  ~RecordingOpener() { fs::remove_all(folder); }

  // The opener's argument lines, once it has run (empty if it never does).
  std::vector<std::string> Arguments() const {
    for (int i = 0; i < 1000 && !fs::exists(folder / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(folder / "args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path folder;
  fs::path script;
};

TEST(SystemBrowser, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
  RecordingOpener opener;
  SystemBrowser browser(opener.script.string());
  const std::string url = "https://example.org/p?q=1;touch${IFS}/tmp/x&y=$(id)|`id`'\"*";
  ASSERT_TRUE(browser.OpenUrl(url));
  EXPECT_EQ(opener.Arguments(), (std::vector<std::string>{"1", url}));
}

TEST(SystemBrowser, OnlyWebAddressesAreOpened) {
  LogCapture log;
  RecordingOpener opener;
  SystemBrowser browser(opener.script.string());
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http:///etc",
                                 "https://-oProxyCommand=x", "https://a b", "https://a\nb",
                                 "ftp://example.org", ""})
    EXPECT_FALSE(browser.OpenUrl(url)) << url;
  EXPECT_TRUE(log.Contains("browser: refused"));
  EXPECT_TRUE(IsWebAddress("http://example.org"));
  EXPECT_TRUE(IsWebAddress("https://example.org/privacy#adverts"));
}

TEST(SystemBrowser, AMissingOpenerIsLoggedAndReportedAsNotOpened) {
  LogCapture log;
  SystemBrowser browser("/nonexistent/rubble-opener");
  EXPECT_FALSE(browser.OpenUrl("https://example.org/"));
  EXPECT_TRUE(log.Contains("browser: cannot start /nonexistent/rubble-opener"));
}

}  // namespace
}  // namespace rubble
