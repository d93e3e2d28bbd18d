/*
 * Loads a DejaVu face through FreeType and wraps it as a text renderer that measures and plots
 * 8-bit text. LoadSheetFont tries the known paths in turn, and the renderer it returns owns both
 * library and face. Each call sets the pixel size again, because the face holds a single current
 * size and glyph slot; for the same reason one renderer must not be used by two threads at once.
 */
#include "Drivers/platform/fonts/sheet_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kv::platform {

namespace {

constexpr std::array<const char *, 2> kMonoFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu/DejaVuSansMono.ttf"};
constexpr std::array<const char *, 2> kSansFiles{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                 "/usr/share/fonts/dejavu/DejaVuSans.ttf"};

struct LibraryDeleter {
  void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

class FreeTypeText final : public raster::TextRenderer {
 public:
  FreeTypeText(LibraryHandle lib, FaceHandle face) : lib_(std::move(lib)), face_(std::move(face)) {}

  int LineHeight(int pixelHeight) const override {
    if (!SetSize(pixelHeight)) return pixelHeight;
    // FreeType measures in 64ths of a pixel; adding 63 before the shift rounds up. A height of
    // 1217 units becomes 1280 >> 6 = 20 pixels.
    return static_cast<int>((face_->size->metrics.height + 63) >> 6);
  }

  int TextWidth(std::string_view text, int pixelHeight) const override {
    if (!SetSize(pixelHeight)) return 0;
    long width = 0;
    for (unsigned char ch : text)
      if (FT_Load_Char(face_.get(), ch, FT_LOAD_DEFAULT) == 0) width += face_->glyph->advance.x;
    // Rounded once for the whole text, so the fractions of single characters do not add up to
    // extra pixels.
    return static_cast<int>((width + 63) >> 6);
  }

  void Draw(std::string_view text, int x, int y, int pixelHeight,
            const raster::PlotCoverage &plot) const override {
    if (!SetSize(pixelHeight)) return;
    // y is the top of the line, but glyphs are placed from the baseline, which lies one ascender
    // lower.
    const int baseline = y + static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    // The pen keeps 64ths of a pixel, so x = 10 starts at 640 and fractional advances are not lost
    // between characters.
    long penX = static_cast<long>(x) << 6;
    for (unsigned char ch : text) {
      // Sheet text is 8-bit Latin-1: each byte is its own code point.
      if (FT_Load_Char(face_.get(), ch, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot g = face_->glyph;
      const FT_Bitmap &bm = g->bitmap;
      const int left = static_cast<int>(penX >> 6) + g->bitmap_left;
      const int top = baseline - g->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
          // Rows are pitch bytes apart, which can be more than the width, so the width must not be
          // used as the step.
          const std::uint8_t c = bm.buffer[static_cast<long>(row) * bm.pitch + col];
          if (c != 0) plot(left + static_cast<int>(col), top + static_cast<int>(row), c);
        }
      penX += g->advance.x;
    }
  }

 private:
  bool SetSize(int pixelHeight) const {
    // The range is checked before the cast, which would turn a negative height into a huge
    // unsigned one.
    if (pixelHeight < 1 || pixelHeight > 1000) return false;
    return FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(pixelHeight)) == 0;
  }
  // Members are destroyed in reverse order, so the face goes before its library. Swapping them
  // would release the face twice, as closing the library also frees its faces.
  LibraryHandle lib_;
  FaceHandle face_;
};

}  // namespace

std::unique_ptr<raster::TextRenderer> LoadSheetFont(SheetFace face) {
  const auto &files = face == SheetFace::Mono ? kMonoFiles : kSansFiles;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr,
                 "Vantor_TX40: the font rasteriser did not start; sheets print without text\n");
    return nullptr;
  }
  LibraryHandle library(lib);
  for (const char *file : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    FT_Face f = nullptr;
    if (FT_New_Face(library.get(), file, 0, &f) != 0) continue;
    // The library is moved only once a face has loaded, so a file that fails leaves it usable for
    // the next path.
    return std::make_unique<FreeTypeText>(std::move(library), FaceHandle(f));
  }
  std::fprintf(stderr, "Vantor_TX40: no %s font (fonts-dejavu-core); sheets print without text\n",
               face == SheetFace::Mono ? "DejaVu Sans Mono" : "DejaVu Sans");
  return nullptr;
}

}  // namespace kv::platform
