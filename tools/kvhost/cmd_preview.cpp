// kvhost preview IMAGE [--profile P] [--intent N] --out PROOF.png
// kvhost gamut [--profile P] --out GAMUT.png [--size N]
//
// The soft proof as a host gets it: the picture goes to the driver with
// Set_Plugin_Preview and comes back mapped with Get_GMA_Data kind 2, written
// beside the original (fitted to the same size) so the two can be compared.
// `gamut` writes the gamut top view of Get_GMA_Data kind 1: the display's
// gamut pale, the printer's in full colour.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/preview/fit_resample.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/image_source.h"
#include "tools/kvhost/png_writer.h"
#include "tools/kvhost/sheet_host.h"

namespace kvhost {
namespace {

// Two commands that have the driver draw a picture and write it as a PNG: a soft proof beside its
// original, and a view of the gamuts. Both parse their options, load the profile into the driver
// through the shared helper, fetch a bitmap the caller must free, and convert it from the driver's
// blue-first pixels to RGB. The profile has to be loaded before the bitmap is asked for, and for
// the proof the host's picture must be handed over first as well. Bad arguments end with code 2,
// other failures with 1.
constexpr const char *kPreviewUsage =
    "preview IMAGE [--profile P] [--intent N] --out PROOF.png   soft proof beside the original";
constexpr const char *kGamutUsage =
    "gamut [--profile P] [--size N] --out GAMUT.png   display and printer gamut from above";

// Bitmaps from Get_GMA_Data are released with std::free, so the default deleter of unique_ptr
// would be wrong for them.
struct FreeBitmap {
  void operator()(KvBitmap *b) const { std::free(b); }
};
using DriverBitmap = std::unique_ptr<KvBitmap, FreeBitmap>;

// Sends text as a length byte and up to 255 characters. It prints its own message on failure, so
// callers only have to return an exit code.
bool SetText(const Exports &fn, int code, const std::string &text) {
  if (text.size() > 255) {
    std::fprintf(stderr, "kvhost: \"%s\" is longer than 255 characters\n", text.c_str());
    return false;
  }
  std::uint8_t value[256] = {};
  value[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(value + 1, text.data(), text.size());
  if (!fn.Set_Plugin_Datatype(code, value)) {
    std::fprintf(stderr, "kvhost: the driver did not accept \"%s\" for code %d\n", text.c_str(),
                 code);
    return false;
  }
  return true;
}

// The settings' profile (or the one given) in the engine, and the mapping
// set of the intent asked for.
bool LoadProfile(const Exports &fn, const std::string &profile, const std::string &intent) {
  // An empty profile leaves the driver's current one in place. A given one must be set before the
  // load below, which takes no argument of its own.
  if (!profile.empty() && !SetText(fn, 10, DriverPath(profile))) return false;
  fn.Plugin_Load_Profile();
  // Set after the load, so that the intent asked for is the last thing applied; empty text skips
  // it.
  if (!intent.empty() && !SetText(fn, 21, intent)) return false;
  return true;
}

// Copies into rows with no padding. The source is stepped by its stride, which may be larger than
// the width times the pixel size.
RgbImage ToRgb(const KvBitmap &b) {
  RgbImage img{b.width, b.height, std::vector<std::uint8_t>(std::size_t(b.width) * b.height * 3)};
  // 3 for a 24-bit and 4 for a 32-bit bitmap; a fourth byte is skipped by the copy below.
  const int bytes = b.bitsPerPixel / 8;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const std::uint8_t *p = b.pixels + std::size_t(y) * b.stride + std::size_t(x) * bytes;
      std::uint8_t *q = img.pixels.data() + (std::size_t(y) * b.width + x) * 3;
      // The driver stores blue first and the PNG image red first, so the outer two bytes change
      // places.
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  return img;
}

int Fail(const char *cmd, const std::string &why) {
  std::fprintf(stderr, "kvhost %s: %s\n", cmd, why.c_str());
  return 1;
}

int Preview(Context &ctx, const Args &args) {
  std::string image, profile, intent, out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--profile" && hasValue) {
      profile = args[++i];
    } else if (a == "--intent" && hasValue) {
      intent = args[++i];
      // Checked as a number here but kept as text, since that is how SetText passes it on.
      if (!kv::ini::ParseInteger(intent)) {
        std::fprintf(stderr, "kvhost preview: --intent takes a number\nusage: kvhost %s\n",
                     kPreviewUsage);
        return 2;
      }
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (image.empty() && !a.empty() && a[0] != '-') {
      image = a;
    } else {
      std::fprintf(stderr, "kvhost preview: unexpected argument \"%s\"\nusage: kvhost %s\n",
                   a.c_str(), kPreviewUsage);
      return 2;
    }
  }
  if (image.empty() || out.empty()) {
    std::fprintf(stderr, "usage: kvhost %s\n", kPreviewUsage);
    return 2;
  }
  std::unique_ptr<ImageSource> src;
  try {
    src = OpenImage(image);
  } catch (const std::exception &e) {
    return Fail("preview", e.what());
  }
  if (src->kind() != PixelKind::Rgb) return Fail("preview", "the soft proof takes RGB pictures");
  const std::size_t w = src->width(), h = src->height();
  // At 4 bytes a pixel, this limit keeps the buffer below to 160 MB.
  if (w * h > 40'000'000u) return Fail("preview", "\"" + image + "\" is too large for a preview");
  // The host's picture: 32 bits a pixel, blue, green, red, 0.
  std::vector<std::uint8_t> pixels(w * h * 4);
  std::vector<std::uint8_t> p0(w), p1(w), p2(w), p3(w);
  for (std::size_t y = 0; y < h; ++y) {
    // ReadRow hands out the next row at each call, so the rows must be taken in order. For an RGB
    // picture the first three planes are blue, green and red.
    src->ReadRow(p0, p1, p2, p3);
    for (std::size_t x = 0; x < w; ++x) {
      std::uint8_t *px = pixels.data() + (y * w + x) * 4;
      px[0] = p0[x];
      px[1] = p1[x];
      px[2] = p2[x];
      px[3] = 0;
    }
  }
  // Holds only a pointer into pixels, so that vector must stay alive and unresized while the
  // driver uses the picture.
  const KvBitmap host{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), 32,
                      static_cast<std::int32_t>(w * 4), pixels.data()};

  const Exports &fn = ctx.driver->fn();
  if (!LoadProfile(fn, profile, intent)) return 1;
  fn.Set_Plugin_Preview(const_cast<KvBitmap *>(&host));
  DriverBitmap proof(fn.Get_GMA_Data(2, 0, 0, 0));
  if (!proof) return Fail("preview", "the driver made no preview of \"" + image + "\"");

  // The original reduced as the driver reduces it, for the left half.
  kv::gamut::Bitmap24 original(host.width, host.height);
  // Drops the fourth byte of each pixel: pixel 2 moves from offset 8 to offset 6.
  for (std::size_t i = 0; i < w * h; ++i) std::memcpy(&original.Bgr[i * 3], &pixels[i * 4], 3);
  const kv::gamut::Bitmap24 fitted =
      original.Width == proof->width && original.Height == proof->height
          ? original
          : kv::gamut::AreaAverageResample(original, proof->width, proof->height);
  constexpr int kGap = 8;
  // Two pictures side by side with a gap around and between them: a proof of 300 x 200 gives 2*300
  // + 3*8 = 624 by 200 + 2*8 = 216.
  RgbImage both{2 * proof->width + 3 * kGap, proof->height + 2 * kGap, {}};
  // Filled with white first, since the loops below write only the two pictures and leave the gaps
  // as they are.
  both.pixels.assign(std::size_t(both.width) * both.height * 3, 255);
  const RgbImage mapped = ToRgb(*proof);
  for (int y = 0; y < proof->height; ++y)
    for (int x = 0; x < proof->width; ++x) {
      const kv::gamut::Rgb8 c = fitted.Get(x, y);
      // The left picture starts one gap in from the left and the top.
      std::uint8_t *l = &both.pixels[(std::size_t(y + kGap) * both.width + x + kGap) * 3];
      l[0] = static_cast<std::uint8_t>(c.r);
      l[1] = static_cast<std::uint8_t>(c.g);
      l[2] = static_cast<std::uint8_t>(c.b);
      // The right picture starts after two gaps and one picture width: column 316 for a proof 300
      // wide, which leaves 8 columns at the right edge.
      std::uint8_t *r =
          &both.pixels[(std::size_t(y + kGap) * both.width + x + 2 * kGap + proof->width) * 3];
      std::memcpy(r, &mapped.pixels[(std::size_t(y) * proof->width + x) * 3], 3);
    }
  try {
    WritePng(out, both);
  } catch (const std::exception &e) {
    return Fail("preview", e.what());
  }
  std::printf("Wrote %s: %s (left) and its soft proof (right), %d x %d pixels each\n", out.c_str(),
              image.c_str(), proof->width, proof->height);
  return 0;
}

int Gamut(Context &ctx, const Args &args) {
  std::string profile, out;
  int size = 350;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--profile" && hasValue) {
      profile = args[++i];
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (a == "--size" && hasValue) {
      auto n = kv::ini::ParseInteger(args[++i]);
      if (!n || *n < 1) {
        std::fprintf(stderr, "kvhost gamut: --size takes a positive number\n");
        return 2;
      }
      size = *n;
    } else {
      std::fprintf(stderr, "kvhost gamut: unexpected argument \"%s\"\nusage: kvhost %s\n",
                   a.c_str(), kGamutUsage);
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: kvhost %s\n", kGamutUsage);
    return 2;
  }
  const Exports &fn = ctx.driver->fn();
  // No intent is passed, so the mapping set stays as the load left it.
  if (!LoadProfile(fn, profile, "")) return 1;
  // The one size is asked for as both width and height.
  DriverBitmap view(fn.Get_GMA_Data(1, 0, size, size));
  if (!view) return Fail("gamut", "the driver made no gamut picture");
  try {
    WritePng(out, ToRgb(*view));
  } catch (const std::exception &e) {
    return Fail("gamut", e.what());
  }
  // Reports the dimensions of the bitmap that came back rather than the size asked for.
  std::printf("Wrote %s (%d x %d pixels)\n", out.c_str(), view->width, view->height);
  return 0;
}

const Register previewReg{{"preview", kPreviewUsage, true, Preview}};
const Register gamutReg{{"gamut", kGamutUsage, true, Gamut}};

}  // namespace
}  // namespace kvhost
