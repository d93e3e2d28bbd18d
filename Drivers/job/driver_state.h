#pragma once
// The driver's own global state: the one settings record and the one job
// record the host sees, plus what a running job holds. The colour engine's
// state has its own owner (Drivers/Gamut/colour/engine/colour_engine.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/print_core/device/output_channel.h"
#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/raster/separation_tables.h"
#include "vantor_tx40.h"

namespace kv {

// A host row as handed over for row_deferral.h (the three planes an RGB or Lab row reads) and
// what filling a plane from it takes; read by the workers, written only
// when no row in flight uses it.
struct DeferredSourceRow {
  std::vector<std::uint8_t> plane0, plane1, plane2;
  std::int32_t imageType = 0;
  const raster::SeparationTables *tables = nullptr;
  bool knownChannels = false;  // a channel count the row copy fills
  std::int32_t planes = 0;     // planes filled from the separation
  std::int32_t width = 0;      // the engine's row
  std::int32_t sepWidth = 0;
  std::int32_t sepChannels = 0;
  std::uint64_t lastUse = 0;  // the engine's LastFilledRow() after its last print
};

// Everything one job holds from Prepare_PrintJob to Finalize_PrintJob (or the
// next preparation).
struct JobState {
  std::unique_ptr<TPrintEngine_Multi> Engine;
  // True once Prepare_PrintJob succeeded; the job exports refuse to run
  // without it, so a host error never reaches a missing buffer.
  bool Prepared = false;

  // One separated row per channel, SepWidth + 8 bytes, 255 = no ink. Only
  // the first SepChannels exist.
  std::array<std::vector<std::uint8_t>, kMaxPlanes> SepRows;
  std::int32_t SepWidth = 0;
  std::int32_t SepChannels = 0;
  // Copies of source rows whose separation is left to the engine's row
  // workers (row_deferral.h), reused in turn; DeferredRow is the one handed
  // over last (-1: none, SepRows hold the row).
  std::vector<std::unique_ptr<DeferredSourceRow>> DeferredRows;
  std::int32_t DeferredRow = -1;
  std::size_t NextDeferredRow = 0;

  // The reduced picture of the job for the status window: PreviewWidth x
  // PreviewHeight + 8 bytes per channel.
  std::array<std::vector<std::uint8_t>, kMaxPlanes> PreviewRows;
  std::int32_t PreviewWidth = 0;
  std::int32_t PreviewHeight = 0;
  std::int32_t LastPreviewRow = -1;

  // The job's separation table: one 65 x 65 x 65 byte table per channel.
  raster::SeparationTables SeparationTables;

  // Tick before which the status display does not refresh; 0 forces the
  // next refresh.
  std::int32_t OpenTick = 0;

  // The trailer went out whole: only such a document may be finished (a
  // queue's job printed, a file stored). Closing without it takes it back.
  bool DocumentEnded = false;

  // Job calls under way. The status window pumps events inside them, and a
  // click there may reach code that starts another job: preparing or
  // finalizing then would free the engine the running call still holds.
  int CallsRunning = 0;
};

// Held by every job call that writes to the device or refreshes the status
// window.
class JobCallScope {
 public:
  explicit JobCallScope(JobState &job) : job_(job) { ++job_.CallsRunning; }
  ~JobCallScope() { --job_.CallsRunning; }
  JobCallScope(const JobCallScope &) = delete;
  JobCallScope &operator=(const JobCallScope &) = delete;

 private:
  JobState &job_;
};

// What the gamut tools ask of whoever opened them: kind 2 prints a picture
// in the L*a*b* print form at xres x yres pixels per inch, kind 3 opens the
// settings dialog. True when it was done.
inline constexpr std::int32_t kPrintRequestPicture = 2;
inline constexpr std::int32_t kPrintRequestSettings = 3;
using PrintRequestHandler = std::function<bool(std::int32_t kind, const KvBitmap *bitmap,
                                               std::int32_t xres, std::int32_t yres)>;

// The mapping editor's memory slots "1" and "2" and the copy it keeps: they
// outlive each opening of the editor, for as long as the library is loaded.
struct GmaEditorMemory {
  std::array<std::optional<TGmaRecord>, 2> Slots;
  std::optional<TGmaRecord> Kept;
};

using EngineFactory = std::function<std::unique_ptr<TPrintEngine_Multi>(const TDriverSettings *)>;
using ChannelFactory = std::function<std::unique_ptr<OutputChannel>()>;

struct DriverState {
  TDriverSettings Settings{};  // all zero bytes until Initialize_Plugin
  TJobRecord JobRecord{};
  JobState Job;
  // 0 normally; 1: rows are ignored; 2: rows are separated, never printed.
  std::int32_t DebugPrintMode = 0;
  // Job-preparation switches of the settings dialog, all off at load.
  bool UseDefaultProfile = false;   // "Use Default Profile"
  bool GmaDisabledForJobs = false;  // "Disable GMA"
  bool CachedLutDisabled = false;   // "Disable Cached LUT"
  // Worker threads of a table build: 0 = the cores the process may use.
  int SeparationBuildThreads = 0;
  // The engine class registered at load, and the channel a job's engine
  // prints through (a CUPS queue or the output file). Tests put their own.
  EngineFactory MakeEngine;
  ChannelFactory MakeChannel;
  // The help file the settings dialog names; empty: "helpfile.ini" beside
  // the host program.
  std::string HelpFilePath;
  std::int32_t ApplicationWindow = 0;  // host's main window (data type 23), owner of the dialogs
  // Registered while the soft-proof window is open; empty otherwise, and the
  // tools then only prepare their pictures.
  PrintRequestHandler PrintRequest;
  GmaEditorMemory GmaEditor;
};

DriverState &Driver();

}  // namespace kv
