/*
 * Draws a colour chart in print form, sends it as a Lab job and, if asked, writes the same
 * patches' colours to a chart file. Two scope guards around the job put back the driver's output
 * file and the current gamut-mapping record, even when the job throws. Printing and saving are
 * independent: a failed print does not stop the save, and a message from the save replaces the one
 * from the print.
 */
#include <system_error>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/dialogs/gamut_tools/colour_chart.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/sheets/rip_bitmap.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs::gamut_tools {

namespace {

constexpr const char *kChartJobName = "Kelvastor ColorChart";

// The chart's own destination for one print; the settings keep theirs.
class OutputForPrint {
 public:
  // The old destination is read before it is overwritten. Without a file the setting is neither
  // changed here nor written back at the end.
  explicit OutputForPrint(const std::optional<std::string> &file)
      : saved_(GetShortString(Driver().Settings.OutputFile)), active_(file.has_value()) {
    if (active_) SetShortString(Driver().Settings.OutputFile, *file);
  }
  ~OutputForPrint() {
    if (active_) SetShortString(Driver().Settings.OutputFile, saved_);
  }
  OutputForPrint(const OutputForPrint &) = delete;
  OutputForPrint &operator=(const OutputForPrint &) = delete;

 private:
  std::string saved_;
  bool active_;
};

// The gamut-mapping record the user is editing survives a print that
// reloads the profile on the way.
class KeepCurrentGma {
 public:
  KeepCurrentGma() : saved_(gamut::ColourEngine().gma.CurrentGma) {}
  ~KeepCurrentGma() { gamut::SetCurrentGma(saved_); }
  KeepCurrentGma(const KeepCurrentGma &) = delete;
  KeepCurrentGma &operator=(const KeepCurrentGma &) = delete;

 private:
  TGmaRecord saved_;
};

}  // namespace

ChartPrintResult PrintColourChart(const ChartPrint &print) {
  ChartPrintResult result;
  // Checked before anything is drawn, because the name also becomes a file name.
  if (auto why = BadChartName(print.name)) {
    result.message = *why;
    return result;
  }
  const auto font = platform::LoadSheetFont(platform::SheetFace::Sans);
  std::vector<std::string> lines;
  Picture24 chart = DrawColourChart(kPrintedChartWidth, kPrintedChartHeight, print.name, true,
                                    &lines, print.hue, font.get());
  {
    // The guards live only in this block, so the driver's state is back before the chart file is
    // handled.
    KeepCurrentGma keep;
    OutputForPrint output(print.outputFile);
    const KvBitmap view = chart.View();
    const std::int32_t resolution[2] = {kChartResolution, kChartResolution};
    kv::sheets::JobCalls &calls = print.calls ? *print.calls : kv::sheets::DriverJobCalls();
    // A true result from RipBitmap counts as failure.
    const bool failed = kv::sheets::RipBitmap(calls, &view, kImageTypeLab, resolution, true,
                                              kChartJobName, print.name);
    result.printed = !failed;
    if (failed) result.message = "The chart did not print.";
  }
  if (print.save) {
    const std::filesystem::path path = print.savePath.value_or(ChartFilePath(print.name));
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as an existing file. A
    // status that cannot be read is not not_found either, and also needs the confirmation.
    const bool exists =
        std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    if (exists && !(print.confirmReplace && print.confirmReplace(path)))
      result.message = kChartExists + path.string();
    else if (WriteChartFile(path, lines))
      result.saved = path;
    else
      result.message = kUnableToSave + path.string();
  }
  return result;
}

}  // namespace kv::dialogs::gamut_tools
