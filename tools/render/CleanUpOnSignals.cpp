#include "tools/render/CleanUpOnSignals.h"

#include <signal.h>

#include <vector>

#include "export/AtomicWrite.h"

namespace {

// Every signal whose default action ends the process, but SIGKILL, which no
// handler sees, and SIGPIPE and SIGXFSZ, which the writer turns into errors.
std::vector<int> EndingSignals() {
  std::vector<int> ending = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                             SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                             SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) ending.push_back(signal);
  return ending;
}

extern "C" void RemovePendingAndDie(int signal) {
  RemovePendingTemporaryFile();
  // The handler was reset on entry: the signal now does what it would have.
  raise(signal);
}

}  // namespace

void RemoveTemporaryFileOnEndingSignals() {
  for (const int signal : EndingSignals()) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemovePendingAndDie;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}
