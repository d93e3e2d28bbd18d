/*
 * Tests the writer that builds a file under a temporary name and moves it over the target at
 * commit, along with the one-call ReplaceFileAtomically. Regular targets must show either the old
 * or the new content, while pipes and devices are written directly and stay in place. The order is
 * Open, Write, then Commit; a writer destroyed before its commit takes its temporary file with it.
 * Temporary names carry a process id, which the cleanup of leftovers relies on.
 */
#include "Drivers/print_core/common/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Finds temporary files by the .kvtmp. marker in their names, whichever target they belong to.
std::vector<std::string> Temporaries(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".kvtmp.") != std::string::npos)
      names.push_back(e.path().filename().string());
  return names;
}

fs::perms Perms(const fs::path &p) {
  return fs::status(p).permissions() & fs::perms::all;
}

// Restores the process's umask when the test ends.
struct ScopedUmask {
  // umask sets the new mask and returns the previous one, which is all that is needed to restore
  // it.
  explicit ScopedUmask(mode_t m) : old(::umask(m)) {}
  ~ScopedUmask() { ::umask(old); }
  mode_t old;
};

TEST(FileWriter, TheTargetChangesOnlyAtCommitAndANewFileIsTheOwners) {
  kvtest::TempDir dir;
  ScopedUmask open(0);  // even so: owner-only
  const fs::path target = dir / "out.prn";
  FileWriter w;
  ASSERT_TRUE(w.Open(target)) << w.ErrorText();
  ASSERT_TRUE(w.Write("first "));
  ASSERT_TRUE(w.Write("second"));
  EXPECT_FALSE(fs::exists(target)) << "nothing under the name before the commit";
  ASSERT_EQ(Temporaries(dir.path()).size(), 1u);
  // With a umask of 0 nothing is masked off, so the owner-only mode comes from the writer itself
  // and holds before the commit too.
  EXPECT_EQ(Perms(w.TemporaryPath()), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(w.Commit()) << w.ErrorText();
  EXPECT_EQ(kvtest::ReadFile(target), "first second");
  EXPECT_EQ(Perms(target), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(Temporaries(dir.path()).empty());
}

// Files made to be shared (profiles, their tables) take the umask's bits
// like any new file; everything else is the owner's alone.
TEST(FileWriter, NewFilesAreOwnerOnlyUnlessMadeToBeShared) {
  kvtest::TempDir dir;
  ScopedUmask usual(022);
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  // A umask of 022 takes the write bits of group and others from 0666, which leaves 0644.
  const fs::perms shared = ownerOnly | fs::perms::group_read | fs::perms::others_read;
  ASSERT_TRUE(ReplaceFileAtomically(dir / "job.prn", {"x"}));
  EXPECT_EQ(Perms(dir / "job.prn"), ownerOnly);
  ASSERT_TRUE(ReplaceFileAtomically(dir / "p.LUT", {"x"}, nullptr, NewFileAccess::Shared));
  EXPECT_EQ(Perms(dir / "p.LUT"), shared);
}

TEST(FileWriter, DiscardKeepsThePreviousFileAndAReplacedFileKeepsItsPermissions) {
  kvtest::TempDir dir;
  const fs::path target = dir / "out.prn";
  kvtest::WriteFile(target, "old");
  const auto chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  // 0640 differs from the 0600 a new file would get, so the last check can tell kept permissions
  // from fresh ones.
  fs::permissions(target, chosen);
  {
    FileWriter w;
    ASSERT_TRUE(w.Open(target));
    ASSERT_TRUE(w.Write("half of a new"));
    // Destroyed without a commit, as by an exception or an early return.
  }
  EXPECT_EQ(kvtest::ReadFile(target), "old");
  EXPECT_TRUE(Temporaries(dir.path()).empty());
  std::string error;
  ASSERT_TRUE(ReplaceFileAtomically(target, {"new ", "content"}, &error)) << error;
  EXPECT_EQ(kvtest::ReadFile(target), "new content");
  EXPECT_EQ(Perms(target), chosen);
}

TEST(FileWriter, WhatIsNoRegularFileIsWrittenInPlaceAndNeverRemoved) {
  kvtest::TempDir dir;
  // A pipe with a reader: the bytes go through it.
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading blocks until a writer opens it, so the reader needs its own thread.
  auto reader = std::async(std::launch::async, [&] { return kvtest::ReadFile(pipe); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  {
    FileWriter w;
    // Open fails while nobody reads the pipe, so it is tried up to 200 times, 10 ms apart, for
    // about two seconds in all.
    for (int i = 0; i < 200 && !w.IsOpen(); ++i) {
      if (w.Open(pipe)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));  // until the reader is there
    }
    ASSERT_TRUE(w.IsOpen()) << w.ErrorText();
    EXPECT_TRUE(w.Direct());
    ASSERT_TRUE(w.Write("through the pipe"));
    ASSERT_TRUE(w.Commit()) << w.ErrorText();
  }
  // The writer's block has ended by now; a reader sees the end of a pipe only once no writer holds
  // it open.
  EXPECT_EQ(reader.get(), "through the pipe");
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
  // A pipe nobody reads fails at once instead of hanging; it stays.
  FileWriter w;
  EXPECT_FALSE(w.Open(pipe));
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
  // A device that is always full fails its write and stays.
  FileWriter full;
  ASSERT_TRUE(full.Open("/dev/full"));
  EXPECT_FALSE(full.Write(std::string(100000, 'x')));
  EXPECT_NE(full.ErrorText().find("/dev/full"), std::string::npos) << full.ErrorText();
  // A failed write must stick, so that the commit cannot report an incomplete output as done.
  EXPECT_FALSE(full.Commit());
  EXPECT_TRUE(fs::exists("/dev/full"));
  // A folder is refused.
  FileWriter folder;
  EXPECT_FALSE(folder.Open(dir.path()));
}

TEST(FileWriter, OwnLinksAreFollowedOthersRefused) {
  kvtest::TempDir dir;
  const fs::path real = dir / "real.prn";
  kvtest::WriteFile(real, "old");
  const fs::path link = dir / "link.prn";
  fs::create_symlink(real, link);
  ASSERT_TRUE(ReplaceFileAtomically(link, {"new"}));
  EXPECT_TRUE(fs::is_symlink(link)) << "the link itself stays";
  EXPECT_EQ(kvtest::ReadFile(real), "new");
  // A link to a device is written through (as /dev/stdout is).
  const fs::path toNull = dir / "null";
  fs::create_symlink("/dev/null", toNull);
  FileWriter through;
  ASSERT_TRUE(through.Open(toNull)) << through.ErrorText();
  EXPECT_TRUE(through.Direct());
  EXPECT_TRUE(through.Write("gone") && through.Commit());
  EXPECT_TRUE(fs::is_symlink(toNull));
  // Changing a link's owner takes root, so the checks that any user can run come first.
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  // lchown changes the link itself; chown would follow it and change real.prn.
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  FileWriter w;
  EXPECT_FALSE(w.Open(link));
  EXPECT_NE(w.ErrorText().find("another user"), std::string::npos) << w.ErrorText();
  EXPECT_EQ(kvtest::ReadFile(real), "new");
}

TEST(FileWriter, OnlyTheTemporariesOfWritersThatAreGoneAreRemoved) {
  kvtest::TempDir dir;
  const fs::path target = dir / "t.prn";
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // its id now names no process
  const std::string prefix = TemporaryPrefix(target);
  // The names are the target's prefix, a process id, a dot and a suffix. Only dead meets every
  // condition for removal: alive names the running parent process, otherTarget belongs to u.prn,
  // and notOurs has x where the id should be.
  const std::string dead = prefix + std::to_string(child) + ".0badf00d";
  const std::string alive = prefix + std::to_string(::getppid()) + ".0badf00d";
  const std::string otherTarget = TemporaryPrefix(dir / "u.prn") + std::to_string(child) + ".1";
  const std::string notOurs = prefix + "x.1";
  for (const std::string &n : {dead, alive, otherTarget, notOurs}) kvtest::WriteFile(dir / n, "x");
  EXPECT_EQ(RemoveStaleTemporaries(target), 1);
  EXPECT_FALSE(fs::exists(dir / dead));
  for (const std::string &n : {alive, otherTarget, notOurs}) EXPECT_TRUE(fs::exists(dir / n)) << n;
}

}  // namespace
}  // namespace kv
