/*
 * Stores a page on disk as bare rows and reads it back as a RowSource. RasterSpool rearranges each
 * client row in row_ into three planes and appends the whole buffer; SpoolFileRows takes such a
 * row apart again into the spans of its caller. The file has no header, so the reader must be
 * given the width the writer used and works out the height from the file size. That size is taken
 * once, when the reader is built, so the writer has to call Flush before then.
 */
#include "tools/tx40-app/raster_spool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/kvhost/image_source.h"
#include "tools/tx40-app/job_choices.h"

namespace tx40app {
namespace {

// Writer and reader share this check, so they refuse the same widths. The reader must run it
// first, because it divides by 3 x width.
void CheckWidth(std::uint32_t width) {
  if (width == 0 || width > kvhost::kMaxImageWidth)
    throw std::invalid_argument("a page " + std::to_string(width) +
                                " pixels wide cannot be printed (at most " +
                                std::to_string(kvhost::kMaxImageWidth) + ")");
}

struct Closer {
  void operator()(std::FILE *f) const { std::fclose(f); }
};

class SpoolFileRows final : public RowSource {
 public:
  SpoolFileRows(const std::filesystem::path &file, std::uint32_t width, double xdpi, double ydpi)
      : width_(width), xdpi_(xdpi), ydpi_(ydpi) {
    CheckWidth(width);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const std::uint64_t rowBytes = 3ull * width;
    // With a width of 100 a row takes 300 bytes: 60000 bytes are 200 rows, while 60001 are
    // refused. The height limit is tested before the count is narrowed to 32 bits.
    if (ec || size % rowBytes != 0 || size / rowBytes > kvhost::kMaxImageHeight)
      throw std::runtime_error("the spool file \"" + file.string() + "\" does not hold whole rows");
    file_.reset(std::fopen(file.c_str(), "rb"));
    if (!file_)
      throw std::runtime_error("cannot open the spool file \"" + file.string() +
                               "\": " + std::strerror(errno));
    rows_ = static_cast<std::uint32_t>(size / rowBytes);
    row_.resize(static_cast<std::size_t>(rowBytes));
  }
  std::uint32_t Width() const override { return width_; }
  std::uint32_t Height() const override { return rows_; }
  double Xdpi() const override { return xdpi_; }
  double Ydpi() const override { return ydpi_; }
  kvhost::PixelKind Kind() const override { return kvhost::PixelKind::Rgb; }
  // Seeks in the file that is already open, so rows_ and row_ stay as the constructor set them.
  void Rewind() override {
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0)
      throw std::runtime_error("cannot read the spool file again");
  }
  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    // A short count is either a read error or an early end of file; both throw before a partly
    // filled row reaches the planes.
    if (std::fread(row_.data(), 1, row_.size(), file_.get()) != row_.size())
      throw std::runtime_error("the spool file ended before its last row");
    const auto w = static_cast<std::ptrdiff_t>(width_);
    // The spans must hold at least width_ bytes each; only that many are written.
    std::copy_n(row_.begin(), w, p0.begin());
    std::copy_n(row_.begin() + w, w, p1.begin());
    std::copy_n(row_.begin() + 2 * w, w, p2.begin());
    std::fill_n(p3.begin(), w, std::uint8_t{0});
  }

 private:
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint32_t width_;
  double xdpi_, ydpi_;
  std::uint32_t rows_ = 0;
  std::vector<std::uint8_t> row_;
};

}  // namespace

RasterSpool::RasterSpool(const std::filesystem::path &file, std::uint32_t width) : width_(width) {
  CheckWidth(width);
  file_.reset(std::fopen(file.c_str(), "wb"));
  if (!file_)
    throw std::runtime_error("cannot open the spool file \"" + file.string() +
                             "\": " + std::strerror(errno));
  row_.resize(3 * static_cast<std::size_t>(width));
}

// Writes row_ whole, so the callers must have filled all three planes. The limit is tested before
// the write and rows_ grows after it, so a refused or failed row is not counted.
void RasterSpool::Append() {
  if (rows_ >= kvhost::kMaxImageHeight)
    throw std::length_error("a page longer than " + std::to_string(kvhost::kMaxImageHeight) +
                            " rows cannot be printed");
  if (std::fwrite(row_.data(), 1, row_.size(), file_.get()) != row_.size())
    throw std::runtime_error(std::string("cannot write the spool file: ") + std::strerror(errno));
  ++rows_;
}

void RasterSpool::AppendRgb(std::span<const std::uint8_t> rgb) {
  // A longer row is accepted and its tail ignored, which lets clients pad their lines.
  if (rgb.size() < 3 * static_cast<std::size_t>(width_))
    throw std::invalid_argument("short RGB row");
  // The planes lie end to end in row_: for a width of 4, blue starts at 0, green at 4 and red at
  // 8.
  std::uint8_t *b = row_.data(), *g = b + width_, *r = g + width_;
  for (std::uint32_t x = 0; x < width_; ++x) {
    const std::uint8_t R = rgb[3 * x], G = rgb[3 * x + 1], B = rgb[3 * x + 2];
    if (monochrome_) {
      b[x] = g[x] = r[x] = GreyOf(R, G, B);
    } else {
      b[x] = B;
      g[x] = G;
      r[x] = R;
    }
  }
  Append();
}

// Equal planes are already grey, so monochrome_ makes no difference here.
void RasterSpool::AppendGrey(std::span<const std::uint8_t> grey) {
  if (grey.size() < width_) throw std::invalid_argument("short grey row");
  const auto w = static_cast<std::ptrdiff_t>(width_);
  for (int plane = 0; plane < 3; ++plane) std::copy_n(grey.begin(), w, row_.begin() + plane * w);
  Append();
}

// Append writes through a stdio buffer, so an error such as a full disk may first show here.
void RasterSpool::Flush() {
  if (std::fflush(file_.get()) != 0)
    throw std::runtime_error(std::string("cannot write the spool file: ") + std::strerror(errno));
}

std::unique_ptr<RowSource> OpenRasterSpool(const std::filesystem::path &file, std::uint32_t width,
                                           double xdpi, double ydpi) {
  return std::make_unique<SpoolFileRows>(file, width, xdpi, ydpi);
}

}  // namespace tx40app
