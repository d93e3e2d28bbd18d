// kvhost explain JOB.prn [--png OUT.png] [--dpi X[,Y]] [--bits 1|2] [--inkset N]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/stream_render.h"

namespace kvhost {
namespace {

int Explain(Context &, const Args &args) {
  std::string job, png;
  RenderOptions opt;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    auto value = [&]() -> const std::string & {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--png") {
      png = value();
    } else if (a == "--dpi") {
      const std::string &v = value();
      const auto comma = v.find(',');
      opt.xdpi = std::stod(v.substr(0, comma));
      opt.ydpi = comma == std::string::npos ? opt.xdpi : std::stod(v.substr(comma + 1));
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
  std::ifstream in(job, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kvhost: cannot read \"%s\"\n", job.c_str());
    return 1;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  const auto stream = kv::device::ReadDeviceStream(bytes);
  std::fputs(DescribeStream(stream, opt, bytes.size()).c_str(), stdout);
  if (!png.empty()) {
    WritePng(png, RenderStream(stream, opt));
    std::printf("Picture: %s\n", png.c_str());
  }
  return stream.problems.empty() ? 0 : 1;
}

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
