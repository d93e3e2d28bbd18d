/*
 * Forwards each step of a sheet job to the driver's own job functions, which work on the shared
 * state behind Driver(). Calls that do work in the job run inside Guard, so an exception ends as a
 * line on stderr and a plain return value instead of unwinding into the sheet code. The record
 * reset and the two state queries go to the driver state directly.
 */
#include "Drivers/job/sheets/job_calls.h"

#include <cstdio>
#include <exception>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/sheets/six_ink_rows.h"
#include "Drivers/print_core/settings/job_record.h"

namespace kv::sheets {

namespace {

// Result is deduced from onError, so its type has to match what the call returns: hence
// std::int32_t{1} for the printer. Both catch branches fall through to the final return. The body
// must return a value too, which is why the void calls below return a 0 that nobody reads.
template <typename Result, typename Body>
Result Guard(const char *name, Result onError, Body &&body) noexcept {
  try {
    return body();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Vantor_TX40: %s: %s\n", name, e.what());
  } catch (...) {
    std::fprintf(stderr, "Vantor_TX40: %s: unknown error\n", name);
  }
  return onError;
}

class DirectCalls final : public JobCalls {
 public:
  TJobRecord ResetJobRecord() override {
    DriverState &d = Driver();
    kv::ResetJobRecord(d.JobRecord, d.Settings);
    return d.JobRecord;
  }
  bool Prepare(std::int32_t sw, std::int32_t sh, std::int32_t ow, std::int32_t oh,
               std::int32_t type, const std::string &name) override {
    return Guard("Prepare_PrintJob", true,
                 [&] { return PreparePrintJob(sw, sh, ow, oh, type, name); });
  }
  std::int32_t OpenPrinter() override {
    return Guard("Plugin_OpenPrinter", std::int32_t{1}, [] { return kv::OpenPrinter(); });
  }
  bool StartDoc(const std::string &name) override {
    return Guard("Plugin_StartDoc", true, [&] { return kv::StartDoc(name); });
  }
  std::int32_t StartPage(std::int32_t page) override {
    return Guard("Plugin_StartPage", std::int32_t{0}, [&] { return kv::StartPage(page); });
  }
  bool PrintRow(const std::uint8_t *p0, const std::uint8_t *p1, const std::uint8_t *p2,
                const std::uint8_t *p3, std::int32_t count, std::int32_t,
                std::int32_t row) override {
    return Guard("Plugin_PrintRow", true, [&] { return kv::PrintRow(p0, p1, p2, p3, count, row); });
  }
  bool SixInkRow(const std::uint8_t *a, const std::uint8_t *b, std::int32_t count,
                 std::int32_t row) override {
    return Guard("six-ink row", true, [&] { return PrintSixInkRow(a, b, count, row); });
  }
  // With no result to return, an exception here is only logged; the caller carries on with its
  // next step.
  void EndPage() override {
    Guard("Plugin_EndPage", 0, [] {
      kv::EndPage();
      return 0;
    });
  }
  void EndDoc() override {
    Guard("Plugin_EndDoc", 0, [] {
      kv::EndDoc();
      return 0;
    });
  }
  void ClosePrinter() override {
    Guard("Plugin_ClosePrinter", 0, [] {
      kv::ClosePrinter();
      return 0;
    });
  }
  void Finalize() override {
    Guard("Finalize_PrintJob", 0, [] {
      FinalizePrintJob();
      return 0;
    });
  }
  std::int32_t Status() override { return Driver().JobRecord.Status; }
  // A job without an engine counts as not failed, so this can be asked at any stage.
  bool EngineFailed() override {
    const JobState &job = Driver().Job;
    return job.Engine && job.Engine->Failed;
  }
};

}  // namespace

// The object holds no data of its own, so one shared instance serves every caller.
JobCalls &DriverJobCalls() {
  static DirectCalls calls;
  return calls;
}

}  // namespace kv::sheets
