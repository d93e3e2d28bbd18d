/*
 * Builds the device's byte stream: a job header, then for each pass a ribbon selection, packed
 * rows and an end-of-pass mark, and finally a trailer with an optional footer; separate calls add
 * cut commands. A pass sends one plane, picked from PrintOrder by PassCounter. Rows may be
 * halftoned and encoded by worker threads, so direct output goes through Write, which first
 * flushes the queued rows and so keeps the stream in order. StartDoc starts the workers, and a
 * change of pass or buffers has to finish their work first.
 */
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/footer_file.h"
#include "Drivers/print_core/device/print_engine.h"

namespace kv {

namespace {

// Entries are planes in the order of their passes. For ink set 1, pass 1 sends plane 3 and pass 6
// sends plane 0; entries 6 and 7 lie past its six planes, so PlaneForPass does not reach them.
constexpr std::array<std::int32_t, kMaxPlanes> kOrderInkSet1 = {3, 4, 5, 2, 1, 0, 6, 7};
constexpr std::array<std::int32_t, kMaxPlanes> kOrderInkSet5 = {3, 4, 5, 6, 7, 2, 1, 0};
constexpr std::array<std::int32_t, kMaxPlanes> kOrderDefault = {3, 2, 1, 0, 4, 5, 6, 7};

const TDriverSettings &ZeroSettings() {
  static const TDriverSettings zero{};
  return zero;
}

}  // namespace

// The settings are not copied: they must outlive the engine's use of them, and a null pointer
// reads as all zeros.
TPrintEngine_Multi::TPrintEngine_Multi(const TDriverSettings *settings) : settings_(settings) {
  TPrintEngine_Multi::SetInkSet(0);
}

const TDriverSettings &TPrintEngine_Multi::Settings() const {
  return settings_ != nullptr ? *settings_ : ZeroSettings();
}

void TPrintEngine_Multi::SetInkSet(std::int32_t inkSet) {
  TPrintEngine_Generic::SetInkSet(inkSet);
  // Follows DotStyle as it is at this call, so DotStyle has to be set first.
  BitsPerDot = (DotStyle >= 3 && DotStyle <= 5) ? 2 : 1;
}

void TPrintEngine_Multi::SetupPlanes() {
  TPrintEngine_Generic::SetupPlanes();
  if (!Buffers) return;
  Buffers->PrintOrder = InkSet == 1 ? kOrderInkSet1 : InkSet == 5 ? kOrderInkSet5 : kOrderDefault;
}

void TPrintEngine_Multi::StartDoc() {
  Write(device::EncodeJobHeader(Settings().UseWax != 0, ImageWidth, ImageLength));
  PassCounter = 0;
  SingleRibbon = false;
  FinishRowWork();
  carry_.Stop();
  sentRows_.Stop();
  StopFillStages();
  pipelinedPlane_ = -1;
  if (!Buffers || RowThreads < 2 || !HalftonesOnlySentPlanes()) return;
  const bool diffusion = !Buffers->ErrorRows[0].empty();
  // With workers for the carried planes the host's thread has time to
  // encode the diffused rows; on two cores it does not.
  const bool carrying = diffusion && RowThreads > 2 && PlaneCount > 1;
  // With RowThreads 4 and four planes, diffusion gets one sent-row worker and two carrying ones,
  // while screening gets three sent-row workers and no carrying ones.
  sentRows_.Start(diffusion ? 1 : RowThreads - 1, Buffers->Width, BitsPerDot, carrying);
  if (carrying) {
    carry_.Start(std::min(RowThreads - 2, PlaneCount - 1), PlaneCount, Buffers->Width);
    // Room for every row the workers may still copy from, and the next.
    for (auto &f : fills_) f.Start(FilledRowsInFlight() / 2 + 2, Buffers->Width);
  }
}

bool TPrintEngine_Multi::Write(std::span<const std::uint8_t> bytes) {
  FlushSentRows();
  return TPrintEngine::Write(bytes);
}

void TPrintEngine_Multi::FlushSentRows() {
  if (sentRows_.Idle()) return;
  // The base Write is called here, since this class's own would come back into this flush.
  sentRows_.Drain([this](std::span<const std::uint8_t> header, std::span<const std::uint8_t> row) {
    TPrintEngine::Write(header);
    TPrintEngine::Write(row);
  });
}

void TPrintEngine_Multi::AllocateBuffers(std::int32_t planes, std::int32_t bits, bool withErrorRows,
                                         std::int32_t width) {
  // Workers hold pointers into the plane and error rows, so they are finished and stopped before
  // the rows are reallocated; StartDoc starts them again.
  FinishRowWork();
  carry_.Stop();
  sentRows_.Stop();
  StopFillStages();
  TPrintEngine::AllocateBuffers(planes, bits, withErrorRows, width);
}

void TPrintEngine_Multi::FinishRowWork() {
  carry_.Drain();
  FlushSentRows();
  // No plane belongs to a worker any more, so the next row makes its assignment afresh.
  carriedBy_.fill(-1);
  pipelinedPlane_ = -1;
}

void TPrintEngine_Multi::SelectRibbon(std::int32_t code) {
  // A code without a ribbon byte would leave the selection command one
  // parameter short and the device would misread the bytes after it; such a
  // selection is not sent.
  const auto ribbon = device::RibbonByte(code);
  if (!ribbon) return;
  command_ = device::EncodeRibbonSelect(*ribbon);
  Write(command_);
}

// Holds until StartDoc: StartPage selects no further ribbon, and PlaneForPass answers plane 0
// whatever the pass.
void TPrintEngine_Multi::ForceSingleRibbon(std::int32_t code) {
  SingleRibbon = true;
  SelectRibbon(code);
}

void TPrintEngine_Multi::StartPage() {
  FinishRowWork();
  ++PassCounter;
  if (SingleRibbon || !Buffers) return;
  // The host never runs more passes than there are print-order entries.
  if (PassCounter < 1 || PassCounter > kMaxPlanes) return;
  // Ribbon codes count from 1, so plane 3 is selected as 4.
  SelectRibbon(Buffers->PrintOrder[PassCounter - 1] + 1);
}

std::int32_t TPrintEngine_Multi::PlaneForPass(const TRasterBuffers &buffers) const {
  return PlaneForPass(buffers, PassCounter);
}

std::int32_t TPrintEngine_Multi::PlaneForPass(const TRasterBuffers &buffers,
                                              std::int32_t pass) const {
  if (SingleRibbon) return 0;
  const std::int32_t planes = std::min(PlaneCount, kMaxPlanes);
  // A pass outside 1 to the plane count gives -1, and WriteSentRow then sends nothing.
  if (pass < 1 || pass > planes) return -1;
  return buffers.PrintOrder[pass - 1];
}

void TPrintEngine_Multi::PrintRow(TRasterBuffers &buffers) {
  if (HalftonesOnlySentPlanes()) {
    // True means the workers took the row and its bytes come out through their queue; false leaves
    // the row here to be sent.
    if (HalftoneSentPlanes(buffers)) return;
  } else {
    // The plain form halftones on this thread with the same error rows, so rows still carried by
    // workers must be done first.
    FinishRowWork();
    TPrintEngine_Generic::PrintRow(buffers);
  }
  WriteSentRow(buffers);
}

bool TPrintEngine_Multi::TakesPlaneFillers() const {
  // A diffused row without fill stages is separated on the host's thread
  // as before: once for all its planes there is cheaper than once on each
  // thread that diffuses one, and on two cores that thread is the busiest.
  return sentRows_.Workers() > 0 && HalftonesOnlySentPlanes() && Halftone != nullptr && Buffers &&
         (Buffers->ErrorRows[0].empty() || fills_[0].Running());
}

void TPrintEngine_Multi::FillPlanesHere(TRasterBuffers &buffers, std::uint32_t planes) {
  if (!filler_) return;
  const std::uint32_t todo = PlanesRead(buffers) & planes & ~filledHere_;
  std::array<device::PlaneTarget, kMaxPlanes> targets{};
  std::size_t n = 0;
  for (int p = 0; p < buffers.PlaneCount && p < kMaxPlanes; ++p) {
    auto &row = buffers.PlaneRows[static_cast<std::size_t>(p)];
    if ((todo >> p & 1u) != 0 && row.size() >= static_cast<std::size_t>(buffers.Width))
      targets[n++] = device::PlaneTarget{p, row.data()};
  }
  filledHere_ |= todo;
  if (n != 0) filler_.fill(filler_.context, std::span(targets.data(), n), fillScratch_);
}

void TPrintEngine_Multi::PrintRow(TRasterBuffers &buffers, PlaneFiller fill) {
  // The running count identifies the row to the workers and picks its fill stage.
  ++filledRows_;
  filler_ = fill;
  filledHere_ = 0;
  // The filler is the caller's for this call only.
  struct Drop {
    TPrintEngine_Multi &e;
    ~Drop() { e.filler_ = PlaneFiller{}; }
  } drop{*this};
  if (!TakesPlaneFillers()) {
    FillPlanesHere(buffers);
    filler_ = PlaneFiller{};
    PrintRow(buffers);
    return;
  }
  if (!HalftoneSentPlanes(buffers)) WriteSentRow(buffers);
}

void TPrintEngine_Multi::WriteSentRow(TRasterBuffers &buffers) {
  const std::int32_t plane = PlaneForPass(buffers);
  if (plane < 0 || plane >= buffers.PlaneCount || buffers.Width < 1) return;
  auto &row = buffers.PlaneRows[plane];
  if (row.size() < static_cast<std::size_t>(buffers.Width)) return;
  // Packing overwrites the row in place, so its unpacked dots are gone afterwards. The header
  // carries the encoded length and can only be made after the encoding.
  const std::size_t packed = device::PackRow(row.data(), buffers.Width, BitsPerDot);
  const std::size_t n = device::PackBitsEncode(std::span<const std::uint8_t>(row.data(), packed),
                                               std::span<std::uint8_t>(buffers.OutBuffer));
  const auto header = device::EncodeRowHeader(n);
  Write(std::span<const std::uint8_t>(header));
  Write(std::span<const std::uint8_t>(buffers.OutBuffer.data(), n));
}

void TPrintEngine_Multi::EndPage() {
  // Write alone would flush the sent rows but not wait for the planes the carrying workers still
  // diffuse.
  FinishRowWork();
  Write(device::kEndOfPass);
}

void TPrintEngine_Multi::StartCut() {
  const TDriverSettings &s = Settings();
  Write(device::EncodeCutHeader(s.PenMode != 0, s.CutVelocity, s.CutForce));
}

void TPrintEngine_Multi::Vector(std::int32_t flags, float x, float y) {
  Write(device::EncodeCutPoint(flags, x, y));
}

void TPrintEngine_Multi::EndCut() {
  Write(device::kCutTrailer);
}

void TPrintEngine_Multi::EndDoc() {
  FinishRowWork();
  Write(device::kDocumentTrailer);
  const device::FooterFile footer = device::ReadFooterFile(GetShortString(Settings().Footer));
  // The document trailer is already written here, so an unreadable footer costs only the footer
  // and a warning. A status that is neither Loaded nor Unreadable sends nothing and shows no
  // message.
  FooterSkipped = footer.status == device::FooterStatus::Unreadable;
  if (FooterSkipped)
    Ui().Message("The footer file \"" + GetShortString(Settings().Footer) +
                     "\" is not sent: " + footer.why + ".",
                 Severity::Warning);
  if (footer.status == device::FooterStatus::Loaded && !footer.bytes.empty()) {
    Write(footer.bytes);
  }
}

}  // namespace kv
