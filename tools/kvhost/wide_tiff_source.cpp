// CMYK (8 and 16 bits) and 16-bit RGB, grey and L*a*b* TIFF images.
#include <tiffio.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "tools/kvhost/cmyk_inks.h"
#include "tools/kvhost/more_image_sources.h"

namespace kvhost {
namespace {

// Closes the handle with its owner, also when OpenWideTiff or the constructor below throws or the
// image is left to another reader.
struct TiffCloser {
  void operator()(TIFF *t) const {
    if (t) TIFFClose(t);
  }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

// Being marked noreturn, it can end a branch that would otherwise leave a variable unset, as the
// last one in OpenWideTiff does.
[[noreturn]] void Fail(const std::string &path, const std::string &why) {
  throw std::runtime_error("cannot read image \"" + path + "\": " + why);
}

// 16 bits to 8, to the nearest.
inline std::uint8_t Reduce(std::uint16_t v) {
  // The added half of the divisor rounds to the nearest: 128 gives 0, 129 gives 1 and 65535 gives
  // 255. The largest product, 65535 * 255, fits well within 32 bits.
  return static_cast<std::uint8_t>((v * 255u + 32767u) / 65535u);
}

// A signed 16-bit a* or b* (1/256 units) to a signed byte, to the nearest.
inline std::int8_t ReduceSigned(std::int16_t v) {
  // Integer division cuts toward zero, so the half that is added must carry the sign of v: 384
  // gives 2 and -384 gives -2. The upper limit is needed because 32767 rounds to 128, one more
  // than a signed byte holds.
  const int r = (v >= 0 ? v + 128 : v - 128) / 256;
  return static_cast<std::int8_t>(r < -128 ? -128 : r > 127 ? 127 : r);
}

enum class Colour { Grey, Rgb, Lab, Cmyk };

// Owns the open file and hands out its rows from top to bottom, one per ReadRow call. The file
// must be interleaved and in strips, which OpenWideTiff checks first.
class WideTiffSource final : public ImageSource {
 public:
  WideTiffSource(const std::string &path, Tiff tif, Colour colour, int bits, int spp)
      : path_(path), tif_(std::move(tif)), colour_(colour), bits_(bits), spp_(spp) {
    // These stay 0 when a size tag is missing, so such a file is refused as empty.
    std::uint32_t w = 0, h = 0;
    TIFFGetField(tif_.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif_.get(), TIFFTAG_IMAGELENGTH, &h);
    if (w == 0 || h == 0) Fail(path_, "the image is empty");
    if (w > kMaxImageWidth || h > kMaxImageHeight)
      Fail(path_, "the image is " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels, more than this tool accepts");
    width_ = w;
    height_ = h;
    kind_ = colour == Colour::Cmyk  ? PixelKind::InkCodes
            : colour == Colour::Lab ? PixelKind::Lab
                                    : PixelKind::Rgb;
    std::uint16_t unit = RESUNIT_INCH;
    float rx = 0, ry = 0;
    TIFFGetFieldDefaulted(tif_.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tif_.get(), TIFFTAG_XRESOLUTION, &rx) &&
        TIFFGetField(tif_.get(), TIFFTAG_YRESOLUTION, &ry)) {
      // Resolutions per centimetre are converted, so 118.11 becomes about 300 dpi. Without a real
      // unit the numbers are only an aspect ratio, and the scale of 0 discards them.
      const double scale = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
      xdpi_ = rx * scale;
      ydpi_ = ry * scale;
    }
    const tmsize_t line = TIFFScanlineSize(tif_.get());
    // ReadRow indexes the line without further checks, so it must hold every sample: 1000 pixels
    // of four 16-bit samples need 8000 bytes.
    if (line < static_cast<tmsize_t>(w) * spp * (bits / 8)) Fail(path_, "damaged TIFF header");
    row_.resize(static_cast<std::size_t>(line));
  }

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    // next_ moves on with each call, so a row cannot be read twice. Each span must have room for
    // the full image width.
    if (TIFFReadScanline(tif_.get(), row_.data(), next_++, 0) < 0) Fail(path_, "damaged TIFF data");
    for (std::uint32_t x = 0; x < width_; ++x) {
      // Steps by all samples of a pixel, so extra ones such as alpha are passed over.
      const std::size_t at = static_cast<std::size_t>(x) * spp_;
      auto sample = [&](int i) -> std::uint8_t {
        if (bits_ == 8) return row_[at + i];
        std::uint16_t v;
        std::memcpy(&v, &row_[(at + i) * 2], 2);  // libtiff hands samples in host order
        return Reduce(v);
      };
      switch (colour_) {
        case Colour::Cmyk: {
          const InkCodePixel px = CmykToInkCode(sample(0), sample(1), sample(2), sample(3));
          p0[x] = px.a0;
          p1[x] = px.a1;
          p2[x] = px.a2;
          p3[x] = px.code;
          break;
        }
        case Colour::Lab: {
          // TIFF's 16-bit CIELab: L 0..65535, a* and b* signed in 1/256.
          std::int16_t a, b;
          // a* and b* are signed and so cannot go through sample(), which reads unsigned values.
          // Reading two bytes is right here because OpenWideTiff lets L*a*b* through only with 16
          // bits.
          std::memcpy(&a, &row_[(at + 1) * 2], 2);
          std::memcpy(&b, &row_[(at + 2) * 2], 2);
          p0[x] = sample(0);
          // Shifted by 128 to fit an unsigned plane: 0 is stored as 128 and -3 as 125.
          p1[x] = static_cast<std::uint8_t>(ReduceSigned(a) + 128);
          p2[x] = static_cast<std::uint8_t>(ReduceSigned(b) + 128);
          p3[x] = 0;
          break;
        }
        case Colour::Rgb:
          // The planes run blue, green, red, the reverse of the order in the file.
          p2[x] = sample(0);
          p1[x] = sample(1);
          p0[x] = sample(2);
          p3[x] = 0;
          break;
        case Colour::Grey:
          p0[x] = p1[x] = p2[x] = sample(0);
          p3[x] = 0;
          break;
      }
    }
  }

 private:
  std::string path_;
  Tiff tif_;
  Colour colour_;
  int bits_, spp_;
  std::vector<std::uint8_t> row_;
  std::uint32_t next_ = 0;
};

}  // namespace

// A null result means the image is not for this reader and another may try it; an exception means
// it is refused for good. The tests that return null come first, so a tiled 8-bit RGB file is
// passed on instead of being rejected here.
std::unique_ptr<ImageSource> OpenWideTiff(const std::string &path) {
  // These handlers belong to the whole process, so libtiff stays silent from here on for other
  // users of it too. Failures are reported through Fail instead.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  Tiff tif(TIFFOpen(path.c_str(), "r"));
  if (!tif) Fail(path, "not a readable TIFF file");
  std::uint16_t bits = 8, spp = 1, photo = 0, planar = PLANARCONFIG_CONTIG, inkset = INKSET_CMYK;
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
  if (!TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photo)) return nullptr;
  const bool cmyk = photo == PHOTOMETRIC_SEPARATED;
  if (!cmyk && bits == 8) return nullptr;  // the 8-bit reader's
  if (bits != 8 && bits != 16) return nullptr;
  if (planar != PLANARCONFIG_CONTIG)
    Fail(path, "only interleaved TIFF images are supported (this one has its planes apart)");
  if (TIFFIsTiled(tif.get()))
    Fail(path, "tiled TIFF images cannot be read row by row; save it in strips");
  Colour colour;
  if (cmyk) {
    // Files without this tag count as CMYK, the default the TIFF format gives it.
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_INKSET, &inkset);
    if (inkset != INKSET_CMYK || spp < 4)
      Fail(path, "only CMYK separated TIFF images are supported (not other ink sets)");
    colour = Colour::Cmyk;
  } else if (photo == PHOTOMETRIC_RGB && spp >= 3) {
    colour = Colour::Rgb;
  } else if (photo == PHOTOMETRIC_MINISBLACK && spp >= 1) {
    colour = Colour::Grey;
  } else if (photo == PHOTOMETRIC_CIELAB && spp >= 3) {
    colour = Colour::Lab;
  } else {
    // Also reached by grey images that store white as zero, and by RGB or L*a*b* images with fewer
    // than three samples.
    Fail(path, "only RGB, grey, CIE L*a*b* and CMYK TIFF images are supported");
  }
  return std::make_unique<WideTiffSource>(path, std::move(tif), colour, bits, spp);
}

}  // namespace kvhost
