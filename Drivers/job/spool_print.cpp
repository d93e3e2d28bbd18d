#include "Drivers/job/spool_print.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "Drivers/job/counted_string.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/spool_window.h"
#include "Drivers/platform/spooler/spooler_channel.h"
#include "Drivers/platform/spooler/system_error.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv {

namespace {

constexpr std::string_view kUnableToPrint = "Unable to Print!\r\r";
constexpr std::string_view kPrintingError = "Printing Error:";
constexpr std::string_view kContinueQuestion =
    "There was a problem with the current print job.\rDo you wish to continue?";

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void Tell(std::string_view head, const std::string &text) {
  Ui().Message(std::string(head) + text, Severity::Error);
}

std::string FileError(std::string_view what, const std::string &path, int code) {
  return std::string(what) + " \"" + path + "\": " + platform::SystemErrorText(code);
}

std::string BaseName(const std::string &path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool SpoolPrintFile(const std::string &path, std::int32_t printerIndex, OutputChannel &channel,
                    SpoolProgress &progress) {
  // The file first: nothing is sent to a queue for a file that is not there.
  errno = 0;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    Tell(kUnableToPrint, FileError("Cannot open the print file", path, errno));
    return false;
  }
  struct stat info {};
  if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    Tell(kUnableToPrint, FileError("Cannot read the print file", path, EISDIR));
    return false;
  }
  const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);

  if (!channel.Open(printerIndex, "")) {
    std::string text = channel.LastErrorText();
    channel.Close();
    Tell(kUnableToPrint, text);
    return false;
  }
  if (!channel.StartDoc(kSpoolDocumentName, "RAW")) {
    std::string text = channel.LastErrorText();
    channel.Close();
    Tell(kUnableToPrint, text);
    return false;
  }
  if (!channel.StartPage()) {
    std::string text = channel.LastErrorText();
    channel.EndDoc();
    channel.Close();
    Tell(kUnableToPrint, text);
    return false;
  }

  progress.Started(BaseName(path), size);
  std::vector<std::uint8_t> block(kSpoolBlockSize);
  std::uint64_t total = 0;
  bool told = false;  // the user has seen an error for this copy
  for (;;) {
    std::size_t n = std::fread(block.data(), 1, block.size(), file.get());
    if (n == 0) {
      // End of file, or a read that gives nothing: the copy ends either way.
      if (std::ferror(file.get())) {
        Tell(kPrintingError, FileError("Cannot read the print file", path, EIO));
        told = true;
      }
      break;
    }
    std::size_t written = channel.Write({block.data(), n});
    const bool failed = written != n;
    bool stop = false;
    if (failed) progress.WriteFailed();
    // Retry goes on with the next block; the failed one is not sent again.
    if (failed &&
        Ui().Question(kContinueQuestion, Buttons::AbortRetry, Answer::Abort) != Answer::Retry) {
      Tell(kPrintingError, channel.LastErrorText());
      told = true;
      stop = true;
    }
    total += written;
    progress.BlockSent(total, size ? static_cast<int>(total * 100 / size) : 0, failed);
    if (stop || progress.AbortRequested()) {
      // What was sent of a stopped copy must not print as a whole job.
      channel.Abandon();
      break;
    }
  }
  file.reset();
  channel.EndPage();
  bool finished = channel.EndDoc();
  bool closed = channel.Close();
  progress.Finished();
  if (!(finished && closed)) {
    // The print service takes the job only here: a refusal means nothing
    // prints, which must not look like a sent file. After a failed block
    // the user has already been told and chose to stop.
    if (told) return true;
    Tell(kPrintingError, channel.LastErrorText());
    return false;
  }
  if (size == 0)
    Ui().Message("The print file \"" + path + "\" is empty: nothing was sent.",
                 Severity::Information);
  return true;
}

bool SpoolPrintJob(const char *countedFileName) {
  CountedStringArg name(countedFileName, kMaxSpoolFileNameLength);
  if (!name.Valid()) {
    Tell(kUnableToPrint, "The name of the print file is not valid.");
    return false;
  }
  if (name.Text().empty()) {
    Tell(kUnableToPrint, "No print file was named.");
    return false;
  }
  std::unique_ptr<OutputChannel> channel = platform::MakeSpoolerChannel();
  const std::int32_t index = Driver().Settings.PrinterIndex;
  if (const ui::UiModuleEntry *module = ui::Module()) {
    SpoolWindow window(name.Text(), index, *channel, SpoolQueueName(index));
    module->exec(kSpoolWindowName.data(), &window);
    if (window.Started()) return window.Result();
    // Closed before the copy began: nothing was sent.
    if (window.Shown()) return false;
    // No window could appear (nobody to see it): copy without one.
  }
  SpoolProgress progress;
  return SpoolPrintFile(name.Text(), index, *channel, progress);
}

}  // namespace kv
