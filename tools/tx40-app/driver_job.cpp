/*
 * Runs one print job through the driver's exported calls, from the settings to the last cut. Run
 * applies the choices, asks the driver what it made of them, lays out the page from that answer
 * and feeds the source rows once per ribbon pass. Failures are thrown, and RunDriverJob turns them
 * into an error text for the caller. When the job has a sink, OutputTail passes on the file's new
 * bytes after each pass and once more after the output is closed. The driver calls must keep their
 * order: prepare, open, start the document, pages, cuts, end, close.
 */
#include "tools/tx40-app/driver_job.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "tools/kvhost/job_scope.h"
#include "tools/kvhost/print_layout.h"
#include "tools/kvhost/queue_arg.h"
#include "tools/kvhost/settings_blob.h"
#include "tools/kvhost/stop_signals.h"

namespace tx40app {
namespace {

constexpr std::size_t kShortStringCapacity = 255;
// Plugin_PrintVector flags: bits 2 and 4 lift the knife and move.
constexpr std::int32_t kKnifeUp = 6;
constexpr std::int32_t kKnifeDown = 0;
constexpr std::int32_t kImageTypeRgb = 1;
constexpr std::int32_t kImageTypeLab = 2;
constexpr std::int32_t kImageTypeInkCodes = 5;
constexpr std::size_t kCopyBlock = 64 * 1024;

struct JobError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Puts the length in byte 0 and the text after it, in a block of 256 zeroed bytes: "abc" gives 3,
// a, b, c. Text over 255 bytes is cut, which can happen to a long job name.
std::vector<std::uint8_t> ShortString(const std::string &text) {
  std::vector<std::uint8_t> s(kShortStringCapacity + 1, 0);
  const std::size_t n = std::min(text.size(), kShortStringCapacity);
  s[0] = static_cast<std::uint8_t>(n);
  std::memcpy(s.data() + 1, text.data(), n);
  return s;
}

// Reads what the driver has written to its output file so far and passes it
// on; the driver writes the file through stdio, so whatever it has flushed
// is there to read.
class OutputTail {
 public:
  OutputTail(const std::filesystem::path &file,
             const std::function<bool(std::span<const std::uint8_t>)> &sink)
      : sink_(sink), block_(kCopyBlock) {
    // Opened without O_CREAT, so the file must exist by now, which is why Run builds the tail
    // after Plugin_OpenPrinter. O_NOFOLLOW refuses a symbolic link in its place.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
      throw JobError("cannot read the driver's output \"" + file.string() +
                     "\": " + std::strerror(errno));
  }
  ~OutputTail() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputTail(const OutputTail &) = delete;
  OutputTail &operator=(const OutputTail &) = delete;

  // Continues where the last call stopped, because the descriptor keeps its position. End of file
  // means only that nothing more is there yet, so Drain can be called again later.
  void Drain() {
    for (;;) {
      const ssize_t n = ::read(fd_, block_.data(), block_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        throw JobError(std::string("cannot read the driver's output: ") + std::strerror(errno));
      if (n == 0) return;
      if (!sink_(std::span<const std::uint8_t>(block_.data(), static_cast<std::size_t>(n))))
        throw JobError("the device did not take the job's data");
      // Counted only once the sink has taken the block.
      bytes_ += static_cast<std::uint64_t>(n);
    }
  }
  std::uint64_t Bytes() const { return bytes_; }

 private:
  // A reference, so the job's sink must outlive this object.
  const std::function<bool(std::span<const std::uint8_t>)> &sink_;
  std::vector<std::uint8_t> block_;
  int fd_ = -1;
  std::uint64_t bytes_ = 0;
};

// As choosing the profile in a host's profile manager: the profile is
// applied to the settings (its name, black generation and ink limit,
// resolution, ink set and print mode), then its gamut-mapping set is read.
void UseProfile(const kvhost::Exports &fn, const std::string &profile) {
  std::vector<std::uint8_t> blob = kvhost::FetchSettings(fn);
  TDriverSettings settings = kv::DecodeSettings(blob.data());
  kv::gamut::ColourEngine().blackGen.CurrentBlackGen = settings.BlackGen;
  kv::ApplyProfile(settings, profile);
  const kv::SettingsBytes applied = kv::EncodeSettings(settings);
  if (!kvhost::OfferSettings(fn, std::vector<std::uint8_t>(applied.begin(), applied.end())))
    throw JobError("the driver did not take the settings of the profile \"" + profile + "\"");
  if (!fn.Choose_Plugin_Data(25))
    throw JobError("the driver could not read the gamut mapping of \"" + profile + "\"");
}

void ApplyChoices(const kvhost::Exports &fn, const JobChoices &c) {
  if (c.profilePath) {
    if (c.profilePath->size() > kShortStringCapacity)
      throw JobError("the profile path is longer than the settings hold");
    UseProfile(fn, *c.profilePath);
  }
  // Fetched again because the profile may have changed the settings. The edits come after it, so
  // an explicit choice wins over the profile's value.
  std::vector<std::uint8_t> blob = kvhost::FetchSettings(fn);
  for (const auto &[name, value] : SettingsEdits(c)) {
    std::string error;
    if (!kvhost::SetSettingsField(blob, name, value, error)) throw JobError(error);
  }
  if (!kvhost::OfferSettings(fn, blob))
    throw JobError("the driver did not take the job's settings");
  if (c.intent) {
    // The gamut-mapping set is looked up in the profile the colour engine
    // holds, so the settings' profile goes in first.
    fn.Plugin_Load_Profile();
    // The number goes over as text: 1 becomes a length byte of 1 and the digit 1.
    const auto text = ShortString(std::to_string(*c.intent));
    if (!fn.Set_Plugin_Datatype(21, text.data()))
      throw JobError("the driver did not take the rendering intent");
  }
}

void Run(const kvhost::Exports &fn, RowSource &rows, const DriverJob &job,
         DriverJobResult &result) {
  const auto note = [&](const std::string &text) {
    if (job.log) job.log(text);
  };
  for (const std::string &n : rows.Notes()) note("note: " + n);
  const std::string out = job.outputFile.string();
  if (out.size() > kShortStringCapacity)
    throw JobError("the output path \"" + out + "\" is longer than the settings hold");

  // Stands before the first change to the settings. Locals are destroyed in reverse order, so on a
  // throw this one goes after tail and scope.
  kvhost::SettingsRestore restore(fn, "tx40-job");
  ApplyChoices(fn, job.choices);
  if (!kvhost::UseOutputFile(fn, out)) throw JobError("the driver did not accept the output file");

  TJobRecord record;
  // Zeroed so that a field the driver leaves alone reads as 0; for RibbonPasses the range check
  // below then refuses the job.
  std::memset(&record, 0, sizeof record);
  fn.Get_Plugin_Settings(&record);
  TPrinterInfo info;
  std::memset(&info, 0, sizeof info);
  fn.Query_Printer(&info);

  kvhost::LayoutRequest request;
  request.widthMm = job.widthMm;
  // The resolution the driver reports after the choices, which need not be the one asked for.
  request.resolutionX = record.ResolutionX;
  request.resolutionY = record.ResolutionY;
  std::string error;
  const auto layout = rows.Layout(request, &error);
  if (!layout) throw JobError("the page cannot be printed: " + error);
  if (auto why = kvhost::CheckMediaFit(*layout, info.MediaWidth, info.MediaLength))
    throw JobError("the page does not fit: " + *why);
  rows.Prepare(*layout);
  const std::uint32_t srcW = rows.Width(), srcH = rows.Height();
  if (srcW == 0 || srcH == 0) throw JobError("the page is empty");

  std::vector<kvhost::Contour> contours = job.contours;
  std::vector<std::string> origins(contours.size(), "a cut contour of the job");
  if (job.choices.cut) {
    for (kvhost::Contour &c : rows.Cuts(*layout, &origins)) contours.push_back(std::move(c));
  } else {
    // With cutting off, the job's own contours are dropped too, so the cut section below is
    // skipped.
    contours.clear();
    origins.clear();
  }
  if (auto why = kvhost::CheckContoursOnMedia(contours, origins, info.MediaWidth, layout->heightMm))
    throw JobError(*why);
  // Checked before the loop, which with 0 passes would print nothing and still end as a success.
  const int passes = record.RibbonPasses;
  if (passes < 1 || passes > 8)
    throw JobError("the driver reports " + std::to_string(passes) + " ribbon passes");
  // Filled in before printing starts, so the caller gets these values even when a later step
  // throws.
  result.passes = passes;
  result.outputWidth = layout->outputWidth;
  result.outputHeight = layout->outputHeight;
  note("job \"" + job.name + "\": " + std::to_string(srcW) + " x " + std::to_string(srcH) +
       " pixels -> " + std::to_string(layout->outputWidth) + " x " +
       std::to_string(layout->outputHeight) + " dots at " + std::to_string(record.ResolutionX) +
       " x " + std::to_string(record.ResolutionY) + " dpi, " + std::to_string(passes) +
       " passes, " + std::to_string(contours.size()) + " cut contours");

  const auto jobNameText = ShortString(job.name);
  // A kind other than Lab or ink codes goes over as RGB.
  const std::int32_t imageType = rows.Kind() == kvhost::PixelKind::Lab        ? kImageTypeLab
                                 : rows.Kind() == kvhost::PixelKind::InkCodes ? kImageTypeInkCodes
                                                                              : kImageTypeRgb;
  // Non-zero means failure here. The JobScope does not exist yet, so this branch finalizes the job
  // by hand.
  if (fn.Prepare_PrintJob(static_cast<std::int32_t>(srcW), static_cast<std::int32_t>(srcH),
                          layout->outputWidth, layout->outputHeight, imageType,
                          jobNameText.data())) {
    fn.Finalize_PrintJob();
    throw JobError("the driver could not prepare the job");
  }
  kvhost::JobScope scope(fn);
  if (fn.Plugin_OpenPrinter() != 0) throw JobError("the driver could not open its output");
  scope.Opened();
  // Without a sink the caller reads the output itself.
  std::optional<OutputTail> tail;
  if (job.sink) tail.emplace(job.outputFile, job.sink);
  if (fn.Plugin_StartDoc(jobNameText.data()))
    throw JobError("the driver could not write the job header");

  // One source row in four planes, kept between output rows so that a row serving several of them
  // is read once per pass.
  std::vector<std::uint8_t> p0(srcW), p1(srcW), p2(srcW), p3(srcW);
  for (int pass = 1; pass <= passes; ++pass) {
    fn.Plugin_StartPage(pass);
    if (pass > 1) rows.Rewind();
    std::int64_t rowsRead = 0, handedOver = -1;
    for (std::int32_t y = 0; y < layout->outputHeight; ++y) {
      const std::uint32_t s = kvhost::SourceRowFor(y, layout->outputHeight, srcH);
      // Rows are read in order, and unused ones are overwritten. If SourceRowFor gives 0, 0, 2 for
      // y = 0, 1, 2, row 0 serves twice, then row 1 is read and replaced by row 2. The source row
      // must not fall within a pass, since an earlier one is no longer in the buffers.
      while (rowsRead <= s) {
        rows.ReadRow(p0, p1, p2, p3);
        ++rowsRead;
      }
      bool stop = false;
      // A new source row goes over once with row number -1, then again with y for each output row
      // it fills. Source rows 0, 0, 2 give calls with -1, 0, 1, -1, 2. handedOver starts at -1,
      // which no source row equals, so each pass begins with such a call.
      if (handedOver != s) {
        stop = fn.Plugin_PrintRow(p0.data(), p1.data(), p2.data(), p3.data(),
                                  static_cast<std::int32_t>(srcW), 0, -1);
        handedOver = s;
      }
      if (!stop)
        stop = fn.Plugin_PrintRow(p0.data(), p1.data(), p2.data(), p3.data(),
                                  static_cast<std::int32_t>(srcW), 0, y);
      if (stop || fn.Plugin_Status() != 0)
        throw JobError("the driver stopped the job at pass " + std::to_string(pass) + ", row " +
                       std::to_string(y) + (stop ? " (output error)" : ""));
      // Asked after each output row, so a cancelled job stops in the middle of a pass.
      if (job.cancelled && job.cancelled()) throw JobError("the job was cancelled");
    }
    fn.Plugin_EndPage();
    // Passes data on while the job still runs; bytes the driver holds in its stdio buffer come
    // with a later call.
    if (tail) tail->Drain();
    note("pass " + std::to_string(pass) + " of " + std::to_string(passes) + " done");
  }

  if (!contours.empty()) {
    fn.Plugin_StartCut();
    for (const kvhost::Contour &c : contours) {
      if (c.empty()) continue;
      // Moves to the first point with the knife up, then cuts to each further one. The path closes
      // only if its last point repeats the first, and a single point cuts nothing.
      fn.Plugin_PrintVector(kKnifeUp, c.front().x, c.front().y);
      for (std::size_t i = 1; i < c.size(); ++i) fn.Plugin_PrintVector(kKnifeDown, c[i].x, c[i].y);
    }
    fn.Plugin_EndCut();
  }
  fn.Plugin_EndDoc();
  if (fn.Plugin_Status() != 0) throw JobError("the driver could not write the end of the job");
  if (!scope.Close()) throw JobError("the job's output could not be completed");
  if (tail) {
    // Has to follow Close, since bytes still buffered by stdio may reach the file only then.
    tail->Drain();
    result.bytes = tail->Bytes();
  }
}

}  // namespace

// Exceptions derived from std::exception end here, so callers test ok and read error instead of
// catching.
DriverJobResult RunDriverJob(const kvhost::Exports &fn, RowSource &rows, const DriverJob &job) {
  DriverJobResult result;
  try {
    Run(fn, rows, job, result);
    result.ok = true;
  } catch (const std::exception &e) {
    result.ok = false;
    result.error = e.what();
  }
  return result;
}

}  // namespace tx40app
