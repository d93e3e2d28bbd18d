#pragma once
// The output channel of real jobs: a raw job on a CUPS queue, or, when the
// settings name an output file, that file ("rip to file"). Both receive the
// same bytes. A job that failed or was abandoned is taken back at its end:
// the queue's job is cancelled, the file keeps its previous content.
#include <memory>

#include "Drivers/platform/spooler/cups_channel.h"
#include "Drivers/platform/spooler/file_channel.h"
#include "Drivers/print_core/device/output_channel.h"

namespace kv::platform {

class SpoolerChannel final : public OutputChannel {
 public:
  bool Open(std::int32_t printerIndex, std::string_view outputFile) override;
  bool StartDoc(std::string_view documentName, std::string_view dataType) override;
  bool StartPage() override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  bool EndPage() override;
  bool EndDoc() override;
  bool Close() override;
  void Abandon() override { abandoned_ = true; }
  void SetStopFlag(const volatile std::int32_t *flag) override { queue_.SetStopFlag(flag); }
  bool Failed() const override { return failed_; }
  std::int32_t LastErrorCode() const override { return errorCode_; }
  std::string LastErrorText() const override { return errorText_; }

  // The queue a queue job went to (empty for a file).
  const std::string &QueueName() const { return queue_.QueueName(); }

 private:
  enum class Target { None, Queue, File };
  bool Fail(int code, std::string text);
  template <typename Channel>
  bool Check(bool ok, const Channel &channel);

  Target target_ = Target::None;
  CupsQueueChannel queue_;
  FileChannel file_;
  bool inDoc_ = false;
  bool inPage_ = false;
  bool abandoned_ = false;
  bool failed_ = false;
  std::int32_t errorCode_ = 0;
  std::string errorText_;
};

// The channel the engine of a real job prints through.
std::unique_ptr<OutputChannel> MakeSpoolerChannel();

}  // namespace kv::platform
