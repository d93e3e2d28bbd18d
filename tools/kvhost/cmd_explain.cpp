// kvhost explain JOB.prn [--png OUT.png] [--dpi X[,Y]] [--bits 1|2] [--inkset N]
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/stream_render.h"

namespace kvhost {
namespace {

// A file (or a pipe, or a device) read in pieces.
class FileSource final : public kv::device::ByteSource {
 public:
  // A failed open is kept as text at once, before another call can change errno; callers ask
  // Opened(). O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  explicit FileSource(const std::string &path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {
    if (fd_ < 0) error_ = std::strerror(errno);
  }
  ~FileSource() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileSource(const FileSource &) = delete;
  FileSource &operator=(const FileSource &) = delete;

  bool Opened() const { return fd_ >= 0; }
  const std::string &Error() const { return error_; }
  std::size_t BytesRead() const { return read_; }

  // Returns 0 both at the end of the input and on failure, and only Error() tells the two apart.
  // After a failure each further call returns 0 without reading. A short read, as from a pipe, is
  // passed on as it is.
  std::size_t Read(std::uint8_t *data, std::size_t size) override {
    if (fd_ < 0 || !error_.empty()) return 0;
    for (;;) {
      const ssize_t n = ::read(fd_, data, size);
      // A signal that arrives before any data is not an error; the read is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error_ = std::strerror(errno);
        return 0;
      }
      read_ += static_cast<std::size_t>(n);
      return static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
  std::string error_;
  std::size_t read_ = 0;
};

int Explain(Context &, const Args &args) {
  std::string job, png;
  RenderOptions opt;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // Moves i onto the value, so the loop's own step then goes past it. The reference a still
    // names the option, which keeps the error text right.
    auto value = [&]() -> const std::string & {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--png") {
      png = value();
    } else if (a == "--dpi") {
      const std::string &v = value();
      const auto comma = v.find(',');
      // Without a comma, substr takes the whole text: "720" sets both directions, while "720,1440"
      // sets them apart.
      opt.xdpi = std::stod(v.substr(0, comma));
      opt.ydpi = comma == std::string::npos ? opt.xdpi : std::stod(v.substr(comma + 1));
      // Written as a negation so that NaN, which std::stod accepts, is refused too.
      if (!(opt.xdpi > 0 && opt.ydpi > 0)) throw std::invalid_argument("--dpi must be positive");
    } else if (a == "--bits") {
      opt.bitsPerDot = std::stoi(value());
      if (opt.bitsPerDot != 1 && opt.bitsPerDot != 2)
        throw std::invalid_argument("--bits takes 1 or 2");
    } else if (a == "--inkset") {
      opt.inkSet = std::stoi(value());
    } else if (job.empty() && !a.empty() && a[0] != '-') {
      job = a;
    } else {
      throw std::invalid_argument("unexpected argument \"" + a + "\"");
    }
  }
  if (job.empty()) throw std::invalid_argument("explain needs a device stream file");
  // The stream is read a piece at a time: its size costs no memory, only
  // what it decodes to (which the reader bounds).
  FileSource in(job);
  if (!in.Opened()) {
    std::fprintf(stderr, "kvhost: cannot read \"%s\": %s\n", job.c_str(), in.Error().c_str());
    return 1;
  }
  const auto stream = kv::device::ReadDeviceStream(in);
  // To the decoder a read error looks like the end of the stream, so it has to be checked here,
  // before a cut-off stream is described as a whole one.
  if (!in.Error().empty()) {
    std::fprintf(stderr, "kvhost: cannot read \"%s\": %s\n", job.c_str(), in.Error().c_str());
    return 1;
  }
  std::fputs(DescribeStream(stream, opt, in.BytesRead()).c_str(), stdout);
  if (!png.empty()) {
    try {
      WritePng(png, RenderStream(stream, opt));
    } catch (const std::runtime_error &e) {
      std::fprintf(stderr, "kvhost: %s\n", e.what());
      return 1;
    }
    std::printf("Picture: %s\n", png.c_str());
  }
  // Problems in the stream do not suppress the description or the picture; they show in the exit
  // code.
  return stream.problems.empty() ? 0 : 1;
}

// Turns bad arguments into the usage text and exit code 2. std::stod and std::stoi throw the same
// exception type for text that is no number, so "--bits x" ends here as well.
int Run(Context &ctx, const Args &args) {
  try {
    return Explain(ctx, args);
  } catch (const std::invalid_argument &e) {
    std::fprintf(stderr,
                 "kvhost explain: %s\nusage: kvhost explain JOB.prn [--png OUT.png] [--dpi X[,Y]] "
                 "[--bits 1|2] [--inkset N]\n",
                 e.what());
    return 2;
  }
}

Register reg{{"explain", "explain JOB.prn [--png OUT.png] [--dpi X[,Y]] [--bits 1|2] [--inkset N]",
              false, Run}};

}  // namespace
}  // namespace kvhost
