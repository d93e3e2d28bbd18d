// kvhost print IMAGE [--profile PATH] [--width-mm W] [--out FILE.prn | --queue N|NAME]
//                    [--contour FILE] [--spot R,G,B,RADIUS,L,A,B]... [--job NAME]
//                    [--cut-spot NAME]... [--cut-layer NAME] [--cut-offset X,Y]
//
// Prints an image file, or a PDF or SVG page, as a host does, through the
// exports only. The image is read again (the page drawn again, band by band)
// for every ribbon pass, one row at a time, so memory stays the same for a
// job of any length. A page's paths in a cut colour become its cut contours.
// The settings are changed in the driver's memory for this job and handed
// back unchanged at the end; nothing is saved.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "tools/artwork/artwork.h"
#include "tools/kvhost/artwork_source.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/contours.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/image_source.h"
#include "tools/kvhost/job_scope.h"
#include "tools/kvhost/print_layout.h"
#include "tools/kvhost/print_progress.h"
#include "tools/kvhost/queue_arg.h"
#include "tools/kvhost/read_ahead.h"
#include "tools/kvhost/settings_blob.h"
#include "tools/kvhost/stop_signals.h"

namespace kvhost {
namespace {

constexpr const char *kUsage =
    "print IMAGE [--profile PATH] [--width-mm W] [--out FILE.prn | --queue N|NAME] "
    "[--contour FILE] [--spot R,G,B,RADIUS,L,A,B]... [--job NAME] "
    "[--cut-spot NAME]... [--cut-layer NAME] [--cut-offset X,Y] [--no-window]";
// A contour file larger than this is refused before it is read.
constexpr std::uintmax_t kMaxContourFileBytes = 16u << 20;
constexpr std::size_t kShortStringCapacity = 255;
// Plugin_PrintVector flags: bits 2 and 4 lift the knife and move.
constexpr std::int32_t kKnifeUp = 6;
constexpr std::int32_t kKnifeDown = 0;
constexpr std::int32_t kImageTypeRgb = 1;
constexpr std::int32_t kImageTypeLab = 2;
constexpr std::int32_t kImageTypeInkCodes = 5;

struct SpotColour {
  std::int32_t r, g, b, radius, l, a, bStar;
};

struct PrintOptions {
  std::string image;
  std::string profile;
  std::optional<double> widthMm;
  std::string out;
  std::string queue;
  std::string contour;
  std::vector<SpotColour> spots;
  std::string job;
  std::vector<std::string> cutSpots;  // empty: "CutContour"
  std::string cutLayer;
  CutPoint cutOffset{0, 0};
  bool noWindow = false;  // terminal progress even when a display exists
};

// Bad command lines; reported with the usage and exit code 2.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};
// Everything else that stops a job; exit code 1.
struct PrintError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> ShortString(const std::string &text) {
  std::vector<std::uint8_t> s(kShortStringCapacity + 1, 0);
  const std::size_t n = std::min(text.size(), kShortStringCapacity);
  s[0] = static_cast<std::uint8_t>(n);
  std::memcpy(s.data() + 1, text.data(), n);
  return s;
}

std::int32_t ParseInt(const std::string &text, const std::string &what) {
  auto v = kv::ini::ParseInteger(text);
  if (!v) throw UsageError(what + " needs a whole number, not \"" + text + "\"");
  return *v;
}

SpotColour ParseSpot(const std::string &text) {
  std::vector<std::int32_t> v;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) v.push_back(ParseInt(part, "--spot"));
  if (v.size() != 7 || text.empty() || text.back() == ',')
    throw UsageError("--spot takes seven numbers R,G,B,RADIUS,L,A,B, not \"" + text + "\"");
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

PrintOptions ParseOptions(const Args &args) {
  PrintOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    auto value = [&]() -> const std::string & {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--profile") {
      o.profile = value();
    } else if (a == "--width-mm") {
      const std::string &v = value();
      auto mm = kv::ini::ParseFloat(v);
      if (!mm || !(*mm > 0))
        throw UsageError("--width-mm needs a positive number, not \"" + v + "\"");
      o.widthMm = *mm;
    } else if (a == "--out") {
      o.out = value();
    } else if (a == "--queue") {
      o.queue = value();
    } else if (a == "--contour") {
      o.contour = value();
    } else if (a == "--spot") {
      o.spots.push_back(ParseSpot(value()));
    } else if (a == "--job") {
      o.job = value();
    } else if (a == "--cut-spot") {
      o.cutSpots.push_back(value());
      if (o.cutSpots.back().empty()) throw UsageError("--cut-spot needs a colour name");
    } else if (a == "--cut-layer") {
      o.cutLayer = value();
      if (o.cutLayer.empty()) throw UsageError("--cut-layer needs a layer name");
    } else if (a == "--cut-offset") {
      const std::string &v = value();
      const auto comma = v.find(',');
      const auto x = kv::ini::ParseFloat(v.substr(0, comma));
      const auto y =
          comma == std::string::npos ? std::nullopt : kv::ini::ParseFloat(v.substr(comma + 1));
      if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
        throw UsageError("--cut-offset takes two numbers of millimetres X,Y, not \"" + v + "\"");
      o.cutOffset = {*x, *y};
    } else if (a == "--no-window") {
      o.noWindow = true;
    } else if (o.image.empty() && !a.empty() && a[0] != '-') {
      o.image = a;
    } else {
      throw UsageError("unexpected argument \"" + a + "\"");
    }
  }
  if (o.image.empty()) throw UsageError("print needs an image file");
  if (!o.out.empty() && !o.queue.empty()) throw UsageError("give --out or --queue, not both");
  return o;
}

// A path as the driver will see it, whatever its working folder; short
// strings hold 255 characters.
std::string DriverPath(const std::string &path, const char *what) {
  std::string full = std::filesystem::absolute(path).lexically_normal().string();
  if (full.size() > kShortStringCapacity)
    throw PrintError(std::string(what) + " \"" + full + "\" is longer than the 255 characters " +
                     "the driver's settings hold");
  return full;
}

std::vector<Contour> ReadContours(const std::string &path, const ContourPlacement &placement,
                                  std::vector<std::string> *origins) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw PrintError("cannot read the contour file \"" + path + "\": " + ec.message());
  if (size > kMaxContourFileBytes)
    throw PrintError("the contour file \"" + path + "\" is larger than " +
                     std::to_string(kMaxContourFileBytes >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PrintError("cannot read the contour file \"" + path + "\"");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Contour> contours;
  std::string error;
  if (!ParseContours(text, &contours, &error, placement, origins))
    throw PrintError("the contour file \"" + path + "\" is not usable: " + error);
  for (const Contour &c : contours)
    for (const CutPoint &p : c)
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        throw PrintError("the contour file \"" + path + "\" has a point that is not a number");
  for (std::string &o : *origins) o += " of \"" + path + "\"";
  return contours;
}

void CheckProfile(const std::string &path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw PrintError("the profile \"" + path + "\" does not exist");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PrintError("the profile \"" + path + "\" cannot be read");
  if (!kv::gamut::IsProfileDocument(kv::ini::IniFile::Load(path)))
    throw PrintError("\"" + path +
                     "\" is not a profile: it has none of the sections a profile is made of");
}

// Prints through a profile as a host does once the user has chosen it in the
// profile manager: the profile is applied to the settings (its name, black
// generation and ink limit, resolution, ink set and print mode), then its
// own gamut-mapping set is read in. Without this a job would separate
// through the profile with the ink limit and black generation of whatever
// profile the settings were made for.
void UseProfile(const Exports &fn, const std::string &profile) {
  std::vector<std::uint8_t> blob = FetchSettings(fn);
  TDriverSettings settings = kv::DecodeSettings(blob.data());
  // Applying keeps the black generation's mode from the current parameters,
  // which in the driver are the settings' own.
  kv::gamut::ColourEngine().blackGen.CurrentBlackGen = settings.BlackGen;
  kv::ApplyProfile(settings, profile);
  const kv::SettingsBytes applied = kv::EncodeSettings(settings);
  if (!OfferSettings(fn, std::vector<std::uint8_t>(applied.begin(), applied.end())))
    throw PrintError("the driver did not take the settings of the profile");
  if (!fn.Choose_Plugin_Data(25))
    throw PrintError("the driver could not read the gamut mapping of the profile");
}

struct Planes {
  explicit Planes(std::size_t width) : p0(width), p1(width), p2(width), p3(width) {}
  void Read(ImageSource &image) { image.ReadRow(p0, p1, p2, p3); }
  std::vector<std::uint8_t> p0, p1, p2, p3;
};

int Print(Context &ctx, const PrintOptions &o) {
  const Exports &fn = ctx.driver->fn();
  const auto started = PrintProgress::Clock::now();
  // The driver asks for its interface module only when a job first needs it.
  if (o.noWindow) ::setenv("KV_NO_WINDOWS", "1", 1);

  std::unique_ptr<ImageSource> image;
  std::unique_ptr<kv::artwork::Artwork> art;
  if (kv::artwork::SniffFile(o.image)) {
    kv::artwork::ArtworkOptions options;
    // A cut layer takes the place of the default cut colour; named cut
    // colours still count beside it.
    if (!o.cutSpots.empty() || !o.cutLayer.empty()) options.cutSpots = o.cutSpots;
    options.cutLayer = o.cutLayer;
    try {
      art = kv::artwork::Artwork::Open(o.image, options);
    } catch (const kv::artwork::ArtworkError &e) {
      throw PrintError(e.what());
    }
    for (const std::string &note : art->notes())
      std::fprintf(stderr, "kvhost print: note: %s\n", note.c_str());
    if (art->pageCount() > 1)
      std::fprintf(stderr, "kvhost print: note: only the first of the %d pages is printed\n",
                   art->pageCount());
  } else {
    if (!o.cutSpots.empty() || !o.cutLayer.empty())
      throw PrintError("--cut-spot and --cut-layer need PDF or SVG artwork; \"" + o.image +
                       "\" is not");
    try {
      image = ReadAhead(OpenImage(o.image));
    } catch (const std::runtime_error &e) {
      throw PrintError(e.what());
    }
  }
  std::string profile;
  if (!o.profile.empty()) {
    CheckProfile(o.profile);
    profile = DriverPath(o.profile, "the profile path");
  }
  std::optional<int> queueIndex;
  if (!o.queue.empty()) {
    queueIndex = ResolveQueueArgument(o.queue);
    if (!queueIndex) throw PrintError("no print queue \"" + o.queue + "\"");
  }
  const std::string outFile = o.out.empty() ? std::string() : DriverPath(o.out, "the output file");

  SettingsRestore restore(fn, "kvhost print");
  if (!profile.empty()) UseProfile(fn, profile);
  if (!outFile.empty() && !UseOutputFile(fn, outFile))
    throw PrintError("the driver did not accept the output file");
  if (queueIndex && !UseQueue(fn, *queueIndex))
    throw PrintError("the driver did not accept the print queue");

  TJobRecord record;
  std::memset(&record, 0, sizeof record);
  fn.Get_Plugin_Settings(&record);
  TPrinterInfo info;
  std::memset(&info, 0, sizeof info);
  fn.Query_Printer(&info);

  std::string error;
  std::optional<PrintLayout> layout;
  // How the contours' millimetres land on the print: they grow with the
  // print as the artwork (or the image) does.
  ContourPlacement placement;
  placement.offset = o.cutOffset;
  if (art) {
    layout = ArtworkLayout(*art, o.widthMm, record.ResolutionX, record.ResolutionY, &error);
    if (layout) {
      placement.sx = layout->widthMm / art->widthMm();
      placement.sy = layout->heightMm / art->heightMm();
    }
  } else {
    LayoutRequest request;
    request.sourceWidth = image->width();
    request.sourceHeight = image->height();
    request.sourceXdpi = image->xdpi();
    request.sourceYdpi = image->ydpi();
    request.resolutionX = record.ResolutionX;
    request.resolutionY = record.ResolutionY;
    const auto natural = ComputeLayout(request, &error);
    request.widthMm = o.widthMm;
    layout = ComputeLayout(request, &error);
    if (layout && natural && o.widthMm) {
      placement.sx = layout->widthMm / natural->widthMm;
      placement.sy = layout->heightMm / natural->heightMm;
    }
  }
  if (!layout) throw PrintError("\"" + o.image + "\" cannot be printed: " + error);
  if (auto why = CheckMediaFit(*layout, info.MediaWidth, info.MediaLength))
    throw PrintError("\"" + o.image + "\" does not fit: " + *why);
  if (art) {
    try {
      image = std::make_unique<ArtworkImage>(*art, layout->outputWidth, layout->outputHeight);
    } catch (const kv::artwork::ArtworkError &e) {
      throw PrintError(e.what());
    }
  }
  const std::uint32_t srcW = image->width(), srcH = image->height();
  const PixelKind kind = image->kind();

  std::vector<Contour> contours;
  std::vector<std::string> origins;
  if (art) {
    try {
      for (const kv::artwork::CutPath &c :
           art->PlacedCuts(placement.sx, placement.sy, {o.cutOffset.x, o.cutOffset.y})) {
        Contour contour;
        for (const kv::artwork::CutPoint &p : c.points) contour.push_back({p.x, p.y});
        if (c.closed) contour.push_back(contour.front());
        contours.push_back(std::move(contour));
        origins.push_back("cut path " + std::to_string(contours.size()) + " of \"" + o.image +
                          "\"");
      }
    } catch (const kv::artwork::ArtworkError &e) {
      throw PrintError(e.what());
    }
  }
  if (!o.contour.empty()) {
    // A contour file is in millimetres of the print at its own size; only
    // --width-mm makes it grow (the page's stretch onto whole dots is far
    // below a plotter unit).
    ContourPlacement filePlacement = placement;
    if (!o.widthMm) filePlacement.sx = filePlacement.sy = 1;
    std::vector<std::string> fileOrigins;
    for (Contour &c : ReadContours(o.contour, filePlacement, &fileOrigins))
      contours.push_back(std::move(c));
    origins.insert(origins.end(), fileOrigins.begin(), fileOrigins.end());
  }
  if (auto why = CheckContoursOnMedia(contours, origins, info.MediaWidth, layout->heightMm))
    throw PrintError(*why);
  const int passes = record.RibbonPasses;
  if (passes < 1 || passes > 8)
    throw PrintError("the driver reports " + std::to_string(passes) + " ribbon passes");

  const std::string jobName =
      o.job.empty() ? std::filesystem::path(o.image).filename().string() : o.job;
  const auto jobNameText = ShortString(jobName);
  const std::int32_t imageType = kind == PixelKind::Lab        ? kImageTypeLab
                                 : kind == PixelKind::InkCodes ? kImageTypeInkCodes
                                                               : kImageTypeRgb;
  std::fprintf(stderr,
               "kvhost print: %s, %u x %u pixels (%s) -> %d x %d dots at %d x %d dpi "
               "(%.1f x %.1f mm), %d passes of %d channels\n",
               o.image.c_str(), srcW, srcH,
               art ? (art->format() == kv::artwork::Format::Pdf ? "PDF page" : "SVG")
               : kind == PixelKind::Lab      ? "L*a*b*"
               : kind == PixelKind::InkCodes ? "CMYK as ink amounts"
                                             : "RGB",
               layout->outputWidth, layout->outputHeight, record.ResolutionX, record.ResolutionY,
               layout->widthMm, layout->heightMm, passes, record.ChannelCount);

  // A job that does not finish leaves the previous spool file (or none):
  // the driver stores the file only when the job's trailer went out.
  StopSignals interrupts;

  if (fn.Prepare_PrintJob(static_cast<std::int32_t>(srcW), static_cast<std::int32_t>(srcH),
                          layout->outputWidth, layout->outputHeight, imageType,
                          jobNameText.data())) {
    fn.Finalize_PrintJob();
    throw PrintError("the driver could not prepare the job");
  }
  JobScope job(fn);
  for (const SpotColour &s : o.spots)
    fn.Insert_SpotColor(s.r, s.g, s.b, s.radius, s.l, s.a, s.bStar);
  if (fn.Plugin_OpenPrinter() != 0)
    throw PrintError(outFile.empty() ? "the print queue could not be opened"
                                     : "the output file \"" + outFile + "\" could not be opened");
  job.Opened();
  if (fn.Plugin_StartDoc(jobNameText.data()))
    throw PrintError("the driver could not write the job header");

  // With a display the driver's status window shows the job (and its Abort
  // stops it); the terminal gets the progress otherwise.
  const bool window = !o.noWindow && PrintProgress::StatusWindowExpected(ctx.driverPath);
  PrintProgress progress(window ? nullptr : stderr, isatty(STDERR_FILENO) != 0, passes,
                         layout->outputHeight);
  Planes planes(srcW);
  for (int pass = 1; pass <= passes; ++pass) {
    fn.Plugin_StartPage(pass);
    if (pass > 1) {
      try {
        if (art)
          image = std::make_unique<ArtworkImage>(*art, layout->outputWidth, layout->outputHeight);
        else
          image = ReadAhead(OpenImage(o.image));
      } catch (const std::runtime_error &e) {
        throw PrintError(e.what());
      }
      if (image->width() != srcW || image->height() != srcH || image->kind() != kind)
        throw PrintError("\"" + o.image + "\" changed while it was printing");
    }
    std::int64_t rowsRead = 0, handedOver = -1;
    for (std::int32_t y = 0; y < layout->outputHeight; ++y) {
      const std::uint32_t s = SourceRowFor(y, layout->outputHeight, srcH);
      try {
        while (rowsRead <= s) {
          planes.Read(*image);
          ++rowsRead;
        }
      } catch (const std::runtime_error &e) {
        progress.Finish();
        throw PrintError(e.what());
      }
      bool stop = false;
      if (handedOver != s) {
        stop = fn.Plugin_PrintRow(planes.p0.data(), planes.p1.data(), planes.p2.data(),
                                  planes.p3.data(), static_cast<std::int32_t>(srcW), 0, -1);
        handedOver = s;
      }
      if (!stop)
        stop = fn.Plugin_PrintRow(planes.p0.data(), planes.p1.data(), planes.p2.data(),
                                  planes.p3.data(), static_cast<std::int32_t>(srcW), 0, y);
      progress.Row(pass, y);
      if (stop || fn.Plugin_Status() != 0 || interrupts.Caught()) {
        progress.Finish();
        if (interrupts.Caught()) throw PrintError("interrupted; the job was not completed");
        throw PrintError("the driver stopped the job at pass " + std::to_string(pass) + ", row " +
                         std::to_string(y) + (stop ? " (output error)" : ""));
      }
    }
    fn.Plugin_EndPage();
  }
  progress.Finish();

  std::size_t cuts = 0;
  if (!contours.empty()) {
    fn.Plugin_StartCut();
    for (const Contour &c : contours) {
      if (c.empty()) continue;
      fn.Plugin_PrintVector(kKnifeUp, c.front().x, c.front().y);
      for (std::size_t i = 1; i < c.size(); ++i) fn.Plugin_PrintVector(kKnifeDown, c[i].x, c[i].y);
      ++cuts;
    }
    fn.Plugin_EndCut();
  }
  fn.Plugin_EndDoc();
  if (fn.Plugin_Status() != 0 || interrupts.Caught())
    throw PrintError(interrupts.Caught() ? "interrupted; the job was not completed"
                                         : "the driver could not write the end of the job");
  if (!job.Close()) throw PrintError("the job's output could not be completed");

  const double seconds =
      std::chrono::duration<double>(PrintProgress::Clock::now() - started).count();
  std::string where;
  if (!outFile.empty()) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(outFile, ec);
    where = ec ? "\"" + outFile + "\"" : std::to_string(bytes) + " bytes to \"" + outFile + "\"";
  } else {
    where = queueIndex ? "print queue " + o.queue : "the print queue of the settings";
  }
  std::printf("Printed %d passes of %d x %d dots and %zu contours in %.1f s: %s\n", passes,
              layout->outputWidth, layout->outputHeight, cuts, seconds, where.c_str());
  return 0;
}

int Run(Context &ctx, const Args &args) {
  PrintOptions options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError &e) {
    std::fprintf(stderr, "kvhost print: %s\nusage: kvhost %s\n", e.what(), kUsage);
    return 2;
  }
  try {
    return Print(ctx, options);
  } catch (const PrintError &e) {
    std::fprintf(stderr, "kvhost print: %s\n", e.what());
    return 1;
  }
}

const Register reg{{"print", kUsage, true, Run}};

}  // namespace
}  // namespace kvhost
