/*
 * Checks the raster spool and the work folder against real files in a temporary directory. Rows of
 * RGB or grey go in through RasterSpool, which is flushed and destroyed before OpenRasterSpool
 * reads the same file back as four planes. The width is given again on opening, and the height
 * comes from what the file holds. The other tests cover refused widths, sizes and paths, and the
 * folder's permissions and removal.
 */
#include "tools/tx40-app/raster_spool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_support.h"
#include "tools/kvhost/image_source.h"
#include "tools/tx40-app/work_folder.h"

namespace tx40app {
namespace {

struct Planes {
  // The planes start at 9, a value no expected row contains, so a plane that ReadRow leaves
  // untouched fails the comparison, even where zeros are expected.
  explicit Planes(std::size_t w) : p0(w, 9), p1(w, 9), p2(w, 9), p3(w, 9) {}
  void Read(RowSource &rows) { rows.ReadRow(p0, p1, p2, p3); }
  std::vector<std::uint8_t> p0, p1, p2, p3;
};

TEST(RasterSpool, RowsComeBackAsTheDriversPlanesOnEveryPass) {
  kvtest::TempDir base;
  WorkFolder work(base.path());
  const auto file = work.NewFile("page.raster");
  {
    RasterSpool spool(file, 2);
    spool.AppendRgb(std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60});
    spool.AppendGrey(std::vector<std::uint8_t>{7, 200});
    // Applies to rows appended from here on: the first RGB row must still come back in colour.
    spool.SetMonochrome(true);
    spool.AppendRgb(std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255});
    spool.Flush();
    EXPECT_EQ(spool.Rows(), 3u);
  }
  auto rows = OpenRasterSpool(file, 2, 600, 300);
  EXPECT_EQ(rows->Height(), 3u);
  EXPECT_EQ(rows->Xdpi(), 600);
  EXPECT_EQ(rows->Ydpi(), 300);
  Planes p(2);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass) rows->Rewind();
    p.Read(*rows);  // blue, green, red, 0
    EXPECT_EQ(p.p0, (std::vector<std::uint8_t>{30, 60}));
    EXPECT_EQ(p.p1, (std::vector<std::uint8_t>{20, 50}));
    EXPECT_EQ(p.p2, (std::vector<std::uint8_t>{10, 40}));
    EXPECT_EQ(p.p3, (std::vector<std::uint8_t>{0, 0}));
    p.Read(*rows);
    EXPECT_EQ(p.p0, (std::vector<std::uint8_t>{7, 200}));
    EXPECT_EQ(p.p2, (std::vector<std::uint8_t>{7, 200}));
    p.Read(*rows);  // monochrome: the grey of red and of blue in every plane
    // Pure red gives 0.299 * 255 = 76 and pure blue 0.114 * 255 = 29, rounded.
    EXPECT_EQ(p.p0, (std::vector<std::uint8_t>{76, 29}));
    EXPECT_EQ(p.p1, (std::vector<std::uint8_t>{76, 29}));
    EXPECT_EQ(p.p2, (std::vector<std::uint8_t>{76, 29}));
    // Three rows were written, so a fourth read must throw; the next pass then shows that Rewind
    // recovers from that.
    EXPECT_THROW(p.Read(*rows), std::runtime_error);
  }
}

TEST(RasterSpool, RefusesWidthsAndFilesItCannotHold) {
  kvtest::TempDir base;
  WorkFolder work(base.path());
  const auto file = work.NewFile("page.raster");
  EXPECT_THROW(RasterSpool(file, 0), std::invalid_argument);
  EXPECT_THROW(RasterSpool(file, kvhost::kMaxImageWidth + 1), std::invalid_argument);
  EXPECT_THROW(OpenRasterSpool(file, kvhost::kMaxImageWidth + 1, 600, 600), std::invalid_argument);
  // A torn last row is not a page.
  kvtest::WriteFile(file, std::string(3 * 4 + 5, '\0'));
  // At width 4 a row takes 4 * 3 = 12 bytes, so the 17 bytes hold one row and 5 bytes over.
  EXPECT_THROW(OpenRasterSpool(file, 4, 600, 600), std::runtime_error);
  EXPECT_THROW(OpenRasterSpool(work.Path() / "missing", 4, 600, 600), std::runtime_error);
  RasterSpool spool(file, 4);
  // One byte short of the 12 that a row needs.
  EXPECT_THROW(spool.AppendRgb(std::vector<std::uint8_t>(11)), std::invalid_argument);
}

TEST(WorkFolder, IsPrivateAndGoesWithEverythingInIt) {
  kvtest::TempDir base;
  // Declared outside the block so the paths outlive the WorkFolder whose destructor must remove
  // them.
  std::filesystem::path folder, file;
  {
    WorkFolder work(base.path());
    folder = work.Path();
    file = work.NewFile("device.prn");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Never one that is already there (or a link planted in its place).
    EXPECT_THROW(work.NewFile("device.prn"), std::runtime_error);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_THROW(WorkFolder(base / "missing"), std::runtime_error);
}

}  // namespace
}  // namespace tx40app
