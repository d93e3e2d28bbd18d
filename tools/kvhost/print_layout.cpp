#include "tools/kvhost/print_layout.h"

#include <cmath>
#include <cstdio>

namespace kvhost {
namespace {

constexpr double kMmPerInch = 25.4;
// Rounding slack: a 600-dpi image that should be exactly the media width must
// not be refused because of its last decimal.
constexpr double kFitSlackMm = 0.01;

std::string Mm(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Dots from a length given in source pixels or millimetres; nullopt outside
// 1 .. kMaxOutputDots.
std::optional<std::int32_t> Dots(double exact) {
  if (!std::isfinite(exact)) return std::nullopt;
  const double r = std::nearbyint(exact);
  if (r < 1 || r > static_cast<double>(kMaxOutputDots)) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

}  // namespace

std::optional<PrintLayout> ComputeLayout(const LayoutRequest &q, std::string *error) {
  if (q.sourceWidth == 0 || q.sourceHeight == 0) {
    *error = "the image is empty";
    return std::nullopt;
  }
  if (q.resolutionX <= 0 || q.resolutionY <= 0) {
    *error = "the driver reports a resolution of " + std::to_string(q.resolutionX) + " x " +
             std::to_string(q.resolutionY) + " dpi";
    return std::nullopt;
  }
  double w = 0, h = 0;
  if (q.widthMm) {
    if (!(std::isfinite(*q.widthMm) && *q.widthMm > 0)) {
      *error = "--width-mm needs a positive number of millimetres";
      return std::nullopt;
    }
    w = *q.widthMm / kMmPerInch * q.resolutionX;
    // Same shape on paper: height in inches = width in inches × H / W.
    h = *q.widthMm / kMmPerInch * q.sourceHeight / q.sourceWidth * q.resolutionY;
  } else {
    // Without a resolution of its own the image has square pixels, one per
    // dot across, so its shape survives unequal device resolutions.
    const bool known = q.sourceXdpi > 0 && q.sourceYdpi > 0;
    const double xdpi = known ? q.sourceXdpi : q.resolutionX;
    const double ydpi = known ? q.sourceYdpi : q.resolutionX;
    w = static_cast<double>(q.sourceWidth) * q.resolutionX / xdpi;
    h = static_cast<double>(q.sourceHeight) * q.resolutionY / ydpi;
  }
  const auto ow = Dots(w), oh = Dots(h);
  if (!ow || !oh) {
    *error = "the output would be " + Mm(w) + " x " + Mm(h) +
             " dots, which no job can hold (at least 1, at most " + std::to_string(kMaxOutputDots) +
             ")";
    return std::nullopt;
  }
  if (*ow < 2) {
    *error = "the output would be a single dot wide; the driver needs at least two";
    return std::nullopt;
  }
  PrintLayout layout;
  layout.outputWidth = *ow;
  layout.outputHeight = *oh;
  layout.widthMm = *ow * kMmPerInch / q.resolutionX;
  layout.heightMm = *oh * kMmPerInch / q.resolutionY;
  return layout;
}

std::optional<std::string> CheckMediaFit(const PrintLayout &layout, double mediaWidthMm,
                                         double mediaLengthMm) {
  if (layout.widthMm > mediaWidthMm + kFitSlackMm)
    return "the image prints " + Mm(layout.widthMm) + " mm wide, but the media is only " +
           Mm(mediaWidthMm) + " mm wide (use --width-mm to print it smaller)";
  if (mediaLengthMm > 0 && layout.heightMm > mediaLengthMm + kFitSlackMm)
    return "the image prints " + Mm(layout.heightMm) + " mm long, but the sheet is only " +
           Mm(mediaLengthMm) + " mm long (use --width-mm to print it smaller)";
  return std::nullopt;
}

std::uint32_t SourceRowFor(std::int64_t row, std::int64_t outputHeight, std::int64_t sourceHeight) {
  if (outputHeight <= 0 || sourceHeight <= 0 || row <= 0) return 0;
  if (row >= outputHeight) row = outputHeight - 1;
  // Centre of output row `row`, (row + 1/2) / outputHeight, in source rows.
  const std::int64_t s = ((2 * row + 1) * sourceHeight) / (2 * outputHeight);
  return static_cast<std::uint32_t>(s < sourceHeight ? s : sourceHeight - 1);
}

}  // namespace kvhost
