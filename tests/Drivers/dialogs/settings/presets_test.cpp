/*
 * Checks that settings presets are stored, listed, read back and removed through a store in a
 * temporary folder. StorePreset writes a whole encoded record under a name, and ReadPreset checks
 * the size and signature before it replaces the caller's settings. Names are matched without
 * regard to case.
 */
#include "Drivers/dialogs/settings/presets.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

// The dither method serves as a marker that tells which record was loaded.
TDriverSettings Record(std::int32_t dither) {
  TDriverSettings s{};
  SetFixedDefaults(s);
  s.DitherMethod = dither;
  return s;
}

// Compares the encoded bytes, so the padding inside the structs plays no part.
bool SameBytes(const TDriverSettings &a, const TDriverSettings &b) {
  return EncodeSettings(a) == EncodeSettings(b);
}

TEST(Presets, StoreReplaceAndRemoveWithCaseFreeNames) {
  kvtest::TempDir dir;
  platform::Store store(dir.path());
  ASSERT_TRUE(StorePreset(Record(1), "Glossy", store));
  ASSERT_TRUE(StorePreset(Record(2), "Matte", store));
  // The same name in other letters replaces the value; the list keeps one entry.
  ASSERT_TRUE(StorePreset(Record(3), "GLOSSY", store));
  std::vector<std::string> names = PresetNames(store);
  EXPECT_EQ(names, (std::vector<std::string>{"Glossy", "Matte"}));
  // A known name gives the index of its entry and leaves the list alone; a new one is appended, so
  // "Canvas" gets index 2.
  EXPECT_EQ(AddPresetName(names, "mAtTe"), 1);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(AddPresetName(names, "Canvas"), 2);
  EXPECT_EQ(FindPresetName(names, "canvas"), 2);
  EXPECT_EQ(FindPresetName(names, "none"), -1);

  // Starts from 5, so the 3 below can only come from the preset as it was last replaced.
  TDriverSettings s = Record(5);
  ASSERT_EQ(ReadPreset(s, "glossy", store, nullptr), PresetRead::Loaded);
  EXPECT_EQ(s.DitherMethod, 3);
  EXPECT_TRUE(RemovePreset("GLOSSY", store));
  EXPECT_EQ(PresetNames(store), (std::vector<std::string>{"Matte"}));
  std::string message;
  EXPECT_EQ(ReadPreset(s, "Glossy", store, &message), PresetRead::Missing);
  EXPECT_NE(message.find("cannot be read"), std::string::npos);
}

TEST(Presets, AValueThatIsNotOneRecordOfOursLeavesTheSettingsUnchanged) {
  kvtest::TempDir dir;
  platform::Store store(dir.path());
  const SettingsBytes good = EncodeSettings(Record(1));
  std::vector<std::uint8_t> foreign(good.begin(), good.end());
  // The size stays right, so only the signature can give this record away.
  foreign[5] = 'X';  // "Xantor_TX40"
  std::vector<std::uint8_t> longer(good.begin(), good.end());
  longer.push_back(0);
  struct Case {
    const char *name;
    std::vector<std::uint8_t> bytes;
    PresetRead result;
    const char *message;
  };
  const Case cases[] = {
      {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100), PresetRead::WrongSize,
       "holds 100 bytes instead of 2336"},
      {"long", longer, PresetRead::WrongSize, "holds 2337 bytes"},
      {"empty", {}, PresetRead::WrongSize, "holds 0 bytes"},
      {"foreign", foreign, PresetRead::ForeignRecord, "not a Vantor_TX40 settings record"},
  };
  for (const Case &c : cases) {
    // Written straight to the store, because StorePreset takes a record and not raw bytes.
    ASSERT_TRUE(store.WriteBinary(platform::kPresetsKey, c.name, c.bytes));
    TDriverSettings s = Record(4);
    // Gives the record something to lose besides the dither method.
    SetShortString(s.ProfileName, "/profiles/mine.icc");
    const TDriverSettings before = s;
    std::string message;
    EXPECT_EQ(ReadPreset(s, c.name, store, &message), c.result) << c.name;
    EXPECT_TRUE(SameBytes(s, before)) << c.name;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(Presets, LengthBytesBeyondTheirCapacityAreCut) {
  kvtest::TempDir dir;
  platform::Store store(dir.path());
  SettingsBytes bytes = EncodeSettings(Record(1));
  // The strings start with a length byte. A length above the capacity would make a reader run into
  // the next field, so loading lowers it: 200 and 41 both become 40, and a hue name's 100 becomes
  // 27. The offsets work because the encoded bytes follow the struct's layout.
  bytes[offsetof(TDriverSettings, Header)] = 200;  // capacity 40
  bytes[offsetof(TDriverSettings, Footer)] = 41;
  bytes[offsetof(TDriverSettings, Gma) + offsetof(TGmaRecord, Description)] = 255;
  bytes[offsetof(TDriverSettings, Gma) + offsetof(TGmaRecord, Hues) +
        offsetof(TGmaHueEntry, Name)] = 100;
  ASSERT_TRUE(store.WriteBinary(platform::kPresetsKey, "damaged", bytes));
  TDriverSettings s = Record(4);
  // Damaged lengths do not refuse the preset: it loads, and the other fields count.
  ASSERT_EQ(ReadPreset(s, "damaged", store, nullptr), PresetRead::Loaded);
  EXPECT_EQ(s.DitherMethod, 1);
  EXPECT_EQ(s.Header[0], 40);
  EXPECT_EQ(s.Footer[0], 40);
  EXPECT_EQ(s.Gma.Description[0], 40);
  EXPECT_EQ(s.Gma.Hues[0].Name[0], 27);
  EXPECT_EQ(s.ProfileName[0], 0);
}

}  // namespace
}  // namespace kv::dialogs
