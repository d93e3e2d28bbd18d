#pragma once
// An output channel that keeps the job's bytes in memory, for tests and for
// tools that want the stream without a queue. Failures can be planted to
// exercise the engine's and the job's error paths.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Drivers/print_core/device/output_channel.h"

namespace kv {

class MemoryChannel final : public OutputChannel {
 public:
  // Planted failures; all off by default.
  struct Faults {
    bool failOpen = false;
    bool failStartDoc = false;
    bool failStartPage = false;
    bool failClose = false;
    // Writes succeed until this many bytes have been accepted in total; the
    // write that would cross the limit stores what fits and fails.
    std::size_t writeLimit = std::numeric_limits<std::size_t>::max();
  };

  MemoryChannel() = default;
  explicit MemoryChannel(Faults faults) : faults_(faults) {}

  bool Open(std::int32_t printerIndex, std::string_view outputFile) override;
  bool StartDoc(std::string_view documentName, std::string_view dataType) override;
  bool StartPage() override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  bool EndPage() override;
  bool EndDoc() override;
  bool Close() override;
  bool Failed() const override { return failed_; }
  // The job was taken back (Abandon) rather than completed.
  void Abandon() override { abandoned_ = true; }
  bool Abandoned() const { return abandoned_; }
  std::int32_t LastErrorCode() const override { return errorCode_; }
  std::string LastErrorText() const override { return errorText_; }

  // What the engine asked for, and what it sent.
  const std::vector<std::uint8_t> &Bytes() const { return bytes_; }
  // Sizes of the individual Write calls, in order.
  const std::vector<std::size_t> &WriteSizes() const { return writeSizes_; }
  std::int32_t PrinterIndex() const { return printerIndex_; }
  const std::string &OutputFile() const { return outputFile_; }
  const std::string &DocumentName() const { return documentName_; }
  const std::string &DataType() const { return dataType_; }
  bool IsOpen() const { return open_; }
  bool InDoc() const { return inDoc_; }
  bool InPage() const { return inPage_; }

  // Error code the planted failures report.
  static constexpr std::int32_t kPlantedError = 5;

 private:
  bool Fail(std::string text);

  Faults faults_{};
  std::vector<std::uint8_t> bytes_;
  std::vector<std::size_t> writeSizes_;
  std::int32_t printerIndex_ = 0;
  std::string outputFile_;
  std::string documentName_;
  std::string dataType_;
  bool open_ = false;
  bool inDoc_ = false;
  bool inPage_ = false;
  bool failed_ = false;
  bool abandoned_ = false;
  std::int32_t errorCode_ = 0;
  std::string errorText_;
};

}  // namespace kv
