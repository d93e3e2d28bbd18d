/*
 * Checks the file work behind the profile browser: finding the compiler, building its command,
 * bringing a new profile into the profiles folder and clearing cached files. IntroduceProfile
 * takes the files that a profile names along with it, and asks through a callback before it
 * replaces a profile of the same name. Its result tells the caller whether something was copied,
 * the user declined or the profile was already in place. The tests work on real files in temporary
 * folders.
 */
#include "Drivers/dialogs/profiles/profile_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_support.h"

namespace {

using namespace kv::dialogs;

// The mode is set explicitly because FindCompiler goes by execute permission and not by the name
// alone.
void Executable(const std::filesystem::path &p) {
  kvtest::WriteFile(p, "#!/bin/sh\n");
  ::chmod(p.c_str(), 0755);
}

TEST(FindCompiler, ProfilesFolderThenHostThenDriver) {
  kvtest::TempDir dir;
  for (const char *d : {"profiles", "host", "driver"}) std::filesystem::create_directories(dir / d);
  EXPECT_TRUE(FindCompiler(dir / "profiles", dir / "host", dir / "driver").empty());
  // The folders are filled from the last searched to the first, so each newly added compiler has
  // to win over the one found before it.
  Executable(dir / "driver" / kCompilerName);
  EXPECT_EQ(FindCompiler(dir / "profiles", dir / "host", dir / "driver"),
            dir / "driver" / kCompilerName);
  Executable(dir / "host" / kCompilerName);
  EXPECT_EQ(FindCompiler(dir / "profiles", dir / "host", dir / "driver"),
            dir / "host" / kCompilerName);
  // The profiles folder is searched first, but a file there that cannot be run does not end the
  // search: the host's compiler is still the answer.
  kvtest::WriteFile(dir / "profiles" / kCompilerName, "not executable");
  EXPECT_EQ(FindCompiler(dir / "profiles", dir / "host", dir / "driver"),
            dir / "host" / kCompilerName);
}

TEST(CompilerCommand, TheProfileIsOneArgumentWhateverItsName) {
  const struct {
    const char *profile;
  } cases[] = {{"/p/plain.icc"}, {"/p/with space.icc"}, {"/p/$(rm -rf ~);\".icc"}};
  // Spaces, quotes and $( ) come through unchanged in a single element. No shell takes the list
  // apart, so adding quotes here would make them part of the file name.
  for (const auto &c : cases)
    EXPECT_EQ(CompilerCommand("/opt/CompileProfile", c.profile),
              (std::vector<std::string>{"/opt/CompileProfile", c.profile}));
}

class Introduce : public ::testing::Test {
 protected:
  // p.icc names its table and its chart file, and both lie beside it; that is how the copy finds
  // them.
  void SetUp() override {
    std::filesystem::create_directories(dir / "new");
    std::filesystem::create_directories(dir / "Profiles");
    kvtest::WriteFile(dir / "new" / "p.icc",
                      "[Lookup Tables]\nCIECAM97LUT=p.LUT\n[Printer Model]\nCGATS=chart.txt\n");
    kvtest::WriteFile(dir / "new" / "p.LUT", "table");
    kvtest::WriteFile(dir / "new" / "chart.txt", "CGATS.17\n");
  }
  IntroduceResult Run(const std::filesystem::path &source, bool replace) {
    // Reset on each run, so that asked counts the questions of the latest call.
    asked = 0;
    return IntroduceProfile(
        source, dir / "Profiles",
        [&](const std::filesystem::path &) {
          ++asked;
          return replace;
        },
        &target, &error);
  }
  kvtest::TempDir dir;
  std::filesystem::path target;
  std::string error;
  int asked = 0;
};

TEST_F(Introduce, CopiesTheProfileAndTheFilesItNames) {
  ASSERT_EQ(Run(dir / "new" / "p.icc", true), IntroduceResult::Copied);
  EXPECT_EQ(target, dir / "Profiles" / "p.icc");
  EXPECT_EQ(kvtest::ReadFile(dir / "Profiles" / "p.LUT"), "table");
  EXPECT_EQ(kvtest::ReadFile(dir / "Profiles" / "chart.txt"), "CGATS.17\n");
  // Nothing of that name was in the folder, so there was nothing to ask about.
  EXPECT_EQ(asked, 0);
}

TEST_F(Introduce, AnExistingProfileIsKeptAsBakOnlyWhenTheUserAgrees) {
  kvtest::WriteFile(dir / "Profiles" / "p.icc", "old");
  EXPECT_EQ(Run(dir / "new" / "p.icc", false), IntroduceResult::Declined);
  EXPECT_EQ(kvtest::ReadFile(dir / "Profiles" / "p.icc"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / "Profiles" / "p.bak"));
  ASSERT_EQ(Run(dir / "new" / "p.icc", true), IntroduceResult::Copied);
  EXPECT_EQ(asked, 1);
  // The old profile moves to .bak before the new one takes its name. After a refusal neither file
  // changes, so no .bak may appear then.
  EXPECT_EQ(kvtest::ReadFile(dir / "Profiles" / "p.bak"), "old");
}

TEST_F(Introduce, TheTargetItselfIsLeftAlone) {
  ASSERT_EQ(Run(dir / "new" / "p.icc", true), IntroduceResult::Copied);
  const std::string before = kvtest::ReadFile(dir / "Profiles" / "p.icc");
  // The source is the target here. Without this case the profile would be set aside as .bak and
  // then be missing as the source of its own copy.
  EXPECT_EQ(Run(dir / "Profiles" / "p.icc", true), IntroduceResult::AlreadyThere);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(kvtest::ReadFile(dir / "Profiles" / "p.icc"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "Profiles" / "p.bak"));
}

TEST(FlushCachedData, KeepsTheNotFoundPictureAndEverythingElse) {
  kvtest::TempDir dir;
  for (const char *f : {"a.~fa", "b.PrvBmp", "c.PRVBMP", "NotFound.PrvBMP", "p.icc", "p.LUT"})
    kvtest::WriteFile(dir / f, "x");
  // The count covers a.~fa and the two preview pictures, whose extension is matched in either
  // case. NotFound.PrvBMP has that extension too and is kept by name.
  EXPECT_EQ(FlushCachedData(dir.path()), 3);
  for (const char *f : {"NotFound.PrvBMP", "p.icc", "p.LUT"})
    EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
  for (const char *f : {"a.~fa", "b.PrvBmp", "c.PRVBMP"})
    EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;
}

}  // namespace
