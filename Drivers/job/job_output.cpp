// Opening the output, the passes, the cut block and the end of a job: each
// call relays to the job's engine and keeps the job record's progress.
#include <cfloat>
#include <cmath>
#include <span>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/status_display.h"
#include "Drivers/platform/spooler/system_error.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/settings/job_record.h"

namespace kv {

namespace {

// The engine of a prepared job, or null.
TPrintEngine_Multi *JobEngine() {
  JobState &job = Driver().Job;
  return job.Prepared && job.Engine ? job.Engine.get() : nullptr;
}

// The engine takes single-precision millimetres; values beyond that range
// saturate instead of being undefined.
float ToSingle(double v) {
  if (std::isnan(v)) return static_cast<float>(v);
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

}  // namespace

std::int32_t OpenPrinter() {
  const JobCallScope running(Driver().Job);
  DriverState &d = Driver();
  TPrintEngine_Multi *engine = JobEngine();
  if (engine == nullptr) {
    Ui().Message("Cant Open Printer!\r\rNo print job has been prepared.", Severity::Error);
    return 1;
  }
  const TJobRecord &record = d.JobRecord;
  d.Job.DocumentEnded = false;
  if (engine->OpenPrinter(record.PrinterIndex, GetShortString(record.JobName),
                          GetShortString(record.OutputFile))) {
    d.Job.OpenTick = TickCount();
    Status().Open();
    return 0;
  }
  const OutputChannel *channel = engine->Channel();
  const std::int32_t code = channel ? channel->LastErrorCode() : 0;
  d.Job.OpenTick = 0;
  Status().Refresh();
  if (code != platform::kSilentOpenError) {
    std::string text = channel ? channel->LastErrorText() : std::string();
    if (text.empty()) text = platform::SystemErrorText(code);
    Ui().Message("Cant Open Printer!\r\r" + text, Severity::Error);
  }
  return 1;
}

bool StartDoc(const std::string &documentName) {
  const JobCallScope running(Driver().Job);
  TPrintEngine_Multi *engine = JobEngine();
  if (engine == nullptr) return true;
  TJobRecord &record = Driver().JobRecord;
  SetShortString(record.JobName, documentName);
  SetShortString(record.StatusText, kStatusPrintingHeader);
  record.PagesStarted = 0;
  engine->StartDoc();
  return engine->Failed;
}

std::int32_t StartPage(std::int32_t page) {
  const JobCallScope running(Driver().Job);
  TPrintEngine_Multi *engine = JobEngine();
  if (engine == nullptr) return 0;
  TJobRecord &record = Driver().JobRecord;
  record.StartTick = TickCount();
  record.PageNumber = page;
  SetShortString(record.StatusText, kStatusPrinting);
  record.PagesStarted += 1;
  Status().ClearPreview();
  // Every pass starts its screens at phase 0.
  engine->SetScreenAngles(std::span<const double, kMaxPlanes>(record.ScreenAngles));
  engine->StartPage();
  return 0;
}

void EndPage() {
  const JobCallScope running(Driver().Job);
  if (TPrintEngine_Multi *engine = JobEngine()) engine->EndPage();
}

std::int32_t StartCut() {
  const JobCallScope running(Driver().Job);
  if (TPrintEngine_Multi *engine = JobEngine()) engine->StartCut();
  return 0;
}

std::int32_t PrintVector(std::int32_t flags, double x, double y) {
  const JobCallScope running(Driver().Job);
  if (TPrintEngine_Multi *engine = JobEngine()) engine->Vector(flags, ToSingle(x), ToSingle(y));
  return 0;
}

void EndCut() {
  const JobCallScope running(Driver().Job);
  if (TPrintEngine_Multi *engine = JobEngine()) engine->EndCut();
}

void EndDoc() {
  const JobCallScope running(Driver().Job);
  DriverState &d = Driver();
  TPrintEngine_Multi *engine = JobEngine();
  if (engine == nullptr) return;
  SetShortString(d.JobRecord.StatusText, kStatusPrintingFooter);
  engine->EndDoc();
  if (engine->Failed) {
    // A trailer that did not go out is a job that did not print; the host
    // learns it from the status it polls.
    d.JobRecord.Status = kJobStatusOutputFailed;
    SetShortString(d.JobRecord.StatusText, kStatusPrintError);
    d.Job.DocumentEnded = false;
    return;
  }
  d.Job.DocumentEnded = true;
}

void ClosePrinter() {
  const JobCallScope running(Driver().Job);
  DriverState &d = Driver();
  TPrintEngine_Multi *engine = JobEngine();
  if (engine == nullptr) return;
  const bool failedBefore = d.JobRecord.Status == kJobStatusOutputFailed || engine->Failed;
  d.JobRecord.Status = 1;
  SetShortString(d.JobRecord.StatusText, kStatusFinalizing);
  d.Job.OpenTick = 0;
  // A document without its whole trailer (the host stopped, or a write
  // failed) is taken back, never handed on as a finished job.
  OutputChannel *channel = engine->Channel();
  if (channel != nullptr && (!d.Job.DocumentEnded || engine->Failed)) channel->Abandon();
  // The queue and the window close even when the last refresh fails; that
  // error then goes on to the caller.
  struct CloseAnyway {
    DriverState &d;
    TPrintEngine_Multi *engine;
    bool failedBefore;
    ~CloseAnyway() {
      try {
        const bool closed = engine->ClosePrinter();
        const OutputChannel *channel = engine->Channel();
        if (failedBefore || !closed || (channel != nullptr && channel->Failed())) {
          d.JobRecord.Status = kJobStatusOutputFailed;
          SetShortString(d.JobRecord.StatusText, kStatusPrintError);
          const std::string why = channel != nullptr ? channel->LastErrorText() : std::string();
          if (!why.empty())
            Ui().Message(std::string(kStatusPrintError) + "\r\r" + why, Severity::Error);
        }
      } catch (...) {
      }
      try {
        Status().Close();
      } catch (...) {
      }
    }
  } closer{d, engine, failedBefore};
  d.Job.DocumentEnded = false;
  Status().Refresh();
}

}  // namespace kv
