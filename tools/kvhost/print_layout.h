#pragma once
// How `kvhost print` lays an image onto the media: the output size in dots,
// whether it fits, and which source row each output row shows.
#include <cstdint>
#include <optional>
#include <string>

namespace kvhost {

// No job is larger than this many dots on either side; the media is far
// smaller, so the check only keeps the arithmetic inside 32 bits.
inline constexpr std::int64_t kMaxOutputDots = 1 << 24;

struct PrintLayout {
  std::int32_t outputWidth = 0;   // dots per row
  std::int32_t outputHeight = 0;  // rows per pass
  double widthMm = 0, heightMm = 0;
};

struct LayoutRequest {
  std::uint32_t sourceWidth = 0, sourceHeight = 0;
  double sourceXdpi = 0, sourceYdpi = 0;          // 0: the file does not say
  std::optional<double> widthMm;                  // wanted print width, keeps the aspect ratio
  std::int32_t resolutionX = 0, resolutionY = 0;  // the job's dots per inch
};

// The output size: from --width-mm when given (the height follows the image's
// aspect ratio, corrected for unequal device resolutions), else from the
// image's own resolution; an image that names none prints one pixel per dot
// across, with square pixels.
// nullopt with a reason when the request cannot make a job.
std::optional<PrintLayout> ComputeLayout(const LayoutRequest &request, std::string *error);

// nullopt when the layout fits the media, else the reason. A media length of
// 0 is an endless roll.
std::optional<std::string> CheckMediaFit(const PrintLayout &layout, double mediaWidthMm,
                                         double mediaLengthMm);

// The source row that output row `row` shows: nearest row by centres, so an
// enlargement repeats every source row equally often and a reduction skips
// them evenly. Non-decreasing in `row`; 0 .. sourceHeight - 1.
std::uint32_t SourceRowFor(std::int64_t row, std::int64_t outputHeight, std::int64_t sourceHeight);

}  // namespace kvhost
