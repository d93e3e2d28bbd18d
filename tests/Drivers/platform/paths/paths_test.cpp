/*
 * Checks how named folders are found, stored and defaulted. ReadFolder takes the value in the
 * store if it names an existing folder and otherwise falls back to DefaultFolder, which looks
 * below the host folder or, for TempDir, at the environment. WriteFolder creates the folder and
 * records it for later reads. The host folder and TMPDIR belong to the whole process, so the
 * fixture sets them before each test and puts them back afterwards.
 */
#include "Drivers/platform/paths/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Drivers/print_core/common/host_folder.h"
#include "support/test_support.h"

namespace kv::platform {
namespace {

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHostFolder(host_.path().string());
    const char *tmp = std::getenv("TMPDIR");
    hadTmp_ = tmp != nullptr;
    // Copied into a string because the pointer from getenv may no longer hold once a test calls
    // setenv. The separate flag tells an unset TMPDIR from an empty one.
    if (tmp) savedTmp_ = tmp;
  }
  void TearDown() override {
    SetHostFolder("");
    if (hadTmp_)
      ::setenv("TMPDIR", savedTmp_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  std::string Host() const { return host_.path().string() + "/"; }

  kvtest::TempDir host_, other_;
  // Must stay below other_: members are initialised in the order they are declared, and this one
  // uses that path.
  Store store_{other_ / "Kelvastor"};
  bool hadTmp_ = false;
  std::string savedTmp_;
};

TEST_F(Paths, DefaultsAreTheHostSubfoldersWhenTheyExistElseTheHostFolder) {
  struct Case {
    const char *name, *subfolder;
  };
  const Case cases[] = {{"DocumentDir", "Documents"}, {"ImageDir", "Images"}, {"EMFDir", "Layers"},
                        {"ProfileDir", "Profiles"},   {"DataDir", "Data"},    {"CacheDir", "Cache"},
                        {"RipDir", "Ripped"},         {"CutDir", "Cutfiles"}};
  // None of the subfolders exists yet, so every name gives the host folder. The same names are
  // asked again once the subfolders are there.
  for (const Case &c : cases) EXPECT_EQ(DefaultFolder(c.name), Host()) << c.name;
  for (const Case &c : cases) std::filesystem::create_directory(host_ / c.subfolder);
  for (const Case &c : cases)
    EXPECT_EQ(DefaultFolder(c.name), Host() + c.subfolder + "/") << c.name;
  // These two names have no subfolder of their own and stay at the host folder even now that the
  // other eight exist.
  EXPECT_EQ(DefaultFolder("SpoolDir"), Host());
  EXPECT_EQ(DefaultFolder("NoSuchValue"), Host());
}

TEST_F(Paths, TempDirComesFromTheEnvironment) {
  ::setenv("TMPDIR", other_.path().c_str(), 1);
  EXPECT_EQ(DefaultFolder("TempDir"), other_.path().string() + "/");
  // A TMPDIR that names no folder falls back to the system's own, never to
  // the host's folder (where the table cache would then be written).
  for (const std::string &bad : {(other_ / "missing").string(), std::string("/etc/passwd")}) {
    ::setenv("TMPDIR", bad.c_str(), 1);
    // One value names nothing at all and the other a plain file, so being present is not enough:
    // it has to be a folder.
    EXPECT_EQ(DefaultFolder("TempDir"), "/tmp/") << bad;
  }
  ::unsetenv("TMPDIR");
  EXPECT_EQ(DefaultFolder("TempDir"), "/tmp/");
  ::setenv("TMPDIR", ("/" + std::string(300, 'x')).c_str(), 1);  // beyond 255: the system's
  EXPECT_EQ(DefaultFolder("TempDir"), "/tmp/");
}

TEST_F(Paths, ReadWithoutAStoreCreatesTheKeyAndGivesTheDefault) {
  EXPECT_FALSE(store_.HasKey(kKelvastorKey));
  EXPECT_EQ(ReadFolder("ProfileDir", store_), Host());
  EXPECT_TRUE(store_.HasKey(kKelvastorKey));
  // The read creates the key but stores no value. The default is therefore worked out anew each
  // time, and the next read picks up the Profiles folder made in between.
  EXPECT_TRUE(store_.ValueNames(kKelvastorKey).empty());
  std::filesystem::create_directory(host_ / "Profiles");
  EXPECT_EQ(ReadFolder("ProfileDir", store_), Host() + "Profiles/");
}

TEST_F(Paths, StoredFoldersAreUsedOnlyWhileTheyExist) {
  std::filesystem::create_directory(other_ / "cache");
  store_.WriteString(kKelvastorKey, "CacheDir", (other_ / "cache").string());
  EXPECT_EQ(ReadFolder("CacheDir", store_), (other_ / "cache").string() + "/");
  // A stored folder that is missing gives the default for this read only. As the value is kept,
  // the folder counts again once it is back.
  store_.WriteString(kKelvastorKey, "CacheDir", (other_ / "gone").string());
  EXPECT_EQ(ReadFolder("CacheDir", store_), Host());
  // The stored value stays as it was.
  EXPECT_EQ(store_.ReadString(kKelvastorKey, "CacheDir"), (other_ / "gone").string());
}

TEST_F(Paths, WriteCreatesMissingLevelsAndStoresWithASeparator) {
  auto deep = (other_ / "a" / "b").string();
  EXPECT_EQ(WriteFolder("RipDir", deep, store_), deep + "/");
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_EQ(store_.ReadString(kKelvastorKey, "RipDir"), deep + "/");
  EXPECT_EQ(ReadFolder("RipDir", store_), deep + "/");
  // Below a plain file nothing can be created: stored empty, read as default.
  kvtest::WriteFile(other_ / "file", "x");
  // The empty result tells the caller that the folder could not be made.
  EXPECT_EQ(WriteFolder("DataDir", (other_ / "file" / "sub").string(), store_), "");
  EXPECT_EQ(store_.ReadString(kKelvastorKey, "DataDir"), "");
  EXPECT_EQ(ReadFolder("DataDir", store_), Host());
  EXPECT_EQ(WriteFolder("DataDir", "", store_), "");
}

TEST_F(Paths, LogFileLivesInTheStoreFolder) {
  EXPECT_EQ(LogIniPath(store_), other_ / "Kelvastor" / "KELVASTORLOG.INI");
}

}  // namespace
}  // namespace kv::platform
