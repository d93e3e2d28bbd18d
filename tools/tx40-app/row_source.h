#pragma once
// What a driver job prints, read once per ribbon pass: an image's rows, a
// spooled raster page, or artwork drawn at the job's size.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/kvhost/contours.h"
#include "tools/kvhost/image_source.h"
#include "tools/kvhost/print_layout.h"

namespace tx40app {

class RowSource {
 public:
  virtual ~RowSource() = default;
  // The output size for the job: `request` carries the job's resolution and
  // width. Pictures with pixels of their own are laid out from those (see
  // kvhost::ComputeLayout); artwork from its page size. nullopt with a reason.
  virtual std::optional<kvhost::PrintLayout> Layout(kvhost::LayoutRequest request,
                                                    std::string *error);
  // Called once the layout is known, before the first row.
  virtual void Prepare(const kvhost::PrintLayout &) {}
  // The cut contours on the print for that layout, and where each came from.
  virtual std::vector<kvhost::Contour> Cuts(const kvhost::PrintLayout &,
                                            std::vector<std::string> *origins) const;
  // Pages of the document; each is printed as a job of its own.
  virtual int PageCount() const { return 1; }
  // Things worth telling the user about the input.
  virtual std::vector<std::string> Notes() const { return {}; }

  // Rows after Prepare.
  virtual std::uint32_t Width() const = 0;
  virtual std::uint32_t Height() const = 0;
  // Dots per inch of the picture; 0 when it does not say.
  virtual double Xdpi() const = 0;
  virtual double Ydpi() const = 0;
  virtual kvhost::PixelKind Kind() const = 0;
  // Back to the first row for the next pass. Throws std::runtime_error when
  // the rows cannot be read again as they were.
  virtual void Rewind() = 0;
  // The next row as the four planes the driver takes (see
  // kvhost::ImageSource::ReadRow). Throws std::runtime_error on a read error.
  virtual void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1,
                       std::span<std::uint8_t> p2, std::span<std::uint8_t> p3) = 0;
};

// A file as kvhost print takes it, by its content: PDF or SVG artwork (its
// paths in the cut colour "CutContour" become the cut), else an image (PNG,
// JPEG, TIFF, PPM), opened again for every pass. `monochrome` prints RGB rows
// as their grey. Throws std::runtime_error with a message for the user when
// the file is neither.
// `page` (0-based) picks the page of a PDF.
std::unique_ptr<RowSource> OpenFileRows(const std::string &path, bool monochrome, int page = 0);

}  // namespace tx40app
