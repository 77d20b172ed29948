#pragma once
// Runs a program with arguments and environment given as raw bytes (a file
// name need not be UTF-8), optionally under an address-space cap, and
// collects its stderr and how it ended.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RawRun {
  int exitCode = -1;  // -1 when ended by a signal or the time limit
  int signal = 0;     // the signal that ended it, if one did
  bool timedOut = false;
  std::string err;
};

struct RawCommand {
  std::vector<std::string> argv;  // argv[0] is the program's path
  // Set (a value) or removed (no value) on top of this process's environment.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  unsigned long long addressSpaceCap = 0;  // bytes, 0 for none
  unsigned long long fileSizeCap = 0;      // bytes a written file may reach (ulimit -f), 0 for none
};

// A started child; Finish waits for it, killing it once `seconds` have
// passed since it was started, so that children started together and
// finished one after another each get their full time side by side.
class RawChild final {
public:
  explicit RawChild(const RawCommand& command);
  ~RawChild();
  RawChild(const RawChild&) = delete;
  RawChild& operator=(const RawChild&) = delete;
  pid_t Pid() const { return pid_; }
  RawRun Finish(int seconds = 60);

private:
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  pid_t pid_ = -1;
  int err_ = -1;  // read end of the child's stderr
  bool finished_ = false;
};

inline RawRun RunRaw(const RawCommand& command, int seconds = 60) { return RawChild(command).Finish(seconds); }
