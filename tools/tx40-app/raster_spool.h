#pragma once
// The rows of one page as they arrive from a client, kept in a private file
// so that the job's worker reads them again for every ribbon pass without
// the page ever being held in memory. A row is stored as the three planes
// the driver takes: blue, green, red (the fourth plane is always zero).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "tools/tx40-app/row_source.h"

namespace tx40app {

class RasterSpool {
 public:
  // Opens `file` (an existing private file, see WorkFolder) for a page of
  // `width` pixels. Throws std::invalid_argument for a width of 0 or above
  // kvhost::kMaxImageWidth, before anything is allocated.
  RasterSpool(const std::filesystem::path &file, std::uint32_t width);

  // Appends one row of `width` pixels: R, G, B bytes each, or one grey byte
  // each. Throws std::runtime_error when the file cannot be written and
  // std::length_error past kvhost::kMaxImageHeight rows.
  void AppendRgb(std::span<const std::uint8_t> rgb);
  void AppendGrey(std::span<const std::uint8_t> grey);
  // print-color-mode monochrome: every later row is stored as its grey.
  void SetMonochrome(bool on) { monochrome_ = on; }
  // Writes out what is buffered, so that another process can read it.
  void Flush();
  std::uint32_t Width() const { return width_; }
  std::uint32_t Rows() const { return rows_; }

 private:
  void Append();
  struct Closer {
    void operator()(std::FILE *f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint32_t width_;
  std::uint32_t rows_ = 0;
  bool monochrome_ = false;
  std::vector<std::uint8_t> row_;  // 3 x width: blue, green, red planes
};

// A spool RasterSpool wrote, read back (by the worker): its rows are the
// file's size over 3 x width. Throws std::runtime_error when the file cannot
// be read or does not hold whole rows, std::invalid_argument for a width
// RasterSpool refuses.
std::unique_ptr<RowSource> OpenRasterSpool(const std::filesystem::path &file, std::uint32_t width,
                                           double xdpi, double ydpi);

}  // namespace tx40app
