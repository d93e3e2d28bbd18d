#pragma once
// The job calls a sheet is printed with: the same steps a host takes through
// the exports, behind one interface so that a recording stand-in can watch
// the order and a test can make any call fail.
#include <cstdint>
#include <string>

#include "vantor_tx40.h"

namespace kv::sheets {

class JobCalls {
 public:
  virtual ~JobCalls() = default;
  // Resets the job record from the settings (as Get_Plugin_Settings does)
  // and returns a copy of it.
  virtual TJobRecord ResetJobRecord() = 0;
  virtual bool Prepare(std::int32_t sourceWidth, std::int32_t sourceHeight,
                       std::int32_t outputWidth, std::int32_t outputHeight, std::int32_t imageType,
                       const std::string &jobName) = 0;        // true = failed
  virtual std::int32_t OpenPrinter() = 0;                      // 0 = open
  virtual bool StartDoc(const std::string &documentName) = 0;  // true = failed
  virtual std::int32_t StartPage(std::int32_t page) = 0;
  // Plugin_PrintRow: row -1 hands a source row over, row >= 0 prints it.
  virtual bool PrintRow(const std::uint8_t *p0, const std::uint8_t *p1, const std::uint8_t *p2,
                        const std::uint8_t *p3, std::int32_t count, std::int32_t ignored,
                        std::int32_t row) = 0;  // true = stop
  // The six-ink sheets' own row entry: the two carrier rows of three bytes
  // a pixel instead of four host planes.
  virtual bool SixInkRow(const std::uint8_t *a, const std::uint8_t *b, std::int32_t count,
                         std::int32_t row) = 0;  // true = stop
  virtual void EndPage() = 0;
  virtual void EndDoc() = 0;
  virtual void ClosePrinter() = 0;
  virtual void Finalize() = 0;
  virtual std::int32_t Status() = 0;
  // Whether the job's engine has reported an output failure.
  virtual bool EngineFailed() = 0;
};

// The driver's own job functions, each guarded as its export is: an error
// becomes the call's failure result.
JobCalls &DriverJobCalls();

}  // namespace kv::sheets
