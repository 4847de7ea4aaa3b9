#pragma once
// Opening a web page in the system browser. Only http and https addresses are opened: the
// addresses come from the configuration, and an address of another kind (a local file, a
// program's own scheme) could make the opener do something else than show a page.
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

// True for an http:// or https:// address with a host and no control characters or spaces.
bool IsWebAddress(std::string_view url);

class Browser {
 public:
  virtual ~Browser() = default;
  // Fire-and-forget: true when the page was handed to the browser (whether it loads is the
  // platform's concern); false, with a log line, when the address was refused or the opener
  // could not be started.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// Starts the desktop's opener ("xdg-open" on Linux) as its own process with the address as
// its single argument, never through a shell, and reaps it when it ends.
class SystemBrowser final : public Browser {
 public:
  explicit SystemBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  bool OpenUrl(const std::string& url) override;

 private:
  std::string opener_;
};

// A browser for tests and headless runs: keeps the addresses it was asked to open.
class RecordingBrowser final : public Browser {
 public:
  bool OpenUrl(const std::string& url) override;
  std::vector<std::string> opened;
};

}  // namespace rubble
