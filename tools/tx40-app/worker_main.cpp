// tx40-job: prints one job of the printer application through the driver's
// exports, in a process of its own (see worker_args.h). The server starts it;
// it is not meant to be run by hand.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/kvhost/contours.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/stop_signals.h"
#include "tools/tx40-app/driver_job.h"
#include "tools/tx40-app/raster_spool.h"
#include "tools/tx40-app/row_source.h"
#include "tools/tx40-app/worker_args.h"

namespace {

// A contour file larger than this is refused before it is read.
constexpr std::uintmax_t kMaxContourFileBytes = 16u << 20;

bool ReadContourFile(const std::string &path, std::vector<kvhost::Contour> *contours,
                     std::string *error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxContourFileBytes) {
    *error = "the cut contours \"" + path + "\" cannot be read";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return kvhost::ParseContours(text, contours, error);
}

int Work(const tx40app::WorkerRequest &r) {
  kvhost::Driver driver(r.driverPath);
  driver.fn().Initialize_Plugin();
  struct Finalize {
    const kvhost::Exports &fn;
    ~Finalize() { fn.Finalize_Plugin(); }
  } finalize{driver.fn()};

  const bool file = r.input == tx40app::WorkerRequest::Input::Image;
  std::unique_ptr<tx40app::RowSource> rows =
      file ? tx40app::OpenFileRows(r.inputFile, r.choices.monochrome)
           : tx40app::OpenRasterSpool(r.inputFile, r.width, r.xdpi, r.ydpi);
  tx40app::DriverJob job;
  job.name = r.name;
  job.choices = r.choices;
  job.outputFile = r.outputFile;
  job.log = [](const std::string &text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  // The server stops a cancelled job with SIGTERM: the job ends between rows
  // and the driver takes its unfinished output back.
  kvhost::StopSignals signals;
  job.cancelled = [&signals] { return signals.Caught(); };
  if (!r.contoursFile.empty()) {
    std::string error;
    if (!ReadContourFile(r.contoursFile, &job.contours, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  // Every page of a document is a job of its own on the device.
  const int pages = rows->PageCount();
  for (int page = 0; page < pages; ++page) {
    if (page > 0) rows = tx40app::OpenFileRows(r.inputFile, r.choices.monochrome, page);
    const tx40app::DriverJobResult result = tx40app::RunDriverJob(driver.fn(), *rows, job);
    if (!result.ok) {
      std::fprintf(stderr, "%s\n", result.error.c_str());
      return 1;
    }
    std::printf("page %d of %d: %d passes of %d x %d dots\n", page + 1, pages, result.passes,
                result.outputWidth, result.outputHeight);
  }
  // What the job took at most, for the server's log (and the tests that
  // check that memory does not grow with a page's length).
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) std::printf("peak memory %ld kB\n", usage.ru_maxrss);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto request = tx40app::ParseWorkerArgs(args, &error);
  if (!request) {
    std::fprintf(stderr, "tx40-job: %s\n", error.c_str());
    return 2;
  }
  try {
    return Work(*request);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
