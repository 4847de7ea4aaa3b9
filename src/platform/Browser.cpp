#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace rubble {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWith(url, "https://"))
    rest = url.substr(8);
  else if (StartsWith(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool SystemBrowser::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("browser: refused to open an address that is not an http or https web page");
    return false;
  }
  // The address is one argument of the opener: nothing in it is read by a shell.
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("browser: cannot start " + opener_ + " (" + std::strerror(error) + "); the page " + url +
                 " was not opened");
    return false;
  }
  // The opener usually hands the page to a running browser and ends at once; reap it
  // without making the game wait.
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool RecordingBrowser::OpenUrl(const std::string& url) {
  opened.push_back(url);
  return true;
}

}  // namespace rubble
