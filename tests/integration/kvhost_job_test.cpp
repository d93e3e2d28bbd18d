// kvhost's printing commands end to end: a job from a contour file ripped to
// a file, and that file spooled to the test queue.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/cups_capture.h"
#include "support/test_support.h"

namespace {

// Runs the job and spool commands through a shell and checks their exit status, their messages and
// the bytes they write. Contour files in several notations go into job, and CutCommands takes the
// knife moves out of the resulting stream for comparison. The last test passes a finished job to
// spool and waits until the queue's capture holds the same bytes.
struct HostRun {
  int status;
  std::string output;  // standard output and standard error
};

// The shell splits args, so callers put paths in single quotes themselves. A status of -1 means
// that popen failed or the shell did not exit normally.
HostRun Kvhost(const kvtest::TempDir &dir, const std::string &args) {
  const std::string cmd = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" + KV_KVHOST_PATH +
                          "' --driver '" + KV_DRIVER_PATH + "' " + args + " 2>&1";
  HostRun r{-1, {}};
  std::FILE *p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[1024];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The knife commands between the cut header and the cut trailer.
std::string CutCommands(const std::string &stream) {
  // The close mark includes !ST0; because a plain PU; also starts each contour.
  const std::string open = "PU0,0;", close = "PU;!ST0;";
  const std::size_t a = stream.find(open);
  const std::size_t b = stream.find(close);
  if (a == std::string::npos || b == std::string::npos || b < a) return "(no cut block)";
  return stream.substr(a + open.size(), b - a - open.size());
}

TEST(KvhostJob, ContourFilesBecomeKnifeMovesAndCuts) {
  struct Case {
    std::string name, text, commands;
  };
  // Coordinates come out multiplied by 40: 10,10 becomes 400,400 and 50,30 becomes 2000,1200.
  const std::string square = "PU;PA400,400;PD2000,400;PD2000,1200;PD400,1200;PD400,400;";
  // In the first case id="a" also ends in d="a", which must not be taken for path data. In the
  // second, z returns to 10,10, so m5 5 starts at 15,15, or 600,600. In the third, the blank line
  // starts a new contour, and 0.0625 times 40, 2.5, comes out as 2.
  for (const Case &c : {
           Case{"svg file",
                "<svg xmlns=\"http://www.w3.org/2000/svg\"><path id=\"a\" "
                "d=\"M10,10 H50 V30 L10,30 Z\"/><path d='M 1 2 L 3 4'/></svg>",
                square + "PU;PA40,80;PD120,160;"},
           Case{"relative path data", "m10 10 h40 v20 l-40 0 z m5 5 l10 0",
                square + "PU;PA600,600;"
                         "PD1000,600;"},
           Case{"polyline list", "# two contours\n10,10 50,10 50,30\n\n0.0625 0 1e1 -2.5\n",
                "PU;PA400,400;PD2000,400;PD2000,1200;PU;PA2,0;PD400,-100;"},
       }) {
    kvtest::TempDir dir;
    kvtest::WriteFile(dir / "cuts.txt", c.text);
    const auto prn = (dir / "job.prn").string();
    HostRun r = Kvhost(dir, "job --size 64x4 --passes 2 --cuts '" + (dir / "cuts.txt").string() +
                                "' --out '" + prn + "'");
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.output;
    EXPECT_EQ(CutCommands(kvtest::ReadFile(prn)), c.commands) << c.name;
  }
}

TEST(KvhostJob, UnusableContourFilesAreRefused) {
  // A curve short of numbers, an odd count of numbers, a lone coordinate, and values too large to
  // scale: 1e308 times 40 overflows a double, and -1e300 times 40 is far outside the integer
  // types.
  for (const std::string text : {"M 0 0 C 1 1 2", "1,2 3", "M 1", "1,1 1e308,2", "1,1 2,-1e300"}) {
    kvtest::TempDir dir;
    kvtest::WriteFile(dir / "cuts.txt", text);
    HostRun r = Kvhost(dir, "job --cuts '" + (dir / "cuts.txt").string() + "' --out '" +
                                (dir / "job.prn").string() + "'");
    EXPECT_EQ(r.status, 1) << text << ": " << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "job.prn")) << "no job was started for " << text;
  }
}

TEST(KvhostJob, RippedJobSpoolsUnchangedToTheQueue) {
  if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
  kvtest::TempDir dir;
  // A unique cut point makes this job's bytes its own.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 100000;
  // The stamp is at most 99999, so times 40 it stays below 4000000, well within 32 bits.
  kvtest::WriteFile(dir / "cuts.txt", "1,1 " + std::to_string(stamp) + ",3\n");
  const auto prn = (dir / "job.prn").string();
  HostRun job = Kvhost(
      dir, "job --size 200x8 --cuts '" + (dir / "cuts.txt").string() + "' --out '" + prn + "'");
  ASSERT_EQ(job.status, 0) << job.output;
  HostRun spool = Kvhost(dir, "spool '" + prn + "' --queue " + kvtest::TestQueueName());
  ASSERT_EQ(spool.status, 0) << spool.output;
  EXPECT_EQ(spool.output.find("reference count"), std::string::npos) << spool.output;
  EXPECT_TRUE(kvtest::WaitForCapturedJob(kvtest::ReadFile(prn), std::chrono::seconds(60)));

  HostRun missing = Kvhost(dir, "spool '" + (dir / "none.prn").string() + "' --queue 0");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("Unable to Print!"), std::string::npos) << missing.output;
}

}  // namespace
