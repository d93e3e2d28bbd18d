/*
 * Runs the cache flush, its report text and the debug print mode parser. The flush tests build
 * real folders in a temporary directory, call FlushCacheFolder and then check both the returned
 * count and what is left on disk, so a wrong count and a wrong deletion show up separately.
 */
#include "Drivers/dialogs/settings/advanced_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_support.h"

namespace kv::dialogs {
namespace {

namespace fs = std::filesystem;

TEST(AdvancedMenu, FlushDeletesOnlyRegularCacheFilesAndCountsThem) {
  kvtest::TempDir dir;
  const fs::path cache = dir / "cache";
  fs::create_directory(cache);
  kvtest::WriteFile(cache / "~KV#0000ABCD.tmp", "t");
  kvtest::WriteFile(cache / "~KV#12345678.tmp", "t");
  // Has the right prefix but does not end in ".tmp", so the flush must leave it.
  kvtest::WriteFile(cache / "~KV#x.tmp.XXXXXX", "half-written");
  kvtest::WriteFile(cache / "keep.tmp", "k");
  kvtest::WriteFile(cache / "KV#1.tmp", "k");
  kvtest::WriteFile(dir / "outside.txt", "precious");
  fs::create_directory(cache / "~KV#folder.tmp");
  // The link's own name matches. A check that followed links would see a regular file here.
  fs::create_symlink(dir / "outside.txt", cache / "~KV#link.tmp");
  EXPECT_EQ(FlushCacheFolder(cache), 2);
  EXPECT_FALSE(fs::exists(cache / "~KV#0000ABCD.tmp"));
  EXPECT_TRUE(fs::exists(cache / "~KV#x.tmp.XXXXXX"));
  EXPECT_TRUE(fs::exists(cache / "keep.tmp"));
  EXPECT_TRUE(fs::exists(cache / "KV#1.tmp"));
  EXPECT_TRUE(fs::is_directory(cache / "~KV#folder.tmp"));
  EXPECT_TRUE(fs::is_symlink(cache / "~KV#link.tmp"));
  EXPECT_EQ(kvtest::ReadFile(dir / "outside.txt"), "precious");
  // What is left does not qualify, so a second run counts 0. A missing folder also gives 0.
  EXPECT_EQ(FlushCacheFolder(cache), 0);
  EXPECT_EQ(FlushCacheFolder(dir / "none"), 0);
  EXPECT_EQ(FlushCacheReport(2), "2 cached LUT files where deleted.");
}

TEST(AdvancedMenu, FilesThatCannotBeDeletedAreNotCounted) {
  if (::geteuid() == 0) GTEST_SKIP() << "root deletes from a read-only folder";
  kvtest::TempDir dir;
  const fs::path cache = dir / "cache";
  fs::create_directory(cache);
  kvtest::WriteFile(cache / "~KV#00000001.tmp", "t");
  fs::permissions(cache, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(FlushCacheFolder(cache), 0);
  // Write permission comes back so that the file can be removed afterwards.
  fs::permissions(cache, fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(cache / "~KV#00000001.tmp"));
}

TEST(AdvancedMenu, DebugPrintModeTakesNumbersOnly) {
  EXPECT_EQ(ParseDebugPrintMode("2"), 2);
  EXPECT_EQ(ParseDebugPrintMode("0"), 0);
  EXPECT_EQ(ParseDebugPrintMode("two"), std::nullopt);
  EXPECT_EQ(ParseDebugPrintMode(""), std::nullopt);
}

}  // namespace
}  // namespace kv::dialogs
