/*
 * Ties the printer to PAPPL: DriverCallback describes what it offers and installs the job
 * callbacks, and AddFilters routes picture and artwork files to ImageFilter. A raster job passes
 * through RStartJob, then RStartPage, RWriteLine and REndPage for each page, then REndJob, sharing
 * a RasterJob attached to the job. Each raster page is spooled to a file before it prints, while
 * ImageFilter hands over the job's file as it is. Both paths end in PrintInWorker, which runs a
 * worker process and passes its output to the device. Raw jobs skip the worker and are copied
 * straight to the device.
 */
#include "tools/tx40-app/tx40_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/tx40-app/app_state.h"
#include "tools/tx40-app/job_choices.h"
#include "tools/tx40-app/job_process.h"
#include "tools/tx40-app/raster_spool.h"
#include "tools/tx40-app/work_folder.h"
#include "tools/tx40-app/worker_args.h"

namespace tx40app {
namespace {

// These names are used in two places that must agree: DriverCallback publishes them with
// "-default" and "-supported" added, and VendorValue looks them up bare in the request, then with
// "-default".
constexpr const char *kInkSetAttr = "tx40-ink-set";
constexpr const char *kDitherAttr = "tx40-dither";
constexpr const char *kProfileAttr = "tx40-profile";
constexpr const char *kCutAttr = "tx40-cut";
constexpr const char *kIntentAttr = "print-rendering-intent";
constexpr const char *kSource = "main-roll";
constexpr const char *kMediaType = "continuous";
constexpr const char *kDefaultMedia = "iso_a4_210x297mm";
constexpr const char *kIntentValues[] = {"auto",         "perceptual", "relative",
                                         "relative-bpc", "saturation", "absolute"};
constexpr const char *kCutValues[] = {"on", "off"};
// The roll is 323 mm wide; sheets and labels up to that width, and any
// length of roll up to 10 m.
constexpr const char *kMedia[] = {"roll_max_323x10000mm", "roll_min_20x20mm",  "iso_a3_297x420mm",
                                  "iso_a4_210x297mm",     "iso_a5_148x210mm",  "iso_a6_105x148mm",
                                  "na_letter_8.5x11in",   "na_index-4x6_4x6in"};
constexpr std::size_t kCopyBlock = 64 * 1024;

struct IppDeleter {
  void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
struct OptionsDeleter {
  void operator()(pappl_pr_options_t *o) const { papplJobDeletePrintOptions(o); }
};

// A null or empty name falls back to the job's number, as in "tx40 job 12".
std::string JobName(pappl_job_t *job) {
  const char *name = papplJobGetName(job);
  return name && *name ? name : "tx40 job " + std::to_string(papplJobGetID(job));
}

// A vendor attribute's keyword: the request's, else the printer's default.
std::string VendorValue(pappl_pr_options_t *options, ipp_t *driverAttrs, const std::string &name) {
  if (const char *v = cupsGetOption(name.c_str(), options->num_vendor, options->vendor)) return v;
  const std::string def = name + "-default";
  if (ipp_attribute_t *a = ippFindAttribute(driverAttrs, def.c_str(), IPP_TAG_ZERO))
    if (const char *v = ippGetString(a, 0, nullptr)) return v;
  // Empty when neither the request nor the printer names a value; ChoicesFor receives it like
  // that.
  return {};
}

// Gathers what the job asked for into JobAttributes and lets ChoicesFor settle it against the
// loaded profiles. On failure the reason is logged here, so callers just give up when they get
// nullopt.
std::optional<JobChoices> ChoicesForJob(pappl_job_t *job, pappl_pr_options_t *options) {
  JobAttributes a;
  // The standard attributes change the settings only when the job asked:
  // otherwise the settings (or the chosen profile) decide, as they do for
  // kvhost print.
  if (papplJobGetAttribute(job, "printer-resolution"))
    a.resolution = Resolution{options->printer_resolution[0], options->printer_resolution[1]};
  if (papplJobGetAttribute(job, "print-quality"))
    a.quality = options->print_quality == IPP_QUALITY_DRAFT  ? Quality::Draft
                : options->print_quality == IPP_QUALITY_HIGH ? Quality::High
                                                             : Quality::Normal;
  if (papplJobGetAttribute(job, "media") || papplJobGetAttribute(job, "media-col")) {
    Media m;
    // PAPPL gives sizes in hundredths of a millimetre: 21000 becomes 210.0 mm.
    m.widthMm = options->media.size_width / 100.0;
    m.lengthMm = options->media.size_length / 100.0;
    // The size name tells roll from sheet: "roll_max_323x10000mm" matches the prefix,
    // "iso_a4_210x297mm" does not.
    m.roll = std::strncmp(options->media.size_name, "roll_", 5) == 0;
    a.media = m;
  }
  // Colour mode and trim are taken from the options without asking whether the job named them, so
  // the printer's defaults count here too.
  a.monochrome = options->print_color_mode == PAPPL_COLOR_MODE_MONOCHROME;
  a.trim = (options->finishings & PAPPL_FINISHINGS_TRIM) != 0;
  // The attributes are a copy that must be freed; the values read from them are kept as strings of
  // their own, so they outlive it.
  std::unique_ptr<ipp_t, IppDeleter> attrs(
      papplPrinterGetDriverAttributes(papplJobGetPrinter(job)));
  a.inkSet = VendorValue(options, attrs.get(), kInkSetAttr);
  a.dither = VendorValue(options, attrs.get(), kDitherAttr);
  a.profile = VendorValue(options, attrs.get(), kProfileAttr);
  a.intent = VendorValue(options, attrs.get(), kIntentAttr);
  a.cut = VendorValue(options, attrs.get(), kCutAttr);
  std::string error;
  auto choices = ChoicesFor(a, App().Profiles(), &error);
  if (!choices) papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", error.c_str());
  return choices;
}

// Prints one page or picture in a worker process of its own, its output
// passed to the device as it comes.
bool PrintInWorker(pappl_job_t *job, pappl_device_t *device, WorkerRequest request,
                   const WorkFolder &work, const std::string &outputName) {
  // `request` is a copy, so what is set here does not reach the caller; the input and the choices
  // must already be filled in. Everything that throws is caught below, because the callers are
  // themselves called from PAPPL's C code, which an exception must not cross.
  try {
    request.driverPath = App().DriverPath();
    request.name = JobName(job);
    request.outputFile = work.NewPipe(outputName).string();
    // True only when the device took the whole block; a short write counts as a failure just as an
    // error does.
    const auto sink = [device](std::span<const std::uint8_t> bytes) {
      return papplDeviceWrite(device, bytes.data(), bytes.size()) ==
             static_cast<ssize_t>(bytes.size());
    };
    const auto cancelled = [job] { return papplJobIsCanceled(job); };
    const WorkerResult r = RunWorker(App().WorkerPath(), request, work.Path(), sink, cancelled);
    std::error_code ec;
    // The error_code form does not throw, so a pipe that cannot be removed does not turn a printed
    // page into a failed one.
    std::filesystem::remove(request.outputFile, ec);
    // Logged before the result is tested, so the report is kept for failed runs as well.
    if (!r.report.empty()) papplLogJob(job, PAPPL_LOGLEVEL_INFO, "%s", r.report.c_str());
    if (!r.ok) {
      papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", r.error.c_str());
      // The reason goes to the job as well as to the log. It is passed through "%s" because the
      // text may itself contain percent signs.
      papplJobSetMessage(job, "%s", r.error.c_str());
      return false;
    }
    papplDeviceFlush(device);
    papplLogJob(job, PAPPL_LOGLEVEL_INFO, "%llu bytes to the device",
                static_cast<unsigned long long>(r.bytes));
    return true;
  } catch (const std::exception &e) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", e.what());
    return false;
  }
}

// ---- Raster from a client (PWG and Apple raster) ----------------------

struct RasterJob {
  JobChoices choices;
  // Declared before the spool, so on destruction the spool closes its file before the folder goes.
  std::unique_ptr<WorkFolder> work;
  // Set only between a successful RStartPage and the end of REndPage; RWriteLine and REndPage
  // refuse to work without it.
  std::unique_ptr<RasterSpool> spool;
  std::filesystem::path spoolFile;
  double xdpi = 0, ydpi = 0;
  bool grey = false;
  unsigned pages = 0;
};

// The pointer is borrowed: the state belongs to the job until REndJob takes it back. The callbacks
// test for null, which is what they get once REndJob has cleared it.
RasterJob *RasterOf(pappl_job_t *job) {
  return static_cast<RasterJob *>(papplJobGetData(job));
}

// The choices are settled once here and hold for every page of the job, so a job whose choices
// cannot be met fails before any row is spooled.
bool RStartJob(pappl_job_t *job, pappl_pr_options_t *options, pappl_device_t *) {
  auto choices = ChoicesForJob(job, options);
  if (!choices) return false;
  try {
    auto state = std::make_unique<RasterJob>();
    state->choices = *choices;
    state->work = std::make_unique<WorkFolder>(App().WorkBase());
    // Ownership passes to the job as the last step. If anything above throws, the unique_ptr still
    // frees the state.
    papplJobSetData(job, state.release());
    return true;
  } catch (const std::exception &e) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", e.what());
    return false;
  }
}

// Checks the page header before a file is made, then opens a new spool for the page. If any of it
// fails no spool is set, so no rows are taken for the page.
bool RStartPage(pappl_job_t *job, pappl_pr_options_t *options, pappl_device_t *, unsigned page) {
  RasterJob *state = RasterOf(job);
  if (!state) return false;
  const cups_page_header2_t &h = options->header;
  // Two layouts are accepted: 24 bits a pixel in an RGB space, or 8 bits in a grey one. Both need
  // 8 bits per colour, which is what the Append methods of the spool read.
  const bool rgb = h.cupsBitsPerPixel == 24 &&
                   (h.cupsColorSpace == CUPS_CSPACE_SRGB || h.cupsColorSpace == CUPS_CSPACE_RGB);
  const bool grey = h.cupsBitsPerPixel == 8 &&
                    (h.cupsColorSpace == CUPS_CSPACE_SW || h.cupsColorSpace == CUPS_CSPACE_W);
  if (h.cupsBitsPerColor != 8 || (!rgb && !grey)) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR,
                "page %u: raster of %u bits per pixel in colour space %d is not printable", page,
                h.cupsBitsPerPixel, static_cast<int>(h.cupsColorSpace));
    return false;
  }
  // A line must hold all its pixels: 100 pixels of 24 bits need 300 bytes. More is allowed, as
  // lines may be padded.
  if (h.HWResolution[0] == 0 || h.HWResolution[1] == 0 ||
      h.cupsBytesPerLine < h.cupsWidth * (h.cupsBitsPerPixel / 8)) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "page %u: damaged raster header", page);
    return false;
  }
  try {
    // The state's own counter names the files, starting at page-1.raster; REndPage uses the same
    // number for the worker's output.
    state->spoolFile = state->work->NewFile("page-" + std::to_string(++state->pages) + ".raster");
    // Throws for a width the spool refuses, and state->spool then stays as it was.
    state->spool = std::make_unique<RasterSpool>(state->spoolFile, h.cupsWidth);
    state->xdpi = h.HWResolution[0];
    state->ydpi = h.HWResolution[1];
    state->spool->SetMonochrome(state->choices.monochrome);
    state->grey = grey;
    return true;
  } catch (const std::exception &e) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "page %u: %s", page, e.what());
    return false;
  }
}

bool RWriteLine(pappl_job_t *job, pappl_pr_options_t *options, pappl_device_t *, unsigned,
                const unsigned char *line) {
  RasterJob *state = RasterOf(job);
  if (!state || !state->spool) return false;
  try {
    // `line` comes without a length, so the header gives it. The spool takes the pixels it needs
    // from the front and leaves any padding.
    const std::span<const std::uint8_t> bytes(line, options->header.cupsBytesPerLine);
    if (state->grey) {
      state->spool->AppendGrey(bytes);
    } else {
      state->spool->AppendRgb(bytes);
    }
    return true;
  } catch (const std::exception &e) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", e.what());
    return false;
  }
}

// Prints the page that was just spooled. The device receives nothing for a raster page before this
// point.
bool REndPage(pappl_job_t *job, pappl_pr_options_t *, pappl_device_t *device, unsigned) {
  RasterJob *state = RasterOf(job);
  if (!state || !state->spool) return false;
  WorkerRequest request;
  try {
    // The worker opens the file by its name, so the rows still in the buffer must be written out
    // first, or the page would come up short.
    state->spool->Flush();
  } catch (const std::exception &e) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", e.what());
    return false;
  }
  request.input = WorkerRequest::Input::Raster;
  request.inputFile = state->spoolFile.string();
  // The spool file holds nothing but rows, so width and resolution travel in the request.
  request.width = state->spool->Width();
  request.xdpi = state->xdpi;
  request.ydpi = state->ydpi;
  request.choices = state->choices;
  const bool ok = PrintInWorker(job, device, request, *state->work,
                                "page-" + std::to_string(state->pages) + ".prn");
  // Closed and deleted whether or not the page printed, so the job keeps the rows of one page at a
  // time on disk. A row that came after this would find no spool and be refused.
  state->spool.reset();
  std::error_code ec;
  std::filesystem::remove(state->spoolFile, ec);
  return ok;
}

// Takes the state back from the job and clears the job's pointer, so nothing can reach the state
// once it is freed on return. False means there was no state to end.
bool REndJob(pappl_job_t *job, pappl_pr_options_t *, pappl_device_t *) {
  std::unique_ptr<RasterJob> state(RasterOf(job));
  papplJobSetData(job, nullptr);
  return state != nullptr;
}

// ---- Image files and raw device streams --------------------------------

bool ImageFilter(pappl_job_t *job, pappl_device_t *device, void *) {
  // PAPPL passes a filter no options, so they are made here and must be given back through
  // papplJobDeletePrintOptions, which the deleter does on each way out.
  std::unique_ptr<pappl_pr_options_t, OptionsDeleter> options(
      papplJobCreatePrintOptions(job, 1, true));
  if (!options) return false;
  auto choices = ChoicesForJob(job, options.get());
  if (!choices) return false;
  try {
    // One folder serves all the copies and lasts until the function returns.
    WorkFolder work(App().WorkBase());
    WorkerRequest request;
    request.input = WorkerRequest::Input::Image;
    request.inputFile = papplJobGetFilename(job);
    request.choices = *choices;
    // A count of 0 or less still prints once.
    const int copies = std::max(1, options->copies);
    papplJobSetImpressions(job, copies);
    // Each copy is a full worker run with a pipe of its own: three copies use copy-1.prn to
    // copy-3.prn. A failed copy ends the job; a cancel seen between copies ends the loop and still
    // returns true.
    for (int copy = 1; copy <= copies && !papplJobIsCanceled(job); ++copy) {
      if (!PrintInWorker(job, device, request, work, "copy-" + std::to_string(copy) + ".prn"))
        return false;
      // PAPPL adds this number to its count, so it is 1 for each copy and not the running total.
      papplJobSetImpressionsCompleted(job, 1);
    }
    return true;
  } catch (const std::exception &e) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", e.what());
    return false;
  }
}

// Sends the file's bytes to the device as they are. The file is opened again for each copy, which
// starts it from the first byte.
bool PrintRawFile(pappl_job_t *job, pappl_pr_options_t *options, pappl_device_t *device) {
  const char *name = papplJobGetFilename(job);
  const int copies = std::max(1, options->copies);
  std::vector<std::uint8_t> block(kCopyBlock);
  for (int copy = 0; copy < copies && !papplJobIsCanceled(job); ++copy) {
    // O_CLOEXEC keeps the descriptor out of worker processes that other jobs may start meanwhile.
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "cannot open \"%s\": %s", name, std::strerror(errno));
      return false;
    }
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, block.data(), block.size());
      // A read broken off by a signal has delivered nothing and is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Zero is the end of the file and means success; a negative count is a read error.
        ok = n == 0;
        break;
      }
      if (papplDeviceWrite(device, block.data(), static_cast<std::size_t>(n)) != n) {
        ok = false;
        break;
      }
    }
    ::close(fd);
    if (!ok) {
      papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "the raw job could not be sent to the device");
      return false;
    }
    papplJobSetImpressionsCompleted(job, 1);
  }
  papplDeviceFlush(device);
  return true;
}

// Publishes one vendor attribute as a pair: "tx40-cut" gives "tx40-cut-default" with the value in
// `def` and "tx40-cut-supported" with the whole list. The pointers in `v` borrow from `values`,
// which must last until the strings have been added.
void AddKeywords(ipp_t *attrs, const std::string &name, const std::string &def,
                 const std::vector<std::string> &values) {
  std::vector<const char *> v;
  for (const auto &s : values) v.push_back(s.c_str());
  ippAddString(attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, (name + "-default").c_str(), nullptr,
               def.c_str());
  ippAddStrings(attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, (name + "-supported").c_str(),
                static_cast<int>(v.size()), nullptr, v.data());
}

std::vector<std::string> KeywordList(std::span<const Keyword> table) {
  std::vector<std::string> v;
  for (const Keyword &k : table) v.emplace_back(k.keyword);
  return v;
}

}  // namespace

// PAPPL calls this to learn what the driver can do. An unknown name is refused before `data` or
// `attrs` is touched. C linkage matches the function pointer type a C library expects.
extern "C" bool DriverCallback(pappl_system_t *system, const char *driverName, const char *,
                               const char *, pappl_pr_driver_data_t *data, ipp_t **attrs, void *) {
  if (std::strcmp(driverName, kDriverName) != 0) {
    papplLog(system, PAPPL_LOGLEVEL_ERROR, "Unknown driver \"%s\".", driverName);
    return false;
  }
  data->rstartjob_cb = RStartJob;
  data->rstartpage_cb = RStartPage;
  data->rwriteline_cb = RWriteLine;
  data->rendpage_cb = REndPage;
  data->rendjob_cb = REndJob;
  // Also what keeps PAPPL 1.3 from dereferencing a null format for a job it
  // has no filter for.
  data->printfile_cb = PrintRawFile;
  data->format = kRawFormat;

  papplCopyString(data->make_and_model, kDriverDescription, sizeof data->make_and_model);
  data->kind = PAPPL_KIND_DOCUMENT | PAPPL_KIND_LABEL | PAPPL_KIND_ROLL;
  data->ppm = 1;
  data->ppm_color = 1;
  data->raster_types = PAPPL_PWG_RASTER_TYPE_SRGB_8 | PAPPL_PWG_RASTER_TYPE_SGRAY_8;
  data->color_supported =
      PAPPL_COLOR_MODE_AUTO | PAPPL_COLOR_MODE_COLOR | PAPPL_COLOR_MODE_MONOCHROME;
  data->color_default = PAPPL_COLOR_MODE_COLOR;

  // Until the application has started there are no loaded settings to ask, so the built-in
  // defaults stand in.
  const SettingsDefaults defaults = App().Started() ? App().Defaults() : SettingsDefaults{};
  data->num_resolution = static_cast<int>(std::size(kResolutions));
  // The arrays in `data` have a fixed size set by PAPPL, so kResolutions, and kMedia further down,
  // must stay within its limits.
  for (int i = 0; i < data->num_resolution; ++i) {
    data->x_resolution[i] = kResolutions[i].x;
    data->y_resolution[i] = kResolutions[i].y;
  }
  // PAPPL picks a job's resolution by print-quality; the default quality is
  // the one of the settings' own resolution.
  const auto settingsRes = SupportedResolution(defaults.resolutionX, defaults.resolutionY);
  // Settings with a resolution that is not in the table fall back to the second entry, which the
  // test below turns into normal quality.
  const Resolution res = settingsRes ? *settingsRes : kResolutions[1];
  data->x_default = res.x;
  data->y_default = res.y;
  // Depends on the order of kResolutions: the first entry is draft, the third high and any other
  // normal. Reordering the table would change the default quality.
  data->quality_default = res == kResolutions[0]   ? IPP_QUALITY_DRAFT
                          : res == kResolutions[2] ? IPP_QUALITY_HIGH
                                                   : IPP_QUALITY_NORMAL;
  data->orient_default = IPP_ORIENT_NONE;
  data->scaling_default = PAPPL_SCALING_AUTO;
  data->sides_supported = PAPPL_SIDES_ONE_SIDED;
  data->sides_default = PAPPL_SIDES_ONE_SIDED;
  // 0.01 mm rather than 0: with no margins CUPS's driverless PPD offers only
  // borderless sizes and renders jobs without a size on Letter.
  data->left_right = 1;
  data->bottom_top = 1;
  data->finishings = PAPPL_FINISHINGS_TRIM;

  data->num_media = static_cast<int>(std::size(kMedia));
  for (int i = 0; i < data->num_media; ++i) data->media[i] = kMedia[i];
  data->num_source = 1;
  data->source[0] = kSource;
  data->num_type = 1;
  data->type[0] = kMediaType;
  // kDefaultMedia has to be a name CUPS can resolve, since the size is taken from the result. For
  // A4 that is 21000 by 29700 hundredths of a millimetre.
  pwg_media_t *pwg = pwgMediaForPWG(kDefaultMedia);
  papplCopyString(data->media_default.size_name, pwg->pwg, sizeof data->media_default.size_name);
  data->media_default.size_width = pwg->width;
  data->media_default.size_length = pwg->length;
  data->media_default.left_margin = data->media_default.right_margin = data->left_right;
  data->media_default.bottom_margin = data->media_default.top_margin = data->bottom_top;
  papplCopyString(data->media_default.source, kSource, sizeof data->media_default.source);
  papplCopyString(data->media_default.type, kMediaType, sizeof data->media_default.type);
  // Copied last, once the default's size, margins, source and type are all filled in.
  data->media_ready[0] = data->media_default;

  // The count must match the entries below, and each name also needs its AddKeywords call, or
  // clients would not see its values.
  data->num_vendor = 5;
  data->vendor[0] = kInkSetAttr;
  data->vendor[1] = kDitherAttr;
  data->vendor[2] = kProfileAttr;
  data->vendor[3] = kIntentAttr;
  data->vendor[4] = kCutAttr;

  *attrs = ippNew();
  // KeywordOf may give an empty string for a setting, and the fallback below then keeps the
  // published default from being empty.
  std::string inkSet(KeywordOf(InkSetKeywords(), defaults.inkSet));
  std::string dither(KeywordOf(DitherKeywords(), defaults.ditherMethod));
  AddKeywords(*attrs, kInkSetAttr, inkSet.empty() ? "cmyk" : inkSet, KeywordList(InkSetKeywords()));
  AddKeywords(*attrs, kDitherAttr, dither.empty() ? "dispersed-dot" : dither,
              KeywordList(DitherKeywords()));
  // The keep keyword comes first and is also the default, so a job that names no profile gets that
  // one; the loaded profiles follow.
  std::vector<std::string> profiles{std::string(kKeepKeyword)};
  for (const ProfileChoice &p : App().Profiles()) profiles.push_back(p.keyword);
  AddKeywords(*attrs, kProfileAttr, std::string(kKeepKeyword), profiles);
  AddKeywords(*attrs, kIntentAttr, std::string(kAutoIntent),
              std::vector<std::string>(std::begin(kIntentValues), std::end(kIntentValues)));
  AddKeywords(*attrs, kCutAttr, "on",
              std::vector<std::string>(std::begin(kCutValues), std::end(kCutValues)));
  return true;
}

// The four types share one filter, which passes the file on without looking at its type.
// kRawFormat must be the same format DriverCallback sets in data->format, or PAPPL would not match
// these filters to the driver.
void AddFilters(pappl_system_t *system) {
  // Registered for the driver's own format, so PAPPL prefers these to its
  // image filters (which scale an image to the page): an image prints at its
  // own size, as kvhost print prints it.
  papplSystemAddMIMEFilter(system, "image/png", kRawFormat, ImageFilter, nullptr);
  papplSystemAddMIMEFilter(system, "image/jpeg", kRawFormat, ImageFilter, nullptr);
  // Artwork: the page drawn at its own size, its paths in the cut colour
  // "CutContour" cut by the knife.
  papplSystemAddMIMEFilter(system, "application/pdf", kRawFormat, ImageFilter, nullptr);
  papplSystemAddMIMEFilter(system, "image/svg+xml", kRawFormat, ImageFilter, nullptr);
}

}  // namespace tx40app
