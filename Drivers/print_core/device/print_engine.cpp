/*
 * Manages the raster buffers and the output channel shared by the print engines. OpenPrinter takes
 * the channel as far as an open page, Write counts what it accepts and marks the engine failed on
 * a short count, and ClosePrinter runs the closing steps. The buffers exist only between
 * AllocateBuffers and FreeBuffers, and row work is finished before they are released.
 */
#include "Drivers/print_core/device/print_engine.h"

#include <string>
#include <utility>

#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/halftone/halftone.h"

namespace kv {

std::int64_t OutBufferSize(std::int64_t width, std::int32_t bitsPerDot) {
  // Packed bytes, rounded up, plus room for control bytes: 1000 one-bit dots pack to 125 bytes and
  // get a buffer of 126.
  const std::int64_t packed = bitsPerDot == 2 ? (width + 3) / 4 : (width + 7) / 8;
  return packed * 128 / 127 + 1;
}

TPrintEngine::TPrintEngine() : Halftone(RoutineForMethod(1)) {}

TPrintEngine::~TPrintEngine() {
  // During base destruction the virtual FinishRowWork resolves to the empty base version, so a
  // derived class's row work cannot be finished from here.
  FreeBuffers();
}

void TPrintEngine::AllocateBuffers(std::int32_t planes, std::int32_t bits, bool withErrorRows,
                                   std::int32_t width) {
  // Released before the checks, so a refused request leaves Buffers null rather than keeping the
  // old rows.
  FreeBuffers();
  if (planes < 1 || planes > kMaxPlanes) {
    throw EngineError("raster buffers: plane count " + std::to_string(planes) + " is outside 1.." +
                      std::to_string(kMaxPlanes));
  }
  if (width < 1 || width > kMaxRowDots) {
    throw EngineError("raster buffers: row width " + std::to_string(width) +
                      " dots is outside 1.." + std::to_string(kMaxRowDots));
  }
  auto b = std::make_unique<TRasterBuffers>();
  b->PlaneCount = planes;
  b->Width = width;
  b->Direction = 1;
  const auto rowSize = static_cast<std::size_t>(std::int64_t{width} + 8);
  for (int i = 0; i < planes; ++i) {
    b->PrintOrder[i] = i;
    // 65536 is 1.0 in 16.16; with the sine step at 0 this is an unrotated screen until
    // SetScreenAngles runs.
    b->ScreenSteps[i].CosineStep = 65536;
    b->PlaneRows[i].assign(rowSize, 0);
    if (withErrorRows) b->ErrorRows[i].assign(rowSize, 0);
  }
  b->OutBuffer.assign(static_cast<std::size_t>(OutBufferSize(width, bits == 2 ? 2 : 1)), 0);
  Buffers = std::move(b);
}

void TPrintEngine::FreeBuffers() {
  FinishRowWork();
  Buffers.reset();
}

void TPrintEngine::ClearRows() {
  if (!Buffers) return;
  for (int i = 0; i < Buffers->PlaneCount; ++i) {
    auto &row = Buffers->PlaneRows[i];
    std::fill_n(row.begin(), std::min<std::size_t>(row.size(), Buffers->Width), 0xFF);
  }
}

void TPrintEngine::ClearRows(std::uint32_t planes) {
  if (!Buffers) return;
  for (int i = 0; i < Buffers->PlaneCount; ++i) {
    // A mask of 5 clears planes 0 and 2 and leaves the others as they are.
    if ((planes >> i & 1u) == 0) continue;
    auto &row = Buffers->PlaneRows[i];
    std::fill_n(row.begin(), std::min<std::size_t>(row.size(), Buffers->Width), 0xFF);
  }
}

void TPrintEngine::SetHalftoneMethod(std::int32_t method) {
  HalftoneMethod = method;
  // The routine is chosen from the BitsPerDot of this moment, so a later change of depth needs
  // another call. The kv:: prefix reaches the free function, which the member of the same name
  // hides.
  Halftone = kv::SetHalftoneMethod(method, LevelsPerDot());
}

void TPrintEngine::SetScreenAngles(std::span<const double, kMaxPlanes> angles) {
  if (!Buffers) return;
  for (int i = 0; i < kMaxPlanes; ++i) {
    const ScreenStep steps = ScreenStepsForAngle(angles[i]);
    TScreenStep &s = Buffers->ScreenSteps[i];
    // Phases restart at zero, so repeating the call before each pass starts every pass from the
    // same screen position. Without buffers the call has no effect.
    s.PhaseA = 0;
    s.PhaseB = 0;
    s.CosineStep = steps.CosineStep;
    s.SineStep = steps.SineStep;
  }
}

void TPrintEngine::SetOutputChannel(std::unique_ptr<OutputChannel> channel) {
  channel_ = std::move(channel);
}

bool TPrintEngine::OpenPrinter(std::int32_t printerIndex, std::string_view documentName,
                               std::string_view outputFile) {
  // Assumed failed until the page is open, so every early return leaves it true.
  Failed = true;
  BytesWritten = 0;
  if (!channel_) return false;
  if (!channel_->Open(printerIndex, outputFile)) return false;
  documentName_ = std::string(documentName);
  if (!channel_->StartDoc(documentName, "RAW")) {
    Ui().Message(std::to_string(channel_->LastErrorCode()), Severity::Error);
    channel_->Close();
    return false;
  }
  if (!channel_->StartPage()) {
    // Only the steps that succeeded are undone, in reverse order; after a failed StartDoc that is
    // Close alone.
    channel_->EndDoc();
    channel_->Close();
    return false;
  }
  PrinterOpen = true;
  Failed = false;
  return true;
}

bool TPrintEngine::ClosePrinter() {
  PrinterOpen = false;
  if (!channel_) return false;
  // Each closing step runs even if the one before it failed, and only Close's result is returned.
  channel_->EndPage();
  channel_->EndDoc();
  return channel_->Close();
}

bool TPrintEngine::Write(std::span<const std::uint8_t> bytes) {
  if (!channel_) {
    Failed = true;
    return false;
  }
  const std::size_t written = channel_->Write(bytes);
  // A partial write still counts, so the total is what the channel accepted, not what was offered.
  BytesWritten += static_cast<std::int64_t>(written);
  if (written != bytes.size()) {
    Failed = true;
    return false;
  }
  return true;
}

bool TPrintEngine::Write(std::string_view bytes) {
  // Goes through the virtual overload, so a derived engine's override also sees text commands and
  // can write its pending rows first.
  return Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(bytes.data()),
                                             bytes.size()));
}

}  // namespace kv
