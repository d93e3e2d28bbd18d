// kvhost rip-bmp IMAGE --dpi X,Y [--type T] [--gma] [--out FILE.prn | --queue N|NAME]
//                      [--job NAME]
//
// Hands a whole picture to the driver's Plugin_Rip_BMP, as the soft-proof
// window's print request does: a PNG, TIFF or PPM becomes a 32-bit bitmap
// (blue, green, red, 0), a saved patch file (.INK, a 32-bit Windows bitmap)
// is handed over as its ink-code pixels. --type: 1 RGB (default), 2 L*a*b*,
// 5 ink codes (the default for .INK files). Without --gma the picture prints
// without gamut mapping.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/raster/sheets/ink_bmp.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/image_source.h"
#include "tools/kvhost/queue_arg.h"
#include "tools/kvhost/sheet_host.h"

namespace kvhost {
namespace {

// Turns one picture file into a 32-bit bitmap in memory and passes it to the driver in a single
// call. Run parses the arguments, fills the pixel buffer by one of two readers, points the driver
// at a file or a queue, and only then starts the job, so the output choice is in place when
// printing begins. The exit code is 2 for a bad command line, 1 when reading, output set-up or the
// job fails, and 0 on success.
constexpr const char *kUsage =
    "rip-bmp IMAGE --dpi X,Y [--type T] [--gma] [--out FILE.prn | --queue N|NAME] [--job NAME]";

// Builds a length-prefixed string in a fixed 256-byte buffer: byte 0 holds the count and the text
// follows without a terminator. "a.png" gives 5, then the five characters, then zeros. Text beyond
// 255 bytes is cut, since the count has to fit in one byte.
std::vector<std::uint8_t> Short(const std::string &text) {
  std::vector<std::uint8_t> s(256, 0);
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  s[0] = static_cast<std::uint8_t>(n);
  std::memcpy(s.data() + 1, text.data(), n);
  return s;
}

// Judges by the extension alone, in any letter case, so "chart.ink" and "chart.BMP" both take the
// ink-code route and the file's content plays no part.
bool IsInkFile(const std::string &path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char &c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".INK" || ext == ".BMP";
}

int Usage(const std::string &why) {
  std::fprintf(stderr, "kvhost rip-bmp: %s\nusage: kvhost %s\n", why.c_str(), kUsage);
  return 2;
}

int Run(Context &ctx, const Args &args) {
  std::string image, out, queue, job;
  std::int32_t resolution[2] = {0, 0};
  // -1 stands for "not given"; each reader below replaces a negative type with the default that
  // fits its pixels.
  std::int32_t type = -1;
  bool gma = false, haveDpi = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // An option that ends the command line without its value matches no option branch and ends up
    // as an unexpected argument.
    const bool hasValue = i + 1 < args.size();
    if (a == "--dpi" && hasValue) {
      const std::string v = args[++i];
      const auto comma = v.find(',');
      auto x = kv::ini::ParseInteger(v.substr(0, comma));
      // Without a comma the one number serves both axes: "720" gives 720 x 720, while "720,1440"
      // gives 720 across and 1440 down.
      auto y = comma == std::string::npos ? x : kv::ini::ParseInteger(v.substr(comma + 1));
      if (!x || !y) return Usage("--dpi takes X,Y");
      resolution[0] = *x;
      resolution[1] = *y;
      haveDpi = true;
    } else if (a == "--type" && hasValue) {
      auto t = kv::ini::ParseInteger(args[++i]);
      if (!t) return Usage("--type takes a number");
      type = *t;
    } else if (a == "--gma") {
      gma = true;
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (a == "--queue" && hasValue) {
      queue = args[++i];
    } else if (a == "--job" && hasValue) {
      job = args[++i];
    } else if (image.empty() && !a.empty() && a[0] != '-') {
      image = a;
    } else {
      return Usage("unexpected argument \"" + a + "\"");
    }
  }
  if (image.empty()) return Usage("rip-bmp needs an image");
  if (!haveDpi) return Usage("rip-bmp needs --dpi X,Y");
  if (!out.empty() && !queue.empty()) return Usage("give --out or --queue, not both");

  // The picture as a host holds it: 32 bits a pixel, rows top to bottom.
  std::vector<std::uint8_t> pixels;
  KvBitmap bitmap{};
  if (IsInkFile(image)) {
    auto read = kv::raster::ReadInkBmp(image);
    if (auto *why = std::get_if<std::string>(&read)) {
      std::fprintf(stderr, "kvhost rip-bmp: %s\n", why->c_str());
      return 1;
    }
    const auto &ink = std::get<kv::raster::InkBitmap>(read);
    // Copies width x height x 4 bytes in one run starting at row 0, which relies on the rows lying
    // one after another without padding.
    pixels.assign(ink.Row(0), ink.Row(0) + std::size_t(ink.width()) * ink.height() * 4);
    bitmap.width = ink.width();
    bitmap.height = ink.height();
    if (type < 0) type = 5;
  } else {
    std::unique_ptr<ImageSource> src;
    try {
      src = OpenImage(image);
    } catch (const std::exception &e) {
      std::fprintf(stderr, "kvhost rip-bmp: %s\n", e.what());
      return 1;
    }
    const std::size_t w = src->width(), h = src->height();
    // Checked before the buffer is sized and before the dimensions are narrowed to 32 bits further
    // down.
    if (w * h > static_cast<std::size_t>(kv::raster::kMaxSheetPixels)) {
      std::fprintf(stderr, "kvhost rip-bmp: \"%s\" is too large to hand over whole\n",
                   image.c_str());
      return 1;
    }
    pixels.resize(w * h * 4);
    std::vector<std::uint8_t> p0(w), p1(w), p2(w), p3(w);
    for (std::size_t y = 0; y < h; ++y) {
      // The reader delivers four separate planes for one row; the inner loop interleaves them, so
      // pixel x of row y starts at byte (y * w + x) * 4.
      src->ReadRow(p0, p1, p2, p3);
      for (std::size_t x = 0; x < w; ++x) {
        std::uint8_t *px = pixels.data() + (y * w + x) * 4;
        px[0] = p0[x];
        px[1] = p1[x];
        px[2] = p2[x];
        px[3] = p3[x];
      }
    }
    bitmap.width = static_cast<std::int32_t>(w);
    bitmap.height = static_cast<std::int32_t>(h);
    if (type < 0) type = src->kind() == PixelKind::Lab ? 2 : 1;
  }
  bitmap.bitsPerPixel = 32;
  bitmap.stride = bitmap.width * 4;
  // The bitmap only borrows the buffer, so pixels must stay alive and keep its size until
  // Plugin_Rip_BMP has returned.
  bitmap.pixels = pixels.data();

  const Exports &fn = ctx.driver->fn();
  if (!out.empty() && !UseOutputFile(fn, DriverPath(out))) return 1;
  if (!queue.empty()) {
    auto index = ResolveQueueArgument(queue);
    if (!index || !UseQueue(fn, *index)) return 1;
  }
  const std::string name = job.empty() ? std::filesystem::path(image).filename().string() : job;
  const auto jobName = Short(name), docName = Short(name);
  // A non-zero result means failure. The job name and the document name carry the same text: --job
  // if given, else the image's file name without its folder.
  if (fn.Plugin_Rip_BMP(&bitmap, type, resolution, gma, jobName.data(), docName.data())) {
    std::fprintf(stderr, "kvhost rip-bmp: the driver reports that the job failed\n");
    return 1;
  }
  std::printf("Printed %s (%d x %d pixels at %d x %d ppi, image type %d)%s%s\n", image.c_str(),
              bitmap.width, bitmap.height, resolution[0], resolution[1], type,
              out.empty() ? "" : " to ", out.c_str());
  return 0;
}

// Run uses ctx.driver without loading it, so a driver has to be in place before the command is
// called.
const Register reg{{"rip-bmp", kUsage, true, Run}};

}  // namespace
}  // namespace kvhost
