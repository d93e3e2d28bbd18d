#pragma once
// Printing a spool file: a ".prn" file ripped earlier (the raw device stream)
// is copied unchanged to a print queue as one raw job.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Drivers/print_core/device/output_channel.h"

namespace kv {

inline constexpr std::size_t kSpoolBlockSize = 16384;
inline constexpr std::string_view kSpoolDocumentName = "Kelvastor";

// What the spooling window shows and how it reaches back into the copy. The
// default shows nothing and never aborts.
class SpoolProgress {
 public:
  virtual ~SpoolProgress() = default;
  virtual void Started(std::string_view /*fileName*/, std::uint64_t /*fileSize*/) {}
  // A block's write has failed; called before the user is asked what to do.
  virtual void WriteFailed() {}
  // After every block: the running total, total * 100 / size (0 for an empty
  // file), and whether the block's write failed.
  virtual void BlockSent(std::uint64_t /*totalSent*/, int /*percent*/, bool /*failed*/) {}
  // Lets the user interface run between blocks (and holds the copy while
  // paused); true once the user has confirmed Abort.
  virtual bool AbortRequested() { return false; }
  virtual void Finished() {}
};

// Copies `path` to queue `printerIndex` (-1: the default queue, as for jobs)
// through `channel` in blocks of kSpoolBlockSize bytes. Returns true when the
// copy ran (the file was sent, or the user stopped it); false when nothing
// could be started (a file that cannot be read, a queue that cannot be
// opened) and when the queue refused the document at its end, where the
// print service commits the job: nothing will print then. Every failure is
// told through kv::Ui().
bool SpoolPrintFile(const std::string &path, std::int32_t printerIndex, OutputChannel &channel,
                    SpoolProgress &progress);

// The longest spool file name taken from the host.
inline constexpr std::size_t kMaxSpoolFileNameLength = 4096;

// Plugin_SpoolPrintJob: the file named by the host's counted string, to the
// queue the settings choose, through the system's print service, under the
// "Spooling Print File" window when one can appear.
bool SpoolPrintJob(const char *countedFileName);

}  // namespace kv
