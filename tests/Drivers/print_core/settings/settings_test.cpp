/*
 * Pins the byte layout of the settings record and the values derived from it. Records pass through
 * EncodeSettings and DecodeSettings, so whole records are compared as bytes, reserved ones
 * included. The blob tests feed such bytes to AcceptSettingsBlob and check when the record changes
 * and when it stays as it was. The rest covers the fixed defaults, the ink set tables, the print
 * modes and the reset of a job record from settings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/ink_sets.h"
#include "Drivers/print_core/settings/job_record.h"
#include "Drivers/print_core/settings/settings_codec.h"

namespace kv {
namespace {

SettingsBytes RandomBytes(unsigned seed) {
  // The standard fixes the output of mt19937, so a seed gives the same bytes on every platform and
  // a failure can be repeated.
  std::mt19937 gen(seed);
  SettingsBytes b;
  for (auto &x : b) x = static_cast<std::uint8_t>(gen());
  return b;
}

TDriverSettings Defaults() {
  TDriverSettings s{};
  SetFixedDefaults(s);
  return s;
}

std::int32_t I32At(const SettingsBytes &b, std::size_t off) {
  // The top byte is widened to unsigned before the shift, because a byte of 128 or more shifted by
  // 24 does not fit a signed int. The final cast brings negative values back: FE FF FF FF reads as
  // -2.
  return static_cast<std::int32_t>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 |
                                   static_cast<std::uint32_t>(b[off + 3]) << 24);
}

TEST(SettingsCodec, EveryByteSurvivesARoundTrip) {
  // Random bytes exercise every field and every reserved byte, whatever the
  // values mean (NaN payloads included).
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SettingsBytes in = RandomBytes(seed);
    EXPECT_EQ(EncodeSettings(DecodeSettings(in.data())), in) << "seed " << seed;
  }
}

TEST(SettingsCodec, FieldsLandAtTheirOffsetsLittleEndian) {
  TDriverSettings s{};
  s.RecordSize = 0x01020304;
  s.CutForce = -2;
  s.BlackGen.MaxInk = 1020;
  s.Gma.RenderingIntent = 3;
  s.Gma.Disabled = 1;
  s.Gma.Hues[11].Colour = 0x00FF00FF;
  s.ResolutionX = 1200;
  s.PageWidth = 320.0f;
  s.ScreenAngles[7] = 75.0;
  SettingsBytes b = EncodeSettings(s);
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  EXPECT_EQ(I32At(b, 36), -2);
  EXPECT_EQ(I32At(b, 384 + 32), 1020);
  EXPECT_EQ(I32At(b, 424 + 44), 3);
  EXPECT_EQ(b[1968], 1);
  // Gma starts at 424, Hues lies 104 bytes into it, 11 entries of 120 bytes are passed over and
  // Colour is 8 bytes into its entry: 424 + 104 + 1320 + 8 = 1856.
  EXPECT_EQ(static_cast<std::uint32_t>(I32At(b, 424 + 104 + 11 * 120 + 8)), 0x00FF00FFu);
  EXPECT_EQ(I32At(b, 2048), 1200);
  float w;
  std::memcpy(&w, &b[2328], 4);
  EXPECT_EQ(w, 320.0f);
  double a;
  // Element 7 lies 7 * 8 = 56 bytes into ScreenAngles, at 2040, and ends at 2048, just where
  // ResolutionX begins.
  std::memcpy(&a, &b[1984 + 56], 8);
  EXPECT_EQ(a, 75.0);
}

TEST(SettingsBlob, LongerThanTheRecordChangesNothing) {
  TDriverSettings s = Defaults();
  std::vector<std::uint8_t> blob(2337, 0);
  // The first 2336 bytes form a valid record, so the one extra byte is the only ground for
  // refusal.
  auto valid = EncodeSettings(Defaults());
  std::copy(valid.begin(), valid.end(), blob.begin());
  blob[2048] = 0x2C;  // ResolutionX 300 if it were taken
  EXPECT_FALSE(AcceptSettingsBlob(s, blob.data(), 2337));
  EXPECT_EQ(EncodeSettings(s), EncodeSettings(Defaults()));
}

TEST(SettingsBlob, ForeignSignatureRestoresEveryByte) {
  // Random contents make a partial restore visible, in reserved bytes as well as in fields.
  SettingsBytes before = RandomBytes(7);
  TDriverSettings s = DecodeSettings(before.data());
  // A different last character, a different case and a missing character: the signature has to
  // match exactly.
  const char *wrong[] = {"Vantor_TX41", "vantor_TX40", "Vantor_TX4"};
  for (const char *sig : wrong) {
    TDriverSettings other = Defaults();
    SetShortString(other.Signature, sig);
    SettingsBytes blob = EncodeSettings(other);
    EXPECT_FALSE(AcceptSettingsBlob(s, blob.data(), 2336)) << sig;
    EXPECT_EQ(EncodeSettings(s), before) << sig;
  }
  // The length byte counts too: 12 characters of which the first 11 match.
  TDriverSettings longer = Defaults();
  SetShortString(longer.Signature, "Vantor_TX40X");
  SettingsBytes blob = EncodeSettings(longer);
  EXPECT_FALSE(AcceptSettingsBlob(s, blob.data(), 2336));
  EXPECT_EQ(EncodeSettings(s), before);
}

TEST(SettingsBlob, ShortBlobReplacesOnlyItsBytes) {
  SettingsBytes before = RandomBytes(9);
  TDriverSettings s = DecodeSettings(before.data());
  SettingsBytes donor = EncodeSettings(Defaults());
  // The random record has no signature of its own, so acceptance depends on the signature lying
  // within the first 100 bytes.
  ASSERT_TRUE(AcceptSettingsBlob(s, donor.data(), 100));
  SettingsBytes after = EncodeSettings(s);
  for (std::size_t i = 0; i < after.size(); ++i)
    ASSERT_EQ(after[i], i < 100 ? donor[i] : before[i]) << "byte " << i;
}

TEST(SettingsBlob, SignatureIsJudgedOnTheResultAndSizeFieldIsNot) {
  TDriverSettings s = Defaults();
  SettingsBytes blob = EncodeSettings(Defaults());
  blob[0] = 7;  // RecordSize is never validated
  blob[1] = blob[2] = blob[3] = 0;
  EXPECT_TRUE(AcceptSettingsBlob(s, blob.data(), 2336));
  EXPECT_EQ(s.RecordSize, 7);
  // Nothing copied: the current record (which has the signature) stays.
  EXPECT_TRUE(AcceptSettingsBlob(s, nullptr, 0));
  // A negative size copies nothing, just as zero does, and the verdict is then on the record as it
  // stands.
  EXPECT_TRUE(AcceptSettingsBlob(s, blob.data(), -5));
  // Four bytes cannot carry a signature, but the record already has one.
  EXPECT_TRUE(AcceptSettingsBlob(s, blob.data(), 4));
  // The same four bytes that passed above fail here, because a zeroed record has no signature to
  // keep.
  TDriverSettings zero{};
  EXPECT_FALSE(AcceptSettingsBlob(zero, blob.data(), 4));
}

TEST(SettingsDefaults, FixedDefaultsLeaveAnglesAndReservedBytes) {
  TDriverSettings s{};
  // SetFixedDefaults must leave these three values alone, so a caller can apply it over a record
  // in use without losing them.
  s.ScreenAngles[2] = 75.0;
  s.Reserved29[1] = 9;
  s.NoiseLevel = 77;
  SetFixedDefaults(s);
  EXPECT_EQ(s.RecordSize, 2336);
  EXPECT_TRUE(HasDriverSignature(s));
  EXPECT_EQ(s.RollMedia, 1);
  // The OR is 0 only if all three fields are 0.
  EXPECT_EQ(s.CutMedia | s.UseWax | s.PenMode, 0);
  EXPECT_EQ(s.CutVelocity, 3.0f);
  EXPECT_EQ(s.CutForce, 30);
  EXPECT_EQ(s.ResolutionX, 600);
  EXPECT_EQ(s.ResolutionY, 600);
  EXPECT_EQ(s.Passes, 2);
  EXPECT_EQ(s.PrinterIndex, -1);
  EXPECT_EQ(s.DitherMethod, 5);
  EXPECT_EQ(s.PageWidth, 320.0f);
  EXPECT_EQ(s.PageHeight, 0.0f);
  EXPECT_EQ(s.ScreenAngles[2], 75.0);
  EXPECT_EQ(s.Reserved29[1], 9);
  EXPECT_EQ(s.NoiseLevel, 77);
}

TEST(InkSets, NamesMatchExactlyAndFirstMatchWins) {
  struct Case {
    const char *name;
    std::int32_t index;
  };
  // Index 0 is both the place of CMYK and the answer for a name that is not found, so a caller
  // cannot tell the two apart. Wrong case or a trailing space counts as not found.
  const Case cases[] = {
      {"CMYK", 0},           {"CMYK_OrGr", 1},   {"CMYK_LCLM", 2}, {"CMYK_OrGr_LCLM", 3},
      {"CMYK_LCLM_MCMM", 4}, {"CMYK_OrGrRB", 5}, {"?", 6},         {"MONO", 10},
      {"cmyk_orgr", 0},      {"CMYK_OrGr ", 0},  {"", 0},          {"Mono", 0}};
  for (const Case &c : cases) EXPECT_EQ(InkSetIndex(c.name), c.index) << c.name;
  EXPECT_EQ(InkSetName(5), "CMYK_OrGrRB");
  EXPECT_EQ(InkSetName(10), "MONO");
  EXPECT_EQ(InkSetName(11), "");
  EXPECT_EQ(InkSetName(-1), "");
}

TEST(InkSets, ChannelsAndRibbonPassesPerSet) {
  // Ribbon passes follow the planes the device engine prints, light-ink
  // planes included, so none of them is left unsent.
  struct Case {
    std::int32_t inkSet, channels, passes;
  };
  // Passes can exceed channels: set 2 has 4 channels and 6 passes, set 4 has 4 and 8. The numbers
  // 6 and -1 fall back to 4 and 4.
  const Case cases[] = {{0, 4, 4}, {1, 6, 6}, {2, 4, 6}, {3, 6, 8},
                        {4, 4, 8}, {5, 8, 8}, {6, 4, 4}, {-1, 4, 4}};
  for (const Case &c : cases) {
    EXPECT_EQ(InkSetChannelCount(c.inkSet), c.channels) << c.inkSet;
    EXPECT_EQ(InkSetRibbonPasses(c.inkSet), c.passes) << c.inkSet;
  }
}

TEST(PrintMode, TableOfModes) {
  struct Case {
    const char *mode;
    std::int32_t x, y, passes, dotStyle;
  };
  // CUSTOM keeps what the record holds. A mode that is not recognised, lower-case hires and empty
  // text included, gives the same values as NORMAL.
  const Case cases[] = {{"DRAFT", 300, 300, 1, 0},  {"HIRES", 1200, 600, 8, 0},
                        {"CUSTOM", 720, 360, 3, 4}, {"NORMAL", 600, 600, 4, 0},
                        {"hires", 600, 600, 4, 0},  {"", 600, 600, 4, 0}};
  for (const Case &c : cases) {
    TDriverSettings s = Defaults();
    // None of the fixed modes uses these four values, so a field that a mode failed to set would
    // show.
    s.ResolutionX = 720;
    s.ResolutionY = 360;
    s.Passes = 3;
    s.DotStyle = 4;
    ApplyPrintMode(s, c.mode);
    EXPECT_EQ(s.ResolutionX, c.x) << c.mode;
    EXPECT_EQ(s.ResolutionY, c.y) << c.mode;
    EXPECT_EQ(s.Passes, c.passes) << c.mode;
    EXPECT_EQ(s.DotStyle, c.dotStyle) << c.mode;
  }
}

TEST(JobRecordReset, CopiesSettingsAndDerivesTheInkSetValues) {
  TDriverSettings s = Defaults();
  s.InkSet = 3;
  s.DotStyle = 4;
  s.DitherMethod = 0;
  s.NoiseLevel = 12;
  s.ResolutionX = 1200;
  s.ResolutionY = 600;
  s.ScreenAngles[1] = 15.0;
  s.PrinterIndex = 2;
  SetShortString(s.OutputFile, "/tmp/out.prn");
  TJobRecord job;
  // The fill pattern exposes a field that the reset forgets, since it would not read as zero.
  // JobName and PagesStarted are set afterwards because the reset has to keep them.
  std::memset(&job, 0x5A, sizeof job);
  SetShortString(job.JobName, "keep me");
  job.PagesStarted = 3;
  ResetJobRecord(job, s, 4242);
  EXPECT_EQ(job.Status, 0);
  EXPECT_EQ(job.StartTick, 4242);
  EXPECT_EQ(job.PageNumber | job.BytesSent | job.CurrentRow, 0);
  EXPECT_EQ(GetShortString(job.StatusText), "Initializing Printjob...");
  // The product of resolution and A4 millimetres is stored undivided: 1200 * 210 = 252000 and 600
  // * 297 = 178200.
  EXPECT_EQ(job.A4Width, 1200 * 210);
  EXPECT_EQ(job.A4Height, 600 * 297);
  const auto *raw = reinterpret_cast<const std::uint8_t *>(&job);
  for (int i = 548; i < 568; ++i) EXPECT_EQ(raw[i], 0) << i;
  EXPECT_EQ(raw[568], 1);
  EXPECT_EQ(raw[569], 0);
  EXPECT_EQ(job.InkSet, 3);
  EXPECT_EQ(job.ChannelCount, 6);
  EXPECT_EQ(job.RibbonPasses, 8);
  EXPECT_EQ(job.BitsPerDot, 2);
  EXPECT_EQ(job.ImageType, 1);
  EXPECT_EQ(job.ErrorDiffusion, 1);
  EXPECT_EQ(job.NoiseLevel, 12);
  EXPECT_EQ(job.DitherMethod, 0);
  EXPECT_EQ(job.ScreenAngles[1], 15.0);
  EXPECT_EQ(job.PrinterIndex, 2);
  EXPECT_EQ(GetShortString(job.OutputFile), "/tmp/out.prn");
  EXPECT_EQ(GetShortString(job.JobName), "keep me");
  EXPECT_EQ(job.PagesStarted, 3);
}

TEST(JobRecordReset, DotStylesAndHostileResolutions) {
  // Styles 3 to 5 take two bits per dot; the others tried, the out-of-range 6 and -1 among them,
  // take one.
  const std::int32_t twoBit[] = {3, 4, 5};
  const std::int32_t oneBit[] = {0, 1, 2, 6, -1};
  TDriverSettings s = Defaults();
  TJobRecord job{};
  for (auto d : twoBit) {
    s.DotStyle = d;
    ResetJobRecord(job, s, 0);
    EXPECT_EQ(job.BitsPerDot, 2) << d;
  }
  for (auto d : oneBit) {
    s.DotStyle = d;
    ResetJobRecord(job, s, 0);
    EXPECT_EQ(job.BitsPerDot, 1) << d;
  }
  // A resolution from a foreign blob must not overflow (UBSan watches).
  s.ResolutionX = 2147483647;
  s.ResolutionY = -2147483647 - 1;
  ResetJobRecord(job, s, 0);
  // The product wraps modulo 2^32. Here (2^31 - 1) * 210 leaves -210; below, -2^31 times the odd
  // number 297 leaves -2^31 again.
  EXPECT_EQ(job.A4Width, static_cast<std::int32_t>(2147483647u * 210u));
  EXPECT_EQ(job.A4Height, -2147483647 - 1);
}

}  // namespace
}  // namespace kv
