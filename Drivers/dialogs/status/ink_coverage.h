#pragma once
// The separation page and the "Ink Coverage" page: coverage sums of the
// thumbnail, the gauges and percentages, the usage graph and the picture of
// one ink.
#include <array>
#include <cstdint>
#include <string>

#include "Drivers/dialogs/status/picture_draw.h"
#include "Drivers/dialogs/status/thumbnail_view.h"

namespace kv::dialogs {

using InkSums = std::array<std::int64_t, ui::kStatusInks>;

struct Coverage {
  InkSums sums{};              // per ink: the sum of (255 - value) over the counted pixels
  std::int64_t h = 0;          // counted pixels: whole rows before the row reached
  std::int64_t Total() const;  // 1 + all sums
};

// The rows before lastRow count (none while lastRow is -1).
Coverage ComputeCoverage(const ThumbnailView &thumbnail);
// The same, adding only the rows reached since `coverage` was computed for
// this thumbnail (a thumbnail row at a time as the job prints); starts over
// when the thumbnail went back (a new pass).
void ExtendCoverage(Coverage &coverage, const ThumbnailView &thumbnail);

// Gauge 0..100 of ink c: of all ink, or of the paper with includePaper.
int CoverageGauge(const Coverage &coverage, int c, bool includePaper);
// "N %" of the paper.
std::string CoveragePercent(const Coverage &coverage, int c);

// The ink the separation page shows: an ink the thumbnail does not hold shows
// black (ink 0).
int ShownInk(int chosen, int inks);

// Which separation buttons an ink set enables (beyond the four process inks).
std::array<bool, ui::kStatusInks> InksEnabled(std::int32_t inkSet);

// The usage graph: white with nine grid lines.
ui::Picture MakeUsageGraph(int width, int height);
// Draws one step of each ink's line, from where the previous step ended (the
// previous sums as a share of the previous total) to the new share. Nothing
// is drawn for an empty thumbnail.
void DrawUsageStep(ui::Picture &graph, const Coverage &previous, const Coverage &now,
                   const ThumbnailView &thumbnail);

// Repaints the separation picture of `ink` and returns the "Total:" text.
std::string DrawSeparation(ui::Picture &picture, const ThumbnailView &thumbnail, int ink,
                           bool grayscale);
// The screen colour of ink value j for an ink (255 = no ink shows white).
Rgb SeparationColour(int ink, bool grayscale, std::uint8_t j);
// The pen of each ink in the usage graph.
Rgb InkPen(int ink);

}  // namespace kv::dialogs
