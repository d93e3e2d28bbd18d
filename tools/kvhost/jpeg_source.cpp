// JPEG images through libjpeg, a scanline at a time. libjpeg reports errors
// with a longjmp back into the call that failed: every libjpeg call sits in
// a small function of its own whose frame holds nothing with a destructor.

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tools/kvhost/cmyk_inks.h"
#include "tools/kvhost/jpeg_headers.h"
#include "tools/kvhost/more_image_sources.h"

namespace kvhost {
namespace {

struct FileCloser {
  void operator()(std::FILE *f) const {
    if (f) std::fclose(f);
  }
};

struct ErrorManager {
  jpeg_error_mgr pub;  // first: libjpeg casts to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool warned;  // damaged data that libjpeg would paint over in grey
};

// Formats the text into the ErrorManager before jumping, since the constructor and ReadRow read it
// from there once the failing helper has returned false.
extern "C" void OnJpegError(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  // libjpeg requires error_exit not to return. The jump lands in the setjmp of the helper now
  // running; Start, StartOutput and ReadLine each arm it anew, because a jmp_buf is valid only
  // while the frame that filled it is live.
  std::longjmp(err->jump, 1);
}

extern "C" void OnJpegMessage(j_common_ptr cinfo, int level) {
  auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
  // Negative levels are warnings, the rest trace output. The first warning wins, so the message
  // names the original damage and not what follows from it.
  if (level >= 0 || err->warned) return;
  (*cinfo->err->format_message)(cinfo, err->message);
  err->warned = true;
}

// The constructor does all the set-up: open, read the header, check the size, start decompression.
// After that each ReadRow takes the next scanline, so rows come strictly top to bottom and cannot
// be read again.
class JpegSource final : public ImageSource {
 public:
  explicit JpegSource(const std::string &path) : path_(path) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) Fail(std::strerror(errno));
    // Must come before Start: jpeg_create_decompress keeps the err pointer it finds and reports
    // its own failures through it.
    info_.err = jpeg_std_error(&err_.pub);
    err_.pub.error_exit = OnJpegError;
    err_.pub.emit_message = OnJpegMessage;
    if (!Start()) Fail(err_.message);
    if (info_.output_width == 0 || info_.output_height == 0) Fail("the image is empty");
    // Checked before StartOutput, where libjpeg allocates its working buffers for a picture of
    // this size.
    if (info_.output_width > kMaxImageWidth || info_.output_height > kMaxImageHeight)
      Fail("the image is " + std::to_string(info_.output_width) + " x " +
           std::to_string(info_.output_height) + " pixels, more than this tool accepts");
    width_ = info_.output_width;
    height_ = info_.output_height;
    cmyk_ = info_.out_color_space == JCS_CMYK;
    kind_ = cmyk_ ? PixelKind::InkCodes : PixelKind::Rgb;
    // Unit 1 is dots per inch, unit 2 dots per centimetre: 118 per centimetre becomes 118 * 2.54 =
    // 299.72 dpi. With any other unit the numbers are only an aspect ratio, so the resolution is
    // left unset.
    if (info_.density_unit == 1 || info_.density_unit == 2) {
      const double scale = info_.density_unit == 2 ? 2.54 : 1.0;
      xdpi_ = info_.X_density * scale;
      ydpi_ = info_.Y_density * scale;
    }
    if (!StartOutput()) Fail(err_.message);
    // One interleaved scanline: 1000 pixels need 4000 bytes in CMYK, 3000 in RGB and 1000 in grey.
    row_.resize(static_cast<std::size_t>(width_) *
                static_cast<std::size_t>(info_.output_components));
  }

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    if (!ReadLine()) Fail(err_.message);
    const int n = info_.output_components;
    for (std::uint32_t x = 0; x < width_; ++x) {
      const std::uint8_t *px = &row_[static_cast<std::size_t>(x) * n];
      if (cmyk_) {
        // Adobe's CMYK JPEGs hold their samples inverted (255: no ink).
        const auto v = [&](int i) {
          return static_cast<std::uint8_t>(adobe_ ? 255 - px[i] : px[i]);
        };
        const InkCodePixel ink = CmykToInkCode(v(0), v(1), v(2), v(3));
        p0[x] = ink.a0;
        p1[x] = ink.a1;
        p2[x] = ink.a2;
        p3[x] = ink.code;
      } else if (n == 1) {
        p0[x] = p1[x] = p2[x] = px[0];
        p3[x] = 0;
      } else {
        // The planes run in reverse order of the samples: red 10, green 20, blue 30 gives p0 = 30,
        // p1 = 20, p2 = 10.
        p2[x] = px[0];
        p1[x] = px[1];
        p0[x] = px[2];
        p3[x] = 0;
      }
    }
  }

 private:
  [[noreturn]] void Fail(const std::string &why) const {
    throw std::runtime_error("cannot read image \"" + path_ + "\": " + why);
  }

  bool Start() {
    if (setjmp(err_.jump)) return false;
    jpeg_create_decompress(&info_);
    // Set only once the create call has returned, so the destructor never destroys a struct that
    // was not set up.
    d_.created = true;
    jpeg_stdio_src(&info_, file_.get());
    jpeg_read_header(&info_, TRUE);
    adobe_ = info_.saw_Adobe_marker != 0;
    // libjpeg converts YCCK to CMYK but has no conversion from CMYK to RGB, so both stay in four
    // channels and ReadRow turns them into ink codes.
    if (info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK)
      info_.out_color_space = JCS_CMYK;
    else if (info_.jpeg_color_space == JCS_GRAYSCALE)
      info_.out_color_space = JCS_GRAYSCALE;
    else
      info_.out_color_space = JCS_RGB;
    // Fills in the output size for the colour space just chosen without starting decompression, so
    // the constructor can check it first.
    jpeg_calc_output_dimensions(&info_);
    return true;
  }

  bool StartOutput() {
    if (setjmp(err_.jump)) return false;
    jpeg_start_decompress(&info_);
    return true;
  }

  bool ReadLine() {
    if (setjmp(err_.jump)) return false;
    JSAMPROW rows[1] = {row_.data()};
    if (jpeg_read_scanlines(&info_, rows, 1) != 1) {
      std::snprintf(err_.message, sizeof err_.message, "the JPEG data ends early");
      return false;
    }
    // For a truncated file libjpeg supplies an end marker, warns and still returns a scanline, so
    // the count alone would pass. The flag is not cleared: a warning from Start or StartOutput
    // fails the first row, and every later row fails too.
    return !err_.warned;
  }

  std::string path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  // Destroyed also when the constructor gives up half way.
  struct Decompressor {
    jpeg_decompress_struct info{};
    bool created = false;
    Decompressor() = default;
    ~Decompressor() {
      if (created) jpeg_destroy_decompress(&info);
    }
    // A copy would share libjpeg's allocations and destroy them twice.
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
  } d_;
  jpeg_decompress_struct &info_ = d_.info;
  ErrorManager err_{};
  bool cmyk_ = false, adobe_ = false;
  std::vector<std::uint8_t> row_;
};

}  // namespace

std::unique_ptr<ImageSource> OpenJpeg(const std::string &path) {
  return std::make_unique<JpegSource>(path);
}

}  // namespace kvhost
