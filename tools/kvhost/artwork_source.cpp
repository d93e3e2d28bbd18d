/*
 * Feeds drawn artwork into the print path as if it were an image. ArtworkLayout works out the
 * printed size from the page, and ArtworkImage then has the page rendered at a given size in dots
 * and splits each row into planes.
 */
#include "tools/kvhost/artwork_source.h"

#include <algorithm>
#include <cmath>

#include "tools/kvhost/rgb_split.h"

namespace kvhost {
namespace {

// The page goes to the layout in micrometres at 25,400 of them per inch, so
// the layout's own arithmetic (and its checks) turns millimetres into dots.
constexpr double kMicrometresPerMm = 1000;
constexpr double kMicrometresPerInch = 25400;

}  // namespace

// rgb_ holds one row of three bytes per dot, so a width of 4 needs 12 bytes.
ArtworkImage::ArtworkImage(const kv::artwork::Artwork &art, std::int32_t width, std::int32_t height)
    : rows_(art.Render(width, height)), rgb_(static_cast<std::size_t>(width) * 3) {
  width_ = static_cast<std::uint32_t>(width);
  height_ = static_cast<std::uint32_t>(height);
  kind_ = PixelKind::Rgb;
}

void ArtworkImage::ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1,
                           std::span<std::uint8_t> p2, std::span<std::uint8_t> p3) {
  // Rethrown with the same text as a standard exception, so a reader of images need not know the
  // artwork's error type.
  try {
    rows_->ReadRow(rgb_);
  } catch (const kv::artwork::ArtworkError &e) {
    throw std::runtime_error(e.what());
  }
  SplitRgb(rgb_.data(), 3, width_, p0.data(), p1.data(), p2.data());
  // RGB has no fourth plane; it is zeroed so that no old bytes remain in it.
  std::fill_n(p3.begin(), width_, std::uint8_t{0});
}

std::optional<PrintLayout> ArtworkLayout(const kv::artwork::Artwork &art,
                                         std::optional<double> widthMm, std::int32_t resolutionX,
                                         std::int32_t resolutionY, std::string *error) {
  const double w = std::round(art.widthMm() * kMicrometresPerMm);
  const double h = std::round(art.heightMm() * kMicrometresPerMm);
  // Written as a negation so that NaN is refused too. The upper limit keeps both casts within 32
  // bits. A page 210 mm wide gives 210000, while one of 0.0004 mm rounds to 0 and is refused.
  if (!(w >= 1 && h >= 1 && w < 4e9 && h < 4e9)) {
    *error = "the page has no size that can be printed";
    return std::nullopt;
  }
  LayoutRequest q;
  q.sourceWidth = static_cast<std::uint32_t>(w);
  q.sourceHeight = static_cast<std::uint32_t>(h);
  q.sourceXdpi = kMicrometresPerInch;
  q.sourceYdpi = kMicrometresPerInch;
  q.widthMm = widthMm;
  q.resolutionX = resolutionX;
  q.resolutionY = resolutionY;
  return ComputeLayout(q, error);
}

}  // namespace kvhost
