/*
 * Recognises an image by its first bytes and turns it into rows of four byte planes. OpenImage
 * picks the reader: PNG, 8-bit TIFF and PPM are decoded here, while JPEG and the TIFF files that
 * OpenWideTiff accepts go to other readers. A constructor checks the header, sets size, resolution
 * and pixel kind, and sizes a buffer for one row; ReadRow then refills that buffer and spreads it
 * over the caller's planes. Rows come strictly in file order, so a caller asks for at most
 * height() of them. Errors found here are thrown through Fail with the path in the message.
 */
#include "tools/kvhost/image_source.h"

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tools/kvhost/more_image_sources.h"
#include "tools/kvhost/rgb_split.h"

namespace kvhost {
namespace {

struct FileCloser {
  void operator()(std::FILE *f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Since it does not return, callers need no return statement after it, as at the end of OpenImage.
[[noreturn]] void Fail(const std::string &path, const std::string &why) {
  throw std::runtime_error("cannot read image \"" + path + "\": " + why);
}

// Takes 64-bit sizes so that a reader can check them before narrowing. The limits themselves are
// still accepted.
void CheckSize(const std::string &path, std::uint64_t w, std::uint64_t h) {
  if (w == 0 || h == 0) Fail(path, "the image is empty");
  if (w > kMaxImageWidth || h > kMaxImageHeight)
    Fail(path, "the image is " + std::to_string(w) + " x " + std::to_string(h) +
                   " pixels, more than this tool accepts");
}

// Composites a pixel with alpha onto white paper.
inline std::uint8_t OnWhite(unsigned v, unsigned a) {
  // Adding 127 rounds the division to the nearest value. For v = 100 and a = 128: (12800 + 32385 +
  // 127) / 255 = 177. With a = 0 the result is 255, plain paper.
  return static_cast<std::uint8_t>((v * a + 255 * (255 - a) + 127) / 255);
}

// ---- PNG ---------------------------------------------------------------
class PngSource final : public ImageSource {
 public:
  PngSource(const std::string &path, File f) : path_(path), file_(std::move(f)) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngSource::OnError,
                                  &PngSource::OnWarning);
    if (!png_) Fail(path_, "out of memory");
    info_ = png_create_info_struct(png_);
    if (!info_) {
      // The destructor does not run for an object whose constructor throws, so the libpng
      // structure is released by hand here; file_ closes itself as a finished member.
      png_destroy_read_struct(&png_, nullptr, nullptr);
      Fail(path_, "out of memory");
    }
    // Errors in the libpng calls below jump back to this point. A jump skips destructors, so keep
    // local objects that own something out of the code that follows.
    if (setjmp(png_jmpbuf(png_))) {
      png_destroy_read_struct(&png_, &info_, nullptr);
      Fail(path_, error_);
    }
    png_init_io(png_, file_.get());
    // Set before the header is read, so that libpng itself refuses an oversized image in
    // png_read_info.
    png_set_user_limits(png_, kMaxImageWidth, kMaxImageHeight);
    png_read_info(png_, info_);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png_, info_, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // An interlaced file stores the picture in several passes, so no row is complete until the
    // last one, which would mean holding the whole image.
    if (interlace != PNG_INTERLACE_NONE) {
      png_destroy_read_struct(&png_, &info_, nullptr);
      Fail(path_, "interlaced PNG images cannot be read row by row; save it without interlacing");
    }
    // These settings bring each PNG colour type to four bytes per pixel: palettes and low-bit
    // greys are widened, transparency becomes alpha, 16 bits become 8 and grey becomes RGB. Where
    // there is no alpha, an opaque filler takes its place; without it pixels would be three bytes
    // and ReadRow's step of four would be wrong.
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png_, info_, PNG_INFO_tRNS))
      png_set_filler(png_, 255, PNG_FILLER_AFTER);
    // Must follow the settings above, as it makes them take effect for the rows to be read.
    png_read_update_info(png_, info_);
    png_uint_32 rx = 0, ry = 0;
    int unit = 0;
    // The file counts pixels per metre: 11811 * 0.0254 is about 300 dpi. Without a known unit the
    // resolution stays 0.
    if (png_get_pHYs(png_, info_, &rx, &ry, &unit) && unit == PNG_RESOLUTION_METER) {
      xdpi_ = rx * 0.0254;
      ydpi_ = ry * 0.0254;
    }
    CheckSize(path_, w, h);
    width_ = w;
    height_ = h;
    row_.resize(static_cast<std::size_t>(w) * 4);
  }
  ~PngSource() override { png_destroy_read_struct(&png_, &info_, nullptr); }

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    // The jump target has to be set again in each call, because the one from the constructor
    // belongs to a function that has returned.
    if (setjmp(png_jmpbuf(png_))) Fail(path_, error_);
    png_read_row(png_, row_.data(), nullptr);
    for (std::uint32_t x = 0; x < width_; ++x) {
      const std::uint8_t *px = &row_[static_cast<std::size_t>(x) * 4];
      // The buffer holds red, green, blue, alpha; the planes want blue first, hence the reversed
      // order.
      p2[x] = OnWhite(px[0], px[3]);
      p1[x] = OnWhite(px[1], px[3]);
      p0[x] = OnWhite(px[2], px[3]);
      p3[x] = 0;
    }
  }

 private:
  // libpng requires that an error handler does not return. The message is kept in error_, where
  // the code after setjmp finds it.
  static void OnError(png_structp png, png_const_charp msg) {
    auto *self = static_cast<PngSource *>(png_get_error_ptr(png));
    self->error_ = msg ? msg : "damaged PNG data";
    longjmp(png_jmpbuf(png), 1);
  }
  static void OnWarning(png_structp, png_const_charp) {}

  std::string path_;
  File file_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::string error_ = "damaged PNG data";
  std::vector<std::uint8_t> row_;
};

// ---- TIFF --------------------------------------------------------------
struct TiffCloser {
  void operator()(TIFF *t) const {
    if (t) TIFFClose(t);
  }
};

class TiffSource final : public ImageSource {
 public:
  explicit TiffSource(const std::string &path) : path_(path) {
    // These handlers are global to libtiff, so its own messages are silenced for the whole
    // process; errors are reported by the checks here.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    // "m": read, not map, so the pages of a long image do not pile up in the
    // process's memory as its rows go by.
    tif_.reset(TIFFOpen(path.c_str(), "rm"));
    if (!tif_) Fail(path_, "not a readable TIFF file");
    std::uint32_t w = 0, h = 0;
    std::uint16_t bits = 8, spp = 1, photo = 0, planar = PLANARCONFIG_CONTIG, unit = RESUNIT_INCH;
    TIFFGetField(tif_.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif_.get(), TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif_.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif_.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif_.get(), TIFFTAG_PLANARCONFIG, &planar);
    if (!TIFFGetField(tif_.get(), TIFFTAG_PHOTOMETRIC, &photo)) Fail(path_, "no photometric tag");
    CheckSize(path_, w, h);
    width_ = w;
    height_ = h;
    if (bits != 8 || planar != PLANARCONFIG_CONTIG)
      Fail(path_, "only 8-bit interleaved TIFF images are supported");
    if (TIFFIsTiled(tif_.get()))
      Fail(path_, "tiled TIFF images cannot be read row by row; save it in strips");
    // More samples than the colours need are allowed, so RGB with alpha passes with spp = 4.
    if (photo == PHOTOMETRIC_RGB && spp >= 3) {
      kind_ = PixelKind::Rgb;
    } else if (photo == PHOTOMETRIC_MINISBLACK && spp >= 1) {
      kind_ = PixelKind::Rgb;
      grey_ = true;
    } else if (photo == PHOTOMETRIC_CIELAB && spp >= 3) {
      kind_ = PixelKind::Lab;
    } else {
      Fail(path_, "only RGB, grey and CIE L*a*b* TIFF images are supported");
    }
    spp_ = spp;
    // An alpha channel right after the colour samples: transparent parts
    // are bare media, as they are for PNG images.
    std::uint16_t extraCount = 0;
    std::uint16_t *extra = nullptr;
    // Also the index of the first extra sample. Only that one is considered as alpha; later extras
    // are ignored.
    const std::uint16_t colours = grey_ ? 1 : 3;
    if (kind_ == PixelKind::Rgb && spp > colours &&
        TIFFGetField(tif_.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0 &&
        extra != nullptr) {
      if (extra[0] == EXTRASAMPLE_UNASSALPHA) alpha_ = Alpha::Straight;
      if (extra[0] == EXTRASAMPLE_ASSOCALPHA) alpha_ = Alpha::Premultiplied;
    }
    float rx = 0, ry = 0;
    TIFFGetFieldDefaulted(tif_.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tif_.get(), TIFFTAG_XRESOLUTION, &rx) &&
        TIFFGetField(tif_.get(), TIFFTAG_YRESOLUTION, &ry)) {
      // A file without an absolute unit gets scale 0, and so reports its resolution as unknown.
      // 118.11 dots per centimetre become 300 dpi.
      const double scale = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
      xdpi_ = rx * scale;
      ydpi_ = ry * scale;
    }
    const tmsize_t line = TIFFScanlineSize(tif_.get());
    // ReadRow steps through the buffer by spp bytes per pixel, so a shorter line would make it
    // read past the end: 100 pixels of 4 samples need 400 bytes.
    if (line < static_cast<tmsize_t>(w) * spp) Fail(path_, "damaged TIFF header");
    row_.resize(static_cast<std::size_t>(line));
  }

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    // next_ moves on with each call, which keeps the reading sequential.
    if (TIFFReadScanline(tif_.get(), row_.data(), next_++, 0) < 0) Fail(path_, "damaged TIFF data");
    if (kind_ == PixelKind::Rgb && !grey_ && alpha_ == Alpha::None) {
      // The usual image, without a decision per pixel.
      SplitRgb(row_.data(), spp_, width_, p0.data(), p1.data(), p2.data());
      std::fill_n(p3.begin(), width_, std::uint8_t{0});
      return;
    }
    for (std::uint32_t x = 0; x < width_; ++x) {
      const std::uint8_t *px = &row_[static_cast<std::size_t>(x) * spp_];
      p3[x] = 0;
      if (kind_ == PixelKind::Rgb) {
        const int n = grey_ ? 1 : 3;
        std::uint8_t v[3];
        const std::uint8_t alpha = alpha_ == Alpha::None ? 255 : px[n];
        for (int c = 0; c < n; ++c) v[c] = Composite(px[c], alpha);
        if (grey_) v[1] = v[2] = v[0];
        p0[x] = v[2];
        p1[x] = v[1];
        p2[x] = v[0];
      } else {
        // TIFF's CIELab: L scaled 0..255, a and b signed bytes.
        p0[x] = px[0];
        // Shifts the signed range -128..127 to 0..255: the byte 0xF6 is -10 and becomes 118, and
        // neutral 0 becomes 128.
        p1[x] = static_cast<std::uint8_t>(static_cast<std::int8_t>(px[1]) + 128);
        p2[x] = static_cast<std::uint8_t>(static_cast<std::int8_t>(px[2]) + 128);
      }
    }
  }

 private:
  enum class Alpha { None, Straight, Premultiplied };

  // `alpha` is the sample after the colours (255 when there is none).
  std::uint8_t Composite(std::uint8_t v, std::uint8_t alpha) const {
    switch (alpha_) {
      case Alpha::Straight:
        return OnWhite(v, alpha);
      case Alpha::Premultiplied:
        // The colour is already multiplied by alpha, so only the paper's share is added: v = 64
        // with alpha 128 gives 191. The limit catches samples larger than their alpha.
        return static_cast<std::uint8_t>(std::min(255, v + 255 - alpha));
      case Alpha::None:
        break;
    }
    return v;
  }

  std::string path_;
  std::unique_ptr<TIFF, TiffCloser> tif_;
  Alpha alpha_ = Alpha::None;
  std::vector<std::uint8_t> row_;
  std::uint32_t next_ = 0;
  std::uint16_t spp_ = 3;
  bool grey_ = false;
};

// ---- PPM (binary P6, maxval up to 65535) -------------------------------
class PpmSource final : public ImageSource {
 public:
  PpmSource(const std::string &path, File f) : path_(path), file_(std::move(f)) {
    char magic[3] = {};
    // The third byte stays zero and ends the string for strcmp.
    if (std::fread(magic, 1, 2, file_.get()) != 2 || std::strcmp(magic, "P6") != 0)
      Fail(path_, "not a binary PPM (P6) file");
    // The order of these declarations is the order of the fields in the file, as each call reads
    // on from the last.
    std::uint64_t w = Number(), h = Number(), maxval = Number();
    if (maxval == 0 || maxval > 65535) Fail(path_, "bad PPM maximum value");
    CheckSize(path_, w, h);
    width_ = static_cast<std::uint32_t>(w);
    height_ = static_cast<std::uint32_t>(h);
    bytes_ = maxval > 255 ? 2 : 1;
    // Every sample is scaled to 0..255 by one rounded division; a table of
    // the maxval + 1 results does it once per value instead of per sample.
    // Samples above maxval (a damaged file) scale as the formula does.
    scaled_.resize(std::size_t{1} << (8 * bytes_));
    // The table has 256 or 65536 entries, one for each value the sample bytes can hold, so the
    // lookup in ReadRow stays in range. With maxval 100, raw 50 gives (12750 + 50) / 100 = 128.
    for (std::size_t raw = 0; raw < scaled_.size(); ++raw)
      scaled_[raw] = static_cast<std::uint8_t>((raw * 255 + maxval / 2) / maxval);
    row_.resize(static_cast<std::size_t>(w) * 3 * bytes_);
  }

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    if (std::fread(row_.data(), 1, row_.size(), file_.get()) != row_.size())
      Fail(path_, "the PPM data ends early");
    const std::uint8_t *scaled = scaled_.data();
    const std::uint8_t *in = row_.data();
    for (std::uint32_t x = 0; x < width_; ++x) {
      std::uint8_t v[3];
      for (int c = 0; c < 3; ++c) {
        const std::size_t at =
            (static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)) * bytes_;
        // Two-byte samples have the high byte first: 0x01 0x2C is 300.
        const unsigned raw = bytes_ == 2 ? (in[at] << 8 | in[at + 1]) : in[at];
        v[c] = scaled[raw];
      }
      p2[x] = v[0];
      p1[x] = v[1];
      p0[x] = v[2];
      p3[x] = 0;
    }
  }

 private:
  // Skips white space and comments that run from # to the end of the line, then reads digits and
  // consumes the one character after them.
  std::uint64_t Number() {
    int c = std::fgetc(file_.get());
    while (c == '#' || (c != EOF && std::isspace(c))) {
      if (c == '#')
        while (c != '\n' && c != EOF) c = std::fgetc(file_.get());
      c = std::fgetc(file_.get());
    }
    if (c == EOF || !std::isdigit(c)) Fail(path_, "damaged PPM header");
    std::uint64_t n = 0;
    while (c != EOF && std::isdigit(c)) {
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
      // Tested after each digit, so a long run of digits is refused well before n could overflow.
      if (n > 100000000) Fail(path_, "damaged PPM header");
      c = std::fgetc(file_.get());
    }
    return n;  // the single whitespace after maxval has been consumed
  }

  std::string path_;
  File file_;
  std::vector<std::uint8_t> row_;
  std::size_t bytes_ = 1;
  std::vector<std::uint8_t> scaled_;  // by raw sample value
};

}  // namespace

std::unique_ptr<ImageSource> OpenImage(const std::string &path) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) Fail(path, std::strerror(errno));
  unsigned char sig[8] = {};
  // A short file gives fewer bytes, so each test below checks the count before it looks at the
  // signature.
  const std::size_t got = std::fread(sig, 1, sizeof sig, f.get());
  // The PNG and PPM readers take over this same handle and expect to start at the first byte.
  std::rewind(f.get());
  if (got == 8 && png_sig_cmp(sig, 0, 8) == 0)
    return std::make_unique<PngSource>(path, std::move(f));
  // Classic TIFF (42) and BigTIFF (43), either byte order.
  if (got >= 4 &&
      ((sig[0] == 'I' && sig[1] == 'I' && (sig[2] == 42 || sig[2] == 43) && sig[3] == 0) ||
       (sig[0] == 'M' && sig[1] == 'M' && sig[2] == 0 && (sig[3] == 42 || sig[3] == 43)))) {
    // The TIFF readers open the file again by path, so this handle is closed first. A null result
    // from OpenWideTiff leaves the file to TiffSource.
    f.reset();
    if (auto wide = OpenWideTiff(path)) return wide;
    return std::make_unique<TiffSource>(path);
  }
  if (got >= 3 && sig[0] == 0xFF && sig[1] == 0xD8 && sig[2] == 0xFF) {
    f.reset();
    return OpenJpeg(path);
  }
  if (got >= 2 && sig[0] == 'P' && sig[1] == '6')
    return std::make_unique<PpmSource>(path, std::move(f));
  Fail(path, "not a PNG, TIFF, JPEG or binary PPM image, nor a PDF or SVG page");
}

}  // namespace kvhost
