/*
 * Opens a print file as rows that can be read again from the top for each pass. An image brings
 * its own pixel size and can be read as soon as it is open; artwork has no pixels until Prepare
 * hands it a layout, so Layout and Prepare must come before its first row. Both kinds go back to
 * the start by building a new source instead of seeking. Monochrome is applied in place to each
 * row after it is read.
 */
#include "tools/tx40-app/row_source.h"

#include <stdexcept>

#include "tools/artwork/artwork.h"
#include "tools/kvhost/artwork_source.h"
#include "tools/tx40-app/job_choices.h"

namespace tx40app {
namespace {

// The planes hold blue, green, red, so p2 goes to GreyOf as red. The grey is worked out before any
// of the three bytes is overwritten.
void Grey(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
          std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) p0[x] = p1[x] = p2[x] = GreyOf(p2[x], p1[x], p0[x]);
}

class ImageRows final : public RowSource {
 public:
  // The members are initialised in the order they are declared, and that order matters: OpenImage
  // needs path_, and monochrome_ asks image_ for its kind. Other kinds than Rgb keep monochrome_
  // false, since Grey would misread their planes.
  ImageRows(std::string path, bool monochrome)
      : path_(std::move(path)),
        image_(kvhost::OpenImage(path_)),
        monochrome_(monochrome && image_->kind() == kvhost::PixelKind::Rgb) {}

  std::uint32_t Width() const override { return image_->width(); }
  std::uint32_t Height() const override { return image_->height(); }
  double Xdpi() const override { return image_->xdpi(); }
  double Ydpi() const override { return image_->ydpi(); }
  kvhost::PixelKind Kind() const override { return image_->kind(); }

  // The new image replaces the old one only after its size and kind match; passes of different
  // sizes would not line up, and callers have already used the first answers.
  void Rewind() override {
    auto again = kvhost::OpenImage(path_);
    if (again->width() != image_->width() || again->height() != image_->height() ||
        again->kind() != image_->kind())
      throw std::runtime_error("\"" + path_ + "\" changed while it was printing");
    image_ = std::move(again);
  }

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    image_->ReadRow(p0, p1, p2, p3);
    if (monochrome_) Grey(p0, p1, p2, image_->width());
  }

 private:
  std::string path_;
  std::unique_ptr<kvhost::ImageSource> image_;
  bool monochrome_;
};

class ArtworkRows final : public RowSource {
 public:
  // Artwork errors are turned into std::runtime_error here and in the methods below, the type
  // RowSource promises its callers.
  ArtworkRows(const std::string &path, bool monochrome, int page)
      : path_(path), monochrome_(monochrome) {
    try {
      kv::artwork::ArtworkOptions options;
      options.page = page;
      art_ = kv::artwork::Artwork::Open(path, options);
    } catch (const kv::artwork::ArtworkError &e) {
      throw std::runtime_error(e.what());
    }
  }

  std::optional<kvhost::PrintLayout> Layout(kvhost::LayoutRequest request,
                                            std::string *error) override {
    // Only the width and resolution of the request are used; the page size comes from art_.
    return kvhost::ArtworkLayout(*art_, request.widthMm, request.resolutionX, request.resolutionY,
                                 error);
  }
  void Prepare(const kvhost::PrintLayout &layout) override {
    // Rewind takes the output size from layout_, so the layout must be stored first.
    layout_ = layout;
    Rewind();
  }
  std::vector<kvhost::Contour> Cuts(const kvhost::PrintLayout &layout,
                                    std::vector<std::string> *origins) const override {
    // Each axis has its own scale: a page 100 mm wide laid out at 200 mm gives a factor of 2
    // across.
    std::vector<kvhost::Contour> contours;
    try {
      // The cut grows with the print as the artwork does.
      for (const kv::artwork::CutPath &c : art_->PlacedCuts(
               layout.widthMm / art_->widthMm(), layout.heightMm / art_->heightMm(), {0, 0})) {
        kvhost::Contour contour;
        for (const kv::artwork::CutPoint &p : c.points) contour.push_back({p.x, p.y});
        // A closed path gets its first point again at the end, so a triangle of three points
        // becomes a contour of four.
        if (c.closed && !contour.empty()) contour.push_back(contour.front());
        contours.push_back(std::move(contour));
        // Numbered after the push, so the first path is 1. One origin is added per contour, and
        // `origins` must not be null.
        origins->push_back("cut path " + std::to_string(contours.size()) + " of \"" + path_ + "\"");
      }
    } catch (const kv::artwork::ArtworkError &e) {
      throw std::runtime_error(e.what());
    }
    return contours;
  }
  std::vector<std::string> Notes() const override { return art_->notes(); }
  int PageCount() const override { return art_->pageCount(); }

  // Width and height are 0 until Prepare has built image_.
  std::uint32_t Width() const override { return image_ ? image_->width() : 0; }
  std::uint32_t Height() const override { return image_ ? image_->height() : 0; }
  double Xdpi() const override { return 0; }
  double Ydpi() const override { return 0; }
  kvhost::PixelKind Kind() const override { return kvhost::PixelKind::Rgb; }

  // Draws again from the art_ already in memory, at the size Prepare stored; the file is not
  // opened a second time.
  void Rewind() override {
    try {
      image_ =
          std::make_unique<kvhost::ArtworkImage>(*art_, layout_.outputWidth, layout_.outputHeight);
    } catch (const kv::artwork::ArtworkError &e) {
      throw std::runtime_error(e.what());
    }
  }
  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    image_->ReadRow(p0, p1, p2, p3);
    if (monochrome_) Grey(p0, p1, p2, image_->width());
  }

 private:
  std::string path_;
  bool monochrome_;
  std::unique_ptr<kv::artwork::Artwork> art_;
  kvhost::PrintLayout layout_;
  std::unique_ptr<kvhost::ArtworkImage> image_;
};

}  // namespace

// `request` is a copy, so filling in the source's size and resolution leaves the caller's own
// request as it was.
std::optional<kvhost::PrintLayout> RowSource::Layout(kvhost::LayoutRequest request,
                                                     std::string *error) {
  request.sourceWidth = Width();
  request.sourceHeight = Height();
  request.sourceXdpi = Xdpi();
  request.sourceYdpi = Ydpi();
  return kvhost::ComputeLayout(request, error);
}

std::vector<kvhost::Contour> RowSource::Cuts(const kvhost::PrintLayout &,
                                             std::vector<std::string> *) const {
  return {};
}

// The content is tested for artwork first, and whatever is not artwork is tried as an image.
// `page` has no effect on an image.
std::unique_ptr<RowSource> OpenFileRows(const std::string &path, bool monochrome, int page) {
  if (kv::artwork::SniffFile(path)) return std::make_unique<ArtworkRows>(path, monochrome, page);
  return std::make_unique<ImageRows>(path, monochrome);
}

}  // namespace tx40app
