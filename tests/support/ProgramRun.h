#pragma once
// The build's programs run as a player runs them, through the shell, for tests that check
// exit codes, what is printed and the files left behind.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rubble::testing {

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A folder "rubble-NAME-PID" of this test process under the system's temporary folder, made
// if missing. The caller removes it.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rubble-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

struct ProgramOutput {
  int exitCode = -1;  // -1: it did not exit by itself (a signal ended it)
  std::string out;
  std::string err;  // empty when merged into `out`
};

// Runs `commandLine` through the shell, its standard output (and error) caught in files of
// `scratch`. With `mergeErrors` both streams go to `out` in the order written.
inline ProgramOutput RunProgram(const std::string& commandLine, const std::filesystem::path& scratch,
                                bool mergeErrors = false) {
  const std::filesystem::path out = scratch / "out.txt", err = scratch / "err.txt";
  const std::string command =
      commandLine + " > " + out.string() + (mergeErrors ? " 2>&1" : " 2> " + err.string());
  const int status = std::system(command.c_str());
  ProgramOutput result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadAll(out);
  if (!mergeErrors) result.err = ReadAll(err);
  return result;
}

}  // namespace rubble::testing
