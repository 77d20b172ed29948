/*
 * Forks and executes a child with a merged environment, stdin and stdout on /dev/null and stderr
 * on a pipe. Finish then reads that pipe until end of file or a deadline counted from
 * construction, and reaps the child. The destructor kills and reaps a child that Finish never
 * reaped.
 */
#include "tests/support/RawProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

RawChild::RawChild(const RawCommand& command) {
  // Everything the child needs is made before fork: after it, only
  // async-signal-safe calls.
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    // Entries without '=' are dropped, and a name repeated in environ keeps its last value. The
    // map also leaves envp sorted by name.
    if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : command.env) {
    if (value) environment[name] = *value;
    else environment.erase(name);
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : environment) envText.push_back(name + "=" + value);
  std::vector<char*> envp, argv;
  for (std::string& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command.argv;
  for (std::string& text : args) argv.push_back(text.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  // On failure pid_ stays -1, so Finish returns the default RawRun with exit code -1.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // Both pipe ends are close-on-exec, but the dup2 copy on stderr is not, so only stderr stays
    // connected to the pipe in the executed program.
    dup2(pipeFds[1], STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    if (command.addressSpaceCap) {
      const rlimit cap{command.addressSpaceCap, command.addressSpaceCap};
      setrlimit(RLIMIT_AS, &cap);
    }
    if (command.fileSizeCap) {
      const rlimit cap{command.fileSizeCap, command.fileSizeCap};
      setrlimit(RLIMIT_FSIZE, &cap);
    }
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails, so 127 is the exit code the caller then sees.
    _exit(127);
  }
  // Closing the parent's write end lets read see end of file once every process holding the
  // child's stderr has closed it.
  close(pipeFds[1]);
  err_ = pipeFds[0];
}

RawChild::~RawChild() {
  if (pid_ > 0 && !finished_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (err_ >= 0) close(err_);
}

RawRun RawChild::Finish(int seconds) {
  RawRun run;
  if (pid_ <= 0) return run;
  const auto deadline = started_ + std::chrono::seconds(seconds);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      kill(pid_, SIGKILL);
      break;
    }
    pollfd wait{err_, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = read(err_, buffer, sizeof buffer);
    // A read of zero bytes means every write end is closed; a read error also ends the loop.
    if (got <= 0) break;
    run.err.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  finished_ = true;
  // A child whose time ran out before Finish was called may have written
  // all it says without a byte read yet: the pipe still holds it.
  if (run.timedOut) {
    pollfd ready{err_, POLLIN, 0};
    for (ssize_t got; poll(&ready, 1, 0) > 0 && (got = read(err_, buffer, sizeof buffer)) > 0;)
      run.err.append(buffer, static_cast<std::size_t>(got));
  }
  if (WIFEXITED(status) && !run.timedOut) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}
