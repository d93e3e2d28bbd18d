#include "tools/tx40-app/row_source.h"

#include <stdexcept>

#include "tools/tx40-app/job_choices.h"

namespace tx40app {
namespace {

class ImageRows final : public RowSource {
 public:
  ImageRows(std::string path, bool monochrome)
      : path_(std::move(path)),
        image_(kvhost::OpenImage(path_)),
        monochrome_(monochrome && image_->kind() == kvhost::PixelKind::Rgb) {}

  std::uint32_t Width() const override { return image_->width(); }
  std::uint32_t Height() const override { return image_->height(); }
  double Xdpi() const override { return image_->xdpi(); }
  double Ydpi() const override { return image_->ydpi(); }
  kvhost::PixelKind Kind() const override { return image_->kind(); }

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
    if (!monochrome_) return;
    for (std::size_t x = 0; x < image_->width(); ++x)
      p0[x] = p1[x] = p2[x] = GreyOf(p2[x], p1[x], p0[x]);
  }

 private:
  std::string path_;
  std::unique_ptr<kvhost::ImageSource> image_;
  bool monochrome_;
};

}  // namespace

std::unique_ptr<RowSource> OpenImageRows(const std::string &path, bool monochrome) {
  return std::make_unique<ImageRows>(path, monochrome);
}

}  // namespace tx40app
