#pragma once
// PDF and SVG artwork for `kvhost print`: the page drawn at the job's size in
// dots, handed over row by row like an image.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/kvhost/image_source.h"
#include "tools/kvhost/print_layout.h"

namespace kvhost {

class ArtworkImage final : public ImageSource {
 public:
  // Throws kv::artwork::ArtworkError.
  ArtworkImage(const kv::artwork::Artwork &art, std::int32_t width, std::int32_t height);
  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override;

 private:
  std::unique_ptr<kv::artwork::RowRenderer> rows_;
  std::vector<std::uint8_t> rgb_;
};

// The output size of a page: its own size, or widthMm wide with its shape.
std::optional<PrintLayout> ArtworkLayout(const kv::artwork::Artwork &art,
                                         std::optional<double> widthMm, std::int32_t resolutionX,
                                         std::int32_t resolutionY, std::string *error);

}  // namespace kvhost
