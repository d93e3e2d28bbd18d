#include "Drivers/platform/system/interrupt_watch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace kv::platform {
namespace {

volatile std::sig_atomic_t gHostSaw = 0;
extern "C" void HostHandler(int sig) {
  gHostSaw = sig;
}

// Runs body in a child process; its wait status.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// A signal that arrives during a wait is noted for the waiting code and
// reaches the host's own handler at once.
TEST(InterruptWatch, NotesTheSignalAndPassesItToTheHostsHandler) {
  const int status = InChild([] {
    signal(SIGTERM, HostHandler);
    int seen = 0;
    {
      InterruptWatch watch;
      raise(SIGTERM);
      seen = InterruptWatch::Signal();
      if (gHostSaw != SIGTERM) return 2;
    }
    if (seen != SIGTERM) return 3;
    // The host's handler is back in place.
    gHostSaw = 0;
    raise(SIGTERM);
    return gHostSaw == SIGTERM ? 0 : 4;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A host without a handler ends on the signal, as it would have, but only
// once the wait is over (so the job could be cancelled first).
TEST(InterruptWatch, AHostWithoutAHandlerEndsAfterTheWait) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    const int status = InChild([sig] {
      signal(sig, SIG_DFL);
      {
        InterruptWatch watch;
        raise(sig);
        if (InterruptWatch::Signal() != sig) return 2;
        // Still alive here: the cleaning up runs.
      }
      return 0;  // not reached: the signal ends the process
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(sig);
    EXPECT_EQ(WTERMSIG(status), sig);
  }
}

// A signal the host ignores stays ignored.
TEST(InterruptWatch, AnIgnoredSignalStaysIgnored) {
  const int status = InChild([] {
    signal(SIGHUP, SIG_IGN);
    {
      InterruptWatch watch;
      raise(SIGHUP);
    }
    return InterruptWatch::Signal() == 0 ? 0 : 2;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kv::platform
