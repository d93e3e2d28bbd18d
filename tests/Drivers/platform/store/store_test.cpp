/*
 * Exercises the on-disk store and the settings functions layered on it. Apart from the environment
 * test, the tests work in a temporary folder and judge by the file: they write through a Store or
 * plant text by hand, then read it back. Settings records take the same path, encoded to bytes and
 * kept as one binary value, so the tests for damage, wrong sizes and merging build on the plain
 * reads and writes. The host folder and the environment variables belong to the whole process and
 * are set again before their tests end.
 */
#include "Drivers/platform/store/store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "Drivers/platform/store/settings_store.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "support/test_support.h"

namespace kv::platform {
namespace {

// The braces pick the iterator-range constructor, because a string_view iterator does not convert
// to a byte.
std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Counts the direct entries whatever their names, so a leftover file shows up without the test
// knowing what it would be called.
int FilesIn(const std::filesystem::path &dir) {
  int n = 0;
  for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(Store, KeepsStringAndBinaryValuesUnderCaseFreeNames) {
  kvtest::TempDir dir;
  Store store(dir / "Kelvastor");
  // Asking before the first write is an ordinary case: the key is absent, and the read gives
  // nullopt, which callers can tell from a stored empty string.
  EXPECT_FALSE(store.HasKey(kKelvastorKey));
  EXPECT_EQ(store.ReadString(kKelvastorKey, "DataDir"), std::nullopt);

  // Quote and backslash are characters the file format uses itself, a raw newline would split the
  // entry over two lines, and a lone \xE9 is not valid UTF-8. The value must come back byte for
  // byte.
  const std::string awkward = "quote \" back\\slash\nnew line\ttab \x01 \xE9t\xE9 [x]=y";
  std::vector<std::uint8_t> blob = {0, 1, 2, 0xFF, '\n', '"'};
  ASSERT_TRUE(store.WriteString(kKelvastorKey, "DataDir", awkward));
  ASSERT_TRUE(store.WriteBinary(kKelvastorKey, "Vantor_TX40", blob));
  ASSERT_TRUE(store.WriteBinary(kPresetsKey, "My \"preset\"", Bytes("p")));

  Store again(dir / "Kelvastor");  // a fresh reader sees the file, not a cache
  // Key names ignore case as value names do: the damaged-file test below reaches
  // \software\Kelvastor through the same constant.
  EXPECT_EQ(again.ReadString("\\SOFTWARE\\kelvastor", "datadir"), awkward);
  EXPECT_EQ(again.ReadBinary(kKelvastorKey, "VANTOR_TX40"), blob);
  EXPECT_EQ(again.ReadBinary(kPresetsKey, "my \"PRESET\""), Bytes("p"));
  // A value of the other type does not read as this one.
  EXPECT_EQ(again.ReadBinary(kKelvastorKey, "DataDir"), std::nullopt);
  EXPECT_EQ(again.ReadString(kKelvastorKey, "Vantor_TX40"), std::nullopt);
  // Overwriting keeps one value under the first spelling.
  ASSERT_TRUE(again.WriteString(kKelvastorKey, "DATADIR", "/data/"));
  // The overwrite replaced the text only, so DataDir also keeps its place ahead of Vantor_TX40.
  EXPECT_EQ(again.ValueNames(kKelvastorKey), (std::vector<std::string>{"DataDir", "Vantor_TX40"}));
  EXPECT_EQ(again.ReadString(kKelvastorKey, "DataDir"), "/data/");
  EXPECT_TRUE(again.DeleteValue(kKelvastorKey, "dataDIR"));
  // The result tells whether a value was removed, so deleting it a second time gives false.
  EXPECT_FALSE(again.DeleteValue(kKelvastorKey, "DataDir"));
  EXPECT_EQ(again.ValueNames(kKelvastorKey), (std::vector<std::string>{"Vantor_TX40"}));
}

TEST(Store, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  kvtest::TempDir dir;
  Store store(dir.path());
  ASSERT_TRUE(store.WriteString(kKelvastorKey, "A", "old"));
  const std::string oldText = kvtest::ReadFile(store.File());
  // A reader that opened the file before a save still reads the complete
  // old text: the save renames a new file over it instead of rewriting it.
  std::ifstream reader(store.File(), std::ios::binary);
  // The stream has read nothing so far, so what it returns next comes from the file its descriptor
  // still holds open, not from a buffer. The large value makes a rewrite in place impossible to
  // miss.
  ASSERT_TRUE(store.WriteString(kKelvastorKey, "A", std::string(100000, 'n')));
  std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, oldText);
  EXPECT_EQ(store.ReadString(kKelvastorKey, "A"), std::string(100000, 'n'));
  // Only the store file and its lock file remain.
  EXPECT_EQ(FilesIn(dir.path()), 2);
  // A temporary file left by a process killed mid-save changes nothing.
  kvtest::WriteFile(dir / "store.reg.Ab12Cd", "[\"\\\\software\\\\Kelvastor\"]\n\"A\"=\"torn");
  EXPECT_EQ(store.ReadString(kKelvastorKey, "A"), std::string(100000, 'n'));
}

// A save replaces the whole file, so reading, changing and renaming must happen as one step across
// processes. Otherwise two writers could both start from 3 values, and the later rename would
// leave 4 instead of 5.
TEST(Store, ProcessesSavingAtOnceKeepEveryValue) {
  kvtest::TempDir dir;
  constexpr int kProcesses = 4, kWrites = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so it runs neither the destructors of objects copied from
    // the parent, dir among them, nor the remaining tests.
    if (pid == 0) {
      Store store(dir.path());
      bool ok = true;
      // The write stands to the left of &&, so later writes still run after one has failed, and ok
      // stays false from then on.
      for (int i = 0; i < kWrites; ++i)
        ok = store.WriteString(kKelvastorKey, "v" + std::to_string(p) + "_" + std::to_string(i),
                               std::to_string(i)) &&
             ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Store store(dir.path());
  // 4 processes with 25 writes each use distinct names, so 100 must remain; a lost update would
  // show as a smaller count.
  EXPECT_EQ(store.ValueNames(kKelvastorKey).size(), static_cast<std::size_t>(kProcesses * kWrites));
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(store.ReadString(kKelvastorKey, "v" + std::to_string(p) + "_" + std::to_string(i)),
                std::to_string(i));
}

TEST(Store, DamagedLinesReadAsMissingValues) {
  kvtest::TempDir dir;
  Store store(dir.path());
  // Each bad line breaks one rule: an odd number of hex digits, digits that are not hex, a missing
  // closing quote, an unknown escape, text after the closing quote. Bin follows them to show that
  // the damage stays within its line. Lost must not fall to the previous key when its own header
  // is broken.
  kvtest::WriteFile(store.File(),
                    "[\"\\\\software\\\\Kelvastor\"]\n"
                    "\"Good\"=\"kept\"\n"
                    "\"OddHex\"=hex:abc\n"
                    "\"BadHex\"=hex:zz\n"
                    "\"Open\"=\"no closing quote\n"
                    "\"BadEscape\"=\"\\q\"\n"
                    "\"Trailing\"=\"x\" junk\n"
                    "no quotes at all\n"
                    "\"Bin\"=hex:00ff\n"
                    "[\"unterminated key\"\n"
                    "\"Lost\"=\"under a damaged key\"\n");
  EXPECT_EQ(store.ReadString(kKelvastorKey, "Good"), "kept");
  EXPECT_EQ(store.ReadBinary(kKelvastorKey, "Bin"), (std::vector<std::uint8_t>{0, 0xFF}));
  // Both types are tried, so a damaged value cannot turn up as the other type either.
  for (const char *name : {"OddHex", "BadHex", "Open", "BadEscape", "Trailing", "Lost"}) {
    EXPECT_EQ(store.ReadString(kKelvastorKey, name), std::nullopt) << name;
    EXPECT_EQ(store.ReadBinary(kKelvastorKey, name), std::nullopt) << name;
  }
  // A save after damage writes a clean file with what could be read.
  ASSERT_TRUE(store.WriteString(kKelvastorKey, "New", "1"));
  EXPECT_EQ(store.ValueNames(kKelvastorKey), (std::vector<std::string>{"Good", "Bin", "New"}));
}

TEST(Store, GarbageAndTruncatedFilesNeverCrash) {
  kvtest::TempDir dir;
  Store good(dir / "good");
  TDriverSettings s{};
  SetFixedDefaults(s);
  ASSERT_TRUE(SaveSettings(s, good));
  ASSERT_TRUE(good.WriteString(kKelvastorKey, "DataDir", "/d/"));
  const std::string text = kvtest::ReadFile(good.File());
  Store bad(dir / "bad");
  // No save has run for this store, so the test makes the folder before planting files in it.
  std::filesystem::create_directories(bad.Folder());
  // Every cut of the file: the settings value is either whole or missing.
  for (std::size_t cut = 0; cut < text.size(); cut += 97) {
    // The cuts fall at 0, 97, 194 and so on; the first leaves an empty file.
    kvtest::WriteFile(bad.File(), text.substr(0, cut));
    auto v = bad.ReadBinary(kKelvastorKey, kSettingsValueName);
    TDriverSettings loaded{};
    bool ok = LoadSettings(loaded, bad);
    // Should a cut leave a shorter value that still parses, LoadSettings has to refuse it by its
    // size.
    EXPECT_EQ(ok, v && v->size() == kSettingsBytes) << cut;
  }
  std::string noise(5000, '\0');
  // 251 is prime and does not divide 7919, so the bytes run through all values from 0 to 250
  // before repeating, newlines, quotes and brackets included. The noise is the same on every run.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
  kvtest::WriteFile(bad.File(), noise);
  EXPECT_TRUE(bad.Read().keys.size() <= 1);
  TDriverSettings loaded{};
  EXPECT_FALSE(LoadSettings(loaded, bad));
}

TEST(Store, SettingsOfTheWrongSizeCountAsMissing) {
  kvtest::TempDir dir;
  SetHostFolder((dir / "host").string());
  Store store(dir / "store");
  TDriverSettings s{};
  SetFixedDefaults(s);
  SetShortString(s.ProfileName, "film.icc");
  SettingsBytes bytes = EncodeSettings(s);
  // 2335 and 2337 lie one byte to either side of 2336, so a near miss counts in both directions.
  const std::size_t sizes[] = {0, 100, 2335, 2337};
  for (std::size_t n : sizes) {
    std::vector<std::uint8_t> v(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
    // Pads with zeros when n is larger than the encoded record, as the copy above stops at its
    // end.
    v.resize(n, 0);
    ASSERT_TRUE(store.WriteBinary(kKelvastorKey, kSettingsValueName, v));
    TDriverSettings out;
    // A known fill makes any write by a failed load visible: four bytes of 0x3C read as
    // 0x3C3C3C3C.
    std::memset(&out, 0x3C, sizeof out);
    EXPECT_FALSE(LoadSettings(out, store)) << n;
    EXPECT_EQ(out.RecordSize, 0x3C3C3C3C) << n;  // untouched
  }
  ASSERT_TRUE(SaveSettings(s, store));
  TDriverSettings out{};
  ASSERT_TRUE(LoadSettings(out, store));
  // The record was saved with the bare name film.icc; loading turns it into a full path under the
  // host folder set above.
  EXPECT_EQ(GetShortString(out.ProfileName), (dir / "host" / "Profiles" / "film.icc").string());
  EXPECT_EQ(out.ResolutionX, 600);
  // Presets live under their own key.
  s.InkSet = 5;
  ASSERT_TRUE(SavePreset(s, "Eight colours", store));
  ASSERT_TRUE(LoadPreset(out, "eight COLOURS", store));
  EXPECT_EQ(out.InkSet, 5);
  EXPECT_FALSE(LoadPreset(out, "none", store));
  // The host folder outlives this test, so it must not go on pointing into the temporary folder.
  SetHostFolder("");
}

// The dialog's OK stores the fields the user changed over what is stored
// now: another writer's field, saved while the dialog was open, stays.
TEST(Store, SavingChangesKeepsOtherWritersFields) {
  kvtest::TempDir dir;
  Store store(dir / "store");
  TDriverSettings opened{};
  SetFixedDefaults(opened);
  ASSERT_TRUE(SaveSettings(opened, store));
  // Meanwhile, another process sets the ink set.
  TDriverSettings other = opened;
  other.InkSet = 3;
  ASSERT_TRUE(SaveSettings(other, store));
  // The user changed the passes and the cut force.
  TDriverSettings edited = opened;
  edited.Passes = 5;
  edited.CutForce = 77;
  TDriverSettings result{};
  // Only fields that differ between opened and edited are applied to the stored record. InkSet is
  // equal in both, so the stored 3 stays, while Passes and CutForce take 5 and 77. The merged
  // record also comes back in result.
  ASSERT_TRUE(SaveSettingsChanges(opened, edited, result, store));
  TDriverSettings stored{};
  ASSERT_TRUE(LoadSettings(stored, store));
  for (const TDriverSettings *s : {&stored, &result}) {
    EXPECT_EQ(s->InkSet, 3);
    EXPECT_EQ(s->Passes, 5);
    EXPECT_EQ(s->CutForce, 77);
  }
  // Nothing stored yet: the edited record is stored whole.
  Store empty(dir / "empty");
  ASSERT_TRUE(SaveSettingsChanges(opened, edited, result, empty));
  ASSERT_TRUE(LoadSettings(stored, empty));
  EXPECT_EQ(stored.Passes, 5);
  EXPECT_EQ(stored.InkSet, opened.InkSet);
  // A change that declines leaves the store as it was.
  TDriverSettings untouched = edited;
  // Returning false drops the edit without counting as a failure, so the call still gives true and
  // the stored Passes stays 5, not 1.
  ASSERT_TRUE(ModifySettings(untouched, store, [](TDriverSettings &record, bool loaded) {
    EXPECT_TRUE(loaded);
    record.Passes = 1;
    return false;
  }));
  ASSERT_TRUE(LoadSettings(stored, store));
  EXPECT_EQ(stored.Passes, 5);
}

TEST(Store, FolderFollowsTheEnvironment) {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  const char *home = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned. Afterwards the pointers serve only
  // to tell an unset variable from an empty one.
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  ::setenv("XDG_CONFIG_HOME", "/scratch/config", 1);
  EXPECT_EQ(Store::DefaultFolder(), std::filesystem::path("/scratch/config/Kelvastor"));
  ::setenv("HOME", "/home/someone", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Store::DefaultFolder(), std::filesystem::path("/home/someone/.config/Kelvastor"));
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
  EXPECT_EQ(Store::DefaultFolder(), std::filesystem::path("/home/someone/.config/Kelvastor"));
  if (xdg)
    ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  if (home)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace kv::platform
