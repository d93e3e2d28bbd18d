// Images beyond 8-bit RGB printed with `kvhost print`: a CMYK TIFF prints
// its ink amounts as an ink-code job.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

int InkedDots(const kv::device::StreamPass &pass, int x0, int x1) {
  int n = 0;
  for (const auto &row : pass.rows)
    for (int x = x0; x < x1; ++x) {
      const std::size_t byte = static_cast<std::size_t>(x) / 8;
      if (byte < row.packed.size())
        n += (static_cast<std::uint8_t>(row.packed[byte]) >> (7 - x % 8)) & 1;
    }
  return n;
}

TEST(KvhostImages, CmykTiffPrintsItsInkAmounts) {
  // 40 x 10 pixels at 300 dpi: the left half paper, the right half full
  // cyan and nothing else (tests/tools/kvhost/data/cmyk-halves.tif).
  kvtest::TempDir dir;
  const fs::path prn = dir / "cmyk.prn";
  const auto r = kvtest::RunProgram(
      {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH, "print",
       std::string(KV_TEST_DATA_DIR) + "/tools/kvhost/data/cmyk-halves.tif", "--out", prn.string()},
      dir / "config", dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("CMYK as ink amounts"), std::string::npos) << r.err;
  const std::string bytes = kvtest::ReadFile(prn);
  const auto stream = kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
  ASSERT_EQ(stream.passes.size(), 4u);
  int passesWithInk = 0;
  for (const auto &pass : stream.passes) {
    ASSERT_EQ(pass.rows.size(), 20u);
    EXPECT_EQ(InkedDots(pass, 0, 38), 0) << "ink on the paper half";
    if (InkedDots(pass, 42, 80) > 0) ++passesWithInk;
  }
  // Full cyan: the cyan pass alone, and it covers its half.
  EXPECT_EQ(passesWithInk, 1);
  EXPECT_GT(InkedDots(stream.passes[2], 42, 80), 38 * 20 / 3);
}

}  // namespace
