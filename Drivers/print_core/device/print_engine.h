#pragma once
// The print engines: one per job. TPrintEngine owns the output channel, the
// raster buffers and the per-plane screen steps; TPrintEngine_Generic knows
// the planes of each ink set and halftones a whole row; TPrintEngine_Multi
// speaks the device's command language (device_language.h).
//
// Order of calls for one job: construct; DotStyle; SetInkSet; SetHalftoneMethod;
// AllocateBuffers; SetupPlanes; SetScreenAngles; SetOutputChannel; OpenPrinter;
// StartDoc; per ribbon pass SetScreenAngles, StartPage, one ClearRows + fill +
// PrintRow per output row, EndPage; optionally StartCut, Vector..., EndCut;
// EndDoc; ClosePrinter; destruction.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/device/carry_diffusion.h"
#include "Drivers/print_core/device/engine_error.h"
#include "Drivers/print_core/device/fill_stage.h"
#include "Drivers/print_core/device/output_channel.h"
#include "Drivers/print_core/device/sent_row_pipeline.h"
#include "Drivers/print_core/halftone/halftone_method.h"
#include "vantor_tx40.h"

namespace kv {

constexpr int kMaxPlanes = 8;
// The job header carries the row width plus 9 in 16 bits, so no wider row can
// be described to the device; this also keeps every compressed row well below
// the 16-bit length of a row header.
constexpr std::int32_t kMaxRowDots = 65535 - 9;

// Class bits of TRasterBuffers::PlaneFlags, OR-ed with the bits per dot.
constexpr std::int32_t kPlanePlain = 8;     // halftoned with the plain level table
constexpr std::int32_t kPlaneSplit = 16;    // halftoned with the split table, then split
constexpr std::int32_t kPlaneDerived = 32;  // filled by the split, not halftoned

// Per-plane screen state in 16.16 fixed point. Each halftoned row adds the
// sine step to phase A and the cosine step to phase B.
struct TScreenStep {
  std::int32_t PhaseA = 0;
  std::int32_t PhaseB = 0;
  std::int32_t CosineStep = 65536;
  std::int32_t SineStep = 0;
};

// The engine's per-job rows. Arrays have one entry per plane index; the first
// PlaneCount are used.
struct TRasterBuffers {
  std::int32_t Width = 0;
  std::int32_t Direction = 1;  // the job negates it before every row (serpentine)
  std::int32_t Row = 0;        // output row being printed, set by the job
  std::int32_t PlaneCount = 0;
  std::array<std::int32_t, kMaxPlanes> PrintOrder{};
  std::array<std::int32_t, kMaxPlanes> PlaneFlags{};
  // Width + 8 bytes each: ink amounts (255 = no ink) before halftoning, dot
  // levels after, packed row bytes after encoding.
  std::array<std::vector<std::uint8_t>, kMaxPlanes> PlaneRows;
  // Width + 8 entries each, only when error diffusion is used.
  std::array<std::vector<std::int32_t>, kMaxPlanes> ErrorRows;
  std::vector<std::uint8_t> OutBuffer;  // one compressed row
  std::array<TScreenStep, kMaxPlanes> ScreenSteps{};
};

// Size of OutBuffer for a row of `width` dots, computed in 64 bits.
std::int64_t OutBufferSize(std::int64_t width, std::int32_t bitsPerDot);

// The row halftone routine applied to every plane (error diffusion or the
// threshold screen): source and destination may be the same row.
using HalftoneRoutine = void (*)(const std::uint8_t *source, std::uint8_t *destination,
                                 std::int32_t *errorRow, std::int32_t width, std::int32_t sineStep,
                                 std::int32_t cosineStep, std::int32_t direction);

class TPrintEngine {
 public:
  TPrintEngine();
  // Frees the buffers. Does not run the close sequence of the channel; the
  // channel itself is released (which abandons an unfinished job).
  virtual ~TPrintEngine();
  TPrintEngine(const TPrintEngine &) = delete;
  TPrintEngine &operator=(const TPrintEngine &) = delete;

  // Virtual operations in slot order.
  virtual void SetInkSet(std::int32_t inkSet) = 0;
  // Throws EngineError when planes is not 1..8 or width not 1..kMaxRowDots.
  virtual void AllocateBuffers(std::int32_t planes, std::int32_t bits, bool withErrorRows,
                               std::int32_t width);
  virtual void SetupPlanes() = 0;
  virtual bool OpenPrinter(std::int32_t printerIndex, std::string_view documentName,
                           std::string_view outputFile);
  virtual bool ClosePrinter();
  virtual bool Write(std::span<const std::uint8_t> bytes);
  virtual void StartDoc() = 0;
  virtual void PrintRow(TRasterBuffers &buffers) = 0;
  virtual void EndDoc() = 0;
  virtual void SelectRibbon(std::int32_t /*code*/) {}
  virtual void StartPage() {}
  virtual void EndPage() {}
  virtual void StartCut() {}
  virtual void EndCut() {}
  virtual void Vector(std::int32_t /*flags*/, float /*x*/, float /*y*/) {}

  // Angles in degrees, one per plane index (the job's ScreenAngles).
  void SetScreenAngles(std::span<const double, kMaxPlanes> angles);
  void SetHalftoneMethod(std::int32_t method);
  void FreeBuffers();
  // Fills the first Width bytes of every used plane row with 255 (no ink).
  void ClearRows();
  // The same for the used planes whose bit is set in `planes`.
  void ClearRows(std::uint32_t planes);

  // The channel OpenPrinter uses; the job installs the platform's channel.
  void SetOutputChannel(std::unique_ptr<OutputChannel> channel);
  OutputChannel *Channel() const { return channel_.get(); }
  bool Write(std::string_view bytes);

  // Fields the job reads and sets.
  bool PrinterOpen = false;
  bool Failed = false;
  std::int64_t BytesWritten = 0;  // since the last OpenPrinter
  std::unique_ptr<TRasterBuffers> Buffers;
  HalftoneRoutine Halftone = nullptr;
  std::int32_t HalftoneMethod = 1;
  std::int32_t InkSet = 0;
  std::int32_t DotStyle = 0;  // 3..5 mean two bits per dot
  std::int32_t PlaneCount = 4;
  std::int32_t BitsPerDot = 1;
  std::int32_t ImageWidth = 0;
  std::int32_t ImageLength = 0;

  // Document name of the open job (what the channel was given).
  const std::string &DocumentName() const { return documentName_; }

 protected:
  // Dot levels per plane for the current settings: L = 3 for two bits per
  // dot, else 1.
  std::int32_t LevelsPerDot() const { return BitsPerDot == 2 ? 3 : 1; }
  // Called before the buffers are freed or replaced: whatever still works
  // on them behind the host's calls must be done.
  virtual void FinishRowWork() {}

 private:
  std::unique_ptr<OutputChannel> channel_;
  std::string documentName_;
};

class TPrintEngine_Generic : public TPrintEngine {
 public:
  TPrintEngine_Generic();

  void SetInkSet(std::int32_t inkSet) override;
  void SetupPlanes() override;
  void StartDoc() override {}
  // Halftones every used plane of the row and splits the light-ink planes.
  void PrintRow(TRasterBuffers &buffers) override;
  void EndDoc() override {}
};

class TPrintEngine_Multi : public TPrintEngine_Generic {
 public:
  // settings is read whenever a command that carries a settings field is
  // built (the job passes its global record); null uses an all-zero record.
  explicit TPrintEngine_Multi(const TDriverSettings *settings = nullptr);

  void SetInkSet(std::int32_t inkSet) override;
  void SetupPlanes() override;
  void StartDoc() override;
  void PrintRow(TRasterBuffers &buffers) override;
  // Fills the plane rows of the row being printed, Width dots each, as the
  // job would fill PlaneRows before PrintRow: each plane on the thread that
  // halftones it (a sent-row worker, a worker diffusing carried planes, or
  // the host's thread). Its context must stay as it is until
  // FillsDoneThrough(LastFilledRow()), as read after the PrintRow call.
  struct PlaneFiller {
    device::PlaneFillFunction fill = nullptr;
    const void *context = nullptr;
    explicit operator bool() const { return fill != nullptr; }
  };
  // The number of the last row printed with a filler; rows printed with a
  // filler are numbered from 1 in the order printed.
  std::uint64_t LastFilledRow() const { return filledRows_; }
  // Whether the fillers of every row numbered `row` or lower have run (so
  // their contexts are free again). Does not wait.
  bool FillsDoneThrough(std::uint64_t row) const {
    return sentRows_.FillsDoneThrough(row) && carry_.FillsDoneThrough(row) &&
           fills_[0].FillsDoneThrough(row) && fills_[1].FillsDoneThrough(row);
  }
  // Rows printed with a filler whose fills may still be waiting on the
  // workers (the ones before them are done): every pipeline blocks the
  // host's thread once it holds that many.
  int FilledRowsInFlight() const {
    return sentRows_.Workers() * device::SentRowPipeline::kDepth +
           (carry_.Workers() > 0 ? device::CarryDiffusion::kDepth : 0);
  }
  // Ends the row workers, dropping their rows (the job is being taken down).
  void DropRowWork() {
    sentRows_.Stop();
    carry_.Stop();
    StopFillStages();
  }
  // Whether PrintRow may be given a filler rather than filled planes: a
  // document whose sent rows go to the workers (a diffused one with fill
  // stages).
  bool TakesPlaneFillers() const;
  // PrintRow with the planes it reads left to `fill`; the same stream.
  void PrintRow(TRasterBuffers &buffers, PlaneFiller fill);
  // Waits for the rows on the workers and writes them (what reads the
  // fillers' data changes next).
  void FinishRows() { FinishRowWork(); }
  void EndDoc() override;
  void SelectRibbon(std::int32_t code) override;
  void StartPage() override;
  void EndPage() override;
  void StartCut() override;
  void EndCut() override;
  void Vector(std::int32_t flags, float x, float y) override;
  void AllocateBuffers(std::int32_t planes, std::int32_t bits, bool withErrorRows,
                       std::int32_t width) override;
  // Writes the rows still on the workers first, so that every command
  // lands after the rows before it.
  bool Write(std::span<const std::uint8_t> bytes) override;
  using TPrintEngine::Write;

  // A forced single ribbon: selects the ribbon now, and from then on every
  // row sends plane 0 and StartPage selects nothing. StartDoc clears it.
  void ForceSingleRibbon(std::int32_t code);

  void SetSettings(const TDriverSettings *settings) { settings_ = settings; }

  // Bit i set: a PrintRow of the current pass reads plane row i, so the job
  // fills only these. Every used plane when HalftoneEveryPlane is set.
  std::uint32_t PlanesRead(const TRasterBuffers &buffers) const;
  // The planes of the current pass and of the next: what a source row
  // handed over now may be printed with, should the host start the next
  // pass in between.
  std::uint32_t PlanesReadThisOrNextPass(const TRasterBuffers &buffers) const;

  // True: every row halftones every plane, as TPrintEngine_Generic does,
  // whatever the pass sends; the plain form the usual one is checked
  // against. False: a row halftones only the planes this pass or a later one
  // needs (sent_planes.h) and moves the shared generator on by the draws of
  // the others, which gives the same stream. An engine prints one document
  // in this form: a second StartDoc would need error rows it no longer kept.
  bool HalftoneEveryPlane = false;

  // Cores the engine may use for rows (the job sets the usable cores). With
  // more than one, the row a pass sends is finished on worker threads behind
  // the host's calls (sent_row_pipeline.h): screened rows on that many - 1
  // workers side by side, diffused rows on one; the diffusion of the planes
  // a pass carries but does not send runs on up to that many - 2 more (see
  // carry_diffusion.h), else on the host's thread, and with those a fill
  // stage fills diffused rows given as fillers ahead of them (fill_stage.h).
  // Read when the document starts.
  int RowThreads = 1;

  std::int32_t PassCounter = 0;
  bool SingleRibbon = false;

  // Set when EndDoc found a Footer file it could not read (or one beyond
  // kMaxFooterBytes) and skipped it.
  bool FooterSkipped = false;

 private:
  const TDriverSettings &Settings() const;
  // The plane the current pass (or the given one) sends, or -1 for none.
  std::int32_t PlaneForPass(const TRasterBuffers &buffers) const;
  std::int32_t PlaneForPass(const TRasterBuffers &buffers, std::int32_t pass) const;
  // Whether the row routine is one whose draws and state the sending form
  // knows how to reproduce.
  bool HalftonesOnlySentPlanes() const;
  std::uint32_t PlanesToHalftone(const TRasterBuffers &buffers, std::int32_t pass) const;
  // The sending form of TPrintEngine_Generic::PrintRow (print_row_sent.cpp).
  // True when the row went to the sent-row workers, which encode it; the
  // row is then written by a later call.
  bool HalftoneSentPlanes(TRasterBuffers &buffers);
  // Fills in the split of the sent plane for the workers; false when a plane
  // it involves has no row (the host's thread then does the row).
  bool SentSplit(const TRasterBuffers &buffers, device::SentRow &row) const;
  void FinishRowWork() override;
  // Writes every row the sent-row workers hold, in order.
  void FlushSentRows();
  // Packs, encodes and writes the sent plane's row from PlaneRows.
  void WriteSentRow(TRasterBuffers &buffers);
  // Runs the filler of this row (if any) into PlaneRows, on this thread, for
  // the planes of `planes` the row reads and that are not filled yet.
  void FillPlanesHere(TRasterBuffers &buffers, std::uint32_t planes = ~0u);
  PlaneFiller filler_;            // the row's, while PrintRow(buffers, fill) runs
  std::uint32_t filledHere_ = 0;  // the planes of PlaneRows it filled so far
  std::uint64_t filledRows_ = 0;  // rows printed with a filler
  std::vector<std::uint8_t> fillScratch_;

  // Two, taking the rows in turn: one alone separating a row's four or more
  // planes is about as slow as the diffusion of one. Declared first so that
  // they go last: the workers may wait for their rows.
  std::array<device::FillStage, 2> fills_;
  void StopFillStages() {
    for (auto &f : fills_) f.Stop();
  }
  device::CarryDiffusion carry_;
  device::SentRowPipeline sentRows_;
  // The plane whose rows the sent-row workers diffuse (-1: none yet): a
  // change waits for them first.
  std::int32_t pipelinedPlane_ = -1;
  // Which worker each carried plane went to on the last row (-1: none) and
  // the pass of that row: a change waits for the workers first.
  std::array<std::int8_t, kMaxPlanes> carriedBy_{};
  std::int32_t carriedPass_ = -1;

  const TDriverSettings *settings_ = nullptr;
  std::string command_;  // scratch for the ribbon selection
};

}  // namespace kv
