/*
 * Checks that LaunchDetached hands a program its arguments untouched and reports a failed launch
 * by result and error text. The program runs on its own, so success is seen through the file it
 * creates, which AppearsWithin polls for.
 */
#include "Drivers/platform/system/launch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/test_support.h"

namespace kv::platform {
namespace {

// Returns at the first sight of the file, so a generous limit costs time only on failure.
bool AppearsWithin(const std::filesystem::path &p, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(Launch, ArgumentsReachTheProgramUnchangedWithoutAShell) {
  kvtest::TempDir dir;
  // Were this run through a shell, the ";" would start a second command and
  // the file would be called "a".
  const std::filesystem::path target = dir.path() / "a; touch b";
  std::string error;
  ASSERT_TRUE(LaunchDetached({"touch", target.string()}, &error)) << error;
  EXPECT_TRUE(AppearsWithin(target, std::chrono::seconds(10)));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));
  // A shell's second command would have made b in the working directory.
  EXPECT_FALSE(std::filesystem::exists("b"));
}

TEST(Launch, MissingProgramIsReported) {
  std::string error;
  EXPECT_FALSE(LaunchDetached({"kv-no-such-program-xyz"}, &error));
  EXPECT_NE(error.find("not installed"), std::string::npos) << error;
  EXPECT_FALSE(LaunchDetached({}, &error));
  EXPECT_EQ(FindProgram("kv-no-such-program-xyz"), "");
  EXPECT_FALSE(FindProgram("sh").empty());
  // A path containing a slash comes back as given.
  EXPECT_EQ(FindProgram("/bin/sh"), "/bin/sh");
}

TEST(Launch, AProgramThatCannotRunIsReported) {
  kvtest::TempDir dir;
  // Executable bits on a file that is not a program: exec fails.
  const std::filesystem::path p = dir.path() / "not-a-program";
  // The literal is split because E is a hex digit and would otherwise join the \x7f escape.
  kvtest::WriteFile(p,
                    "\x7f"
                    "ELF garbage");
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  std::string error;
  EXPECT_FALSE(LaunchDetached({p.string()}, &error));
  EXPECT_NE(error.find(p.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace kv::platform
