/*
 * Checks the disk cache of separation tables with real folders and files. CacheFolder is given a
 * base folder and yields the place to use, or nothing and a reason when the user's own folder
 * there cannot be accepted. Store and Load then work on that place with a number that becomes the
 * file name. Each test has its own temporary base, so no test finds another's files.
 */
#include "Drivers/platform/cache/table_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using kv::raster::SeparationTables;

// The channel number is part of each byte, so swapped channels show up in a comparison. The sum
// wraps at 256: node 40 of channel 2 with salt 3 gives 280 + 2 + 3 = 285, stored as 29.
SeparationTables Pattern(int channels, std::uint8_t salt) {
  SeparationTables t;
  t.Allocate(channels);
  for (int c = 0; c < channels; ++c)
    for (std::size_t n = 0; n < kv::raster::kNodeCount; ++n)
      t.Table(c)[n] = static_cast<std::uint8_t>(n * 7 + c + salt);
  return t;
}

TEST(TableCache, FileNameIsUpperCaseHex) {
  EXPECT_EQ(kv::platform::CacheFileName(0xAB12CDu), "~KV#00AB12CD.tmp");
}

TEST(TableCache, RoundTripsAndLeavesNoTemporaryFiles) {
  kvtest::TempDir tmp;
  auto folder = kv::platform::CacheFolder(tmp.path());
  ASSERT_TRUE(folder);
  auto tables = Pattern(6, 3);
  if (!kv::platform::StoreCachedTables(*folder, 42, tables)) GTEST_SKIP() << "drive too full";
  SeparationTables back;
  back.Allocate(6);
  ASSERT_TRUE(kv::platform::LoadCachedTables(*folder, 42, back));
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(0, std::memcmp(back.Table(c), tables.Table(c), kv::raster::kNodeCount));
  int files = 0;
  for (auto &e : fs::directory_iterator(*folder)) {
    ++files;
    // 42 is 2A in hex, padded to eight digits. Any leftover temporary file would fail this name
    // check as well as the count below.
    EXPECT_EQ(e.path().filename(), "~KV#0000002A.tmp");
  }
  EXPECT_EQ(files, 1);
}

TEST(TableCache, FileOfAnyOtherSizeIsIgnored) {
  kvtest::TempDir tmp;
  auto folder = kv::platform::CacheFolder(tmp.path());
  ASSERT_TRUE(folder);
  const auto full = kv::raster::kNodeCount * 4;
  // Empty, one byte short, one byte long, and the exact size of a six-channel set, which must not
  // be loaded into four channels.
  for (std::size_t size : {std::size_t{0}, full - 1, full + 1, kv::raster::kNodeCount * 6}) {
    kvtest::WriteFile(*folder / kv::platform::CacheFileName(7), std::string(size, '\x11'));
    SeparationTables t;
    t.Allocate(4);
    EXPECT_FALSE(kv::platform::LoadCachedTables(*folder, 7, t)) << size;
    EXPECT_EQ(t.Table(3)[kv::raster::kNodeCount - 1], 0) << "tables must stay as they were";
  }
}

TEST(TableCache, FolderIsPrivate) {
  kvtest::TempDir tmp;
  auto folder = kv::platform::CacheFolder(tmp.path());
  ASSERT_TRUE(folder);
  struct stat st {};
  ASSERT_EQ(::stat(folder->parent_path().c_str(), &st), 0);
  // The mode is checked on the parent of the returned path: with 0700 there, other users cannot
  // get at anything below it.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(TableCache, RefusesALinkOrAFolderOthersCanWrite) {
  kvtest::TempDir tmp;
  const fs::path mine = tmp.path() / ("kelvastor-" + std::to_string(::geteuid()));
  fs::create_directory(tmp.path() / "elsewhere");
  // The link leads to a proper folder, so a check that followed it would find nothing wrong.
  fs::create_directory_symlink(tmp.path() / "elsewhere", mine);
  std::string why;
  EXPECT_FALSE(kv::platform::CacheFolder(tmp.path(), &why));
  EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
  // Removes the link itself and not the folder it leads to. The mode of the new folder is then set
  // with chmod, because the umask limits what create_directory can give.
  fs::remove(mine);
  fs::create_directory(mine);
  ::chmod(mine.c_str(), 0777);
  EXPECT_FALSE(kv::platform::CacheFolder(tmp.path(), &why));
  EXPECT_NE(why.find("other users"), std::string::npos) << why;
}

TEST(TableCache, RefusesAForeignOwnedFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  kvtest::TempDir tmp;
  const fs::path mine = tmp.path() / ("kelvastor-" + std::to_string(::geteuid()));
  fs::create_directory(mine);
  ::chmod(mine.c_str(), 0700);
  // The mode is already 0700, so the owner is the only thing left to object to.
  ASSERT_EQ(::chown(mine.c_str(), 65534, 65534), 0);
  std::string why;
  EXPECT_FALSE(kv::platform::CacheFolder(tmp.path(), &why));
  EXPECT_NE(why.find("another user"), std::string::npos) << why;
}

// A FIFO in place of a cache file (planted, or left by a crash) must neither
// hang the job's read nor receive its tables.
TEST(TableCache, SomethingThatIsNoFileInPlaceOfACacheFileIsSkipped) {
  kvtest::TempDir tmp;
  auto folder = kv::platform::CacheFolder(tmp.path());
  ASSERT_TRUE(folder);
  const fs::path fifo = *folder / kv::platform::CacheFileName(7);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  SeparationTables back;
  back.Allocate(4);
  EXPECT_FALSE(kv::platform::LoadCachedTables(*folder, 7, back));
  EXPECT_FALSE(kv::platform::StoreCachedTables(*folder, 7, Pattern(4, 1)));
  // Storing by renaming a finished file over the name would have replaced the FIFO, so its type is
  // checked as well as the result.
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
}

}  // namespace
