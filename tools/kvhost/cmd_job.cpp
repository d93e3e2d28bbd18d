// kvhost job: runs a whole print job through the exports as a host does:
// every ribbon pass of a blank raster (rows stay white until colour
// separation exists) and the cut contours of a file, to a file or a queue.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/contours.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/queue_arg.h"
#include "tools/kvhost/stop_signals.h"

namespace kvhost {
namespace {

constexpr const char *kUsage =
    "job [--size WxH] [--source WxH] [--passes N] [--cuts FILE] [--name TEXT]\n"
    "           [--out FILE.prn | --queue N|NAME]";

struct JobOptions {
  std::int32_t width = 600, height = 300;  // output dots and rows
  std::optional<std::int32_t> sourceWidth, sourceHeight;
  std::optional<std::int32_t> passes;
  std::string cuts;
  std::string name = "kvhost job";
  std::optional<std::string> out;
  std::optional<std::string> queue;
};

bool ParseSize(const std::string &text, std::int32_t *w, std::int32_t *h) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto a = kv::ini::ParseInteger(text.substr(0, x));
  auto b = kv::ini::ParseInteger(text.substr(x + 1));
  if (!a || !b) return false;
  *w = *a;
  *h = *b;
  return true;
}

bool ParseArgs(const Args &args, JobOptions *o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (i + 1 >= args.size()) return false;
    const std::string &v = args[++i];
    if (a == "--size") {
      if (!ParseSize(v, &o->width, &o->height)) return false;
    } else if (a == "--source") {
      std::int32_t w = 0, h = 0;
      if (!ParseSize(v, &w, &h)) return false;
      o->sourceWidth = w;
      o->sourceHeight = h;
    } else if (a == "--passes") {
      auto n = kv::ini::ParseInteger(v);
      if (!n || *n < 0) return false;
      o->passes = *n;
    } else if (a == "--cuts") {
      o->cuts = v;
    } else if (a == "--name") {
      o->name = v;
    } else if (a == "--out") {
      o->out = v;
    } else if (a == "--queue") {
      o->queue = v;
    } else {
      return false;
    }
  }
  return !(o->out && o->queue);
}

std::vector<std::uint8_t> ShortString(const std::string &text) {
  std::vector<std::uint8_t> s(256, 0);
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  s[0] = static_cast<std::uint8_t>(n);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), s.begin() + 1);
  return s;
}

int Job(Context &ctx, const Args &args) {
  JobOptions o;
  if (!ParseArgs(args, &o)) {
    std::fprintf(stderr, "kvhost: usage: %s\n", kUsage);
    return 2;
  }
  std::vector<Contour> contours;
  if (!o.cuts.empty()) {
    std::ifstream in(o.cuts, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::vector<std::string> origins;
    if (!in || !ParseContours(text.str(), &contours, &error, {}, &origins)) {
      std::fprintf(stderr, "kvhost: %s: %s\n", o.cuts.c_str(),
                   in ? error.c_str() : "cannot be read");
      return 1;
    }
    // A blank job is not laid onto media, so only what the knife cannot be
    // sent to is refused (never clamped).
    if (auto why = CheckContoursSendable(contours, origins)) {
      std::fprintf(stderr, "kvhost: %s: %s\n", o.cuts.c_str(), why->c_str());
      return 1;
    }
  }
  const Exports &fn = ctx.driver->fn();
  if (o.out && !UseOutputFile(fn, *o.out)) return 1;
  if (o.queue) {
    std::optional<int> index = ResolveQueueArgument(*o.queue);
    if (!index) return 2;
    if (!UseQueue(fn, *index)) return 1;
  }

  TJobRecord record{};
  fn.Get_Plugin_Settings(&record);
  const std::int32_t sw = o.sourceWidth.value_or(o.width);
  const std::int32_t sh = o.sourceHeight.value_or(o.height);
  const std::int32_t passes = o.passes.value_or(record.RibbonPasses);
  auto name = ShortString(o.name);
  if (fn.Prepare_PrintJob(sw, sh, o.width, o.height, 1, name.data())) {
    std::fprintf(stderr, "kvhost: the driver could not prepare a %dx%d job from %dx%d pixels\n",
                 o.width, o.height, sw, sh);
    fn.Finalize_PrintJob();
    return 1;
  }
  int rc = 0;
  // A stopped job leaves the previous output file (or none) and its queue
  // job cancelled.
  StopSignals signals;
  if (fn.Plugin_OpenPrinter() != 0) {
    fn.Finalize_PrintJob();
    return 1;
  }
  if (fn.Plugin_StartDoc(name.data())) rc = 1;
  // White pixels: blue, green, red and a fourth byte, one plane each.
  std::vector<std::uint8_t> white(static_cast<std::size_t>(sw > 0 ? sw : 0), 255);
  std::int32_t rowsPrinted = 0;
  for (std::int32_t pass = 1; pass <= passes && rc == 0; ++pass) {
    fn.Plugin_StartPage(pass);
    std::int64_t lastSource = -1;
    for (std::int32_t row = 0; row < o.height && rc == 0; ++row) {
      // Vertical scaling is the host's: a source row is handed over when it
      // changes.
      const std::int64_t source = std::int64_t{row} * sh / o.height;
      if (source != lastSource) {
        lastSource = source;
        if (fn.Plugin_PrintRow(white.data(), white.data(), white.data(), white.data(), sw, 0, -1))
          rc = 1;
      }
      if (rc == 0 &&
          fn.Plugin_PrintRow(white.data(), white.data(), white.data(), white.data(), sw, 0, row))
        rc = 1;
      if (rc == 0 && (fn.Plugin_Status() != 0 || signals.Caught())) rc = 1;
      if (rc == 0) ++rowsPrinted;
    }
    fn.Plugin_EndPage();
  }
  std::size_t vectors = 0;
  if (rc == 0 && !contours.empty()) {
    fn.Plugin_StartCut();
    for (const Contour &c : contours) {
      // The knife is lifted to the start of every contour, then cuts along it.
      for (std::size_t i = 0; i < c.size(); ++i, ++vectors)
        fn.Plugin_PrintVector(i == 0 ? 6 : 0, c[i].x, c[i].y);
    }
    fn.Plugin_EndCut();
  }
  // A host that stopped early closes without ending the document, so the
  // driver takes the job back.
  if (rc == 0) {
    fn.Plugin_EndDoc();
    if (fn.Plugin_Status() != 0) rc = 1;
  }
  fn.Plugin_ClosePrinter();
  const bool outputFailed = JobOutputFailed(fn);
  fn.Finalize_PrintJob();
  if (signals.Caught()) {
    std::fprintf(stderr, "kvhost: interrupted; the job was not completed\n");
    return 1;
  }
  if (rc != 0 || outputFailed) {
    if (rc != 0 && rowsPrinted < passes * o.height)
      std::fprintf(stderr, "kvhost: the job stopped after %d rows\n", rowsPrinted);
    else if (rc != 0)
      std::fprintf(stderr, "kvhost: the end of the job could not be written\n");
    else
      std::fprintf(stderr, "kvhost: the job's output could not be completed\n");
    return 1;
  }
  std::printf("job \"%s\": %d passes of %d rows (%dx%d dots), %zu contours, %zu cut vectors",
              o.name.c_str(), passes, o.height, o.width, o.height, contours.size(), vectors);
  std::error_code ec;
  if (o.out)
    std::printf(", %ju bytes in %s",
                static_cast<std::uintmax_t>(std::filesystem::file_size(*o.out, ec)),
                o.out->c_str());
  std::printf("\n");
  return 0;
}

const Register reg{
    {"job", std::string(kUsage) + "\n           run a blank job with cut contours", true, Job}};

}  // namespace
}  // namespace kvhost
