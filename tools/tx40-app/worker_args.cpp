/*
 * Turns a job request into a list of command line arguments and reads such a list back into a
 * request. The two directions must agree on option names and value formats, so a change to one
 * needs the same change in the other. Choices that are unset are left out when writing and
 * therefore stay unset after reading. The reader checks each value as it meets it, then checks at
 * the end that the options fit together.
 */
#include "tools/tx40-app/worker_args.h"

#include <cstdio>

#include "Drivers/print_core/ini/ini_file.h"

namespace tx40app {
namespace {

std::string Real(double v) {
  // Round-trips every double exactly.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::optional<double> ParseReal(const std::string &text) {
  return kv::ini::ParseFloat(text);
}

std::optional<std::int32_t> ParseInt(const std::string &text) {
  return kv::ini::ParseInteger(text);
}

}  // namespace

std::vector<std::string> WorkerArgs(const WorkerRequest &r) {
  // The name is written even when empty, so each option here keeps its value beside it.
  std::vector<std::string> a{"--driver", r.driverPath, "--out", r.outputFile, "--name", r.name};
  if (r.input == WorkerRequest::Input::Image) {
    a.insert(a.end(), {"--image", r.inputFile});
  } else {
    a.insert(a.end(), {"--raster", r.inputFile, "--width", std::to_string(r.width), "--xdpi",
                       Real(r.xdpi), "--ydpi", Real(r.ydpi)});
  }
  if (!r.contoursFile.empty()) a.insert(a.end(), {"--contours", r.contoursFile});
  const JobChoices &c = r.choices;
  if (c.profilePath) a.insert(a.end(), {"--profile", *c.profilePath});
  if (c.resolution)
    a.insert(a.end(), {"--resolution",
                       std::to_string(c.resolution->x) + "x" + std::to_string(c.resolution->y)});
  if (c.inkSet) a.insert(a.end(), {"--ink-set", std::to_string(*c.inkSet)});
  if (c.ditherMethod) a.insert(a.end(), {"--dither", std::to_string(*c.ditherMethod)});
  if (c.intent) a.insert(a.end(), {"--intent", std::to_string(*c.intent)});
  if (c.media)
    a.insert(a.end(), {"--media", Real(c.media->widthMm) + "x" + Real(c.media->lengthMm) +
                                      (c.media->roll ? "roll" : "")});
  // Written for both states, so the worker does not depend on the default in JobChoices.
  a.insert(a.end(), {"--cut", c.cut ? "on" : "off"});
  if (c.monochrome) a.emplace_back("--monochrome");
  return a;
}

std::optional<WorkerRequest> ParseWorkerArgs(const std::vector<std::string> &args,
                                             std::string *error) {
  WorkerRequest r;
  bool image = false, raster = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // The one option without a value, so it is handled before the check that a value follows.
    if (a == "--monochrome") {
      r.choices.monochrome = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      *error = a + " needs a value";
      return std::nullopt;
    }
    // Whatever follows an option is its value, even if it starts with dashes: a job named "--cut"
    // stays a name.
    const std::string &v = args[++i];
    const auto bad = [&] {
      *error = "bad value \"" + v + "\" for " + a;
      return std::nullopt;
    };
    if (a == "--driver") {
      r.driverPath = v;
    } else if (a == "--out") {
      r.outputFile = v;
    } else if (a == "--name") {
      r.name = v;
    } else if (a == "--image") {
      r.input = WorkerRequest::Input::Image;
      r.inputFile = v;
      image = true;
    } else if (a == "--raster") {
      r.input = WorkerRequest::Input::Raster;
      r.inputFile = v;
      raster = true;
    } else if (a == "--width") {
      const auto n = ParseInt(v);
      // Checked before the cast, since -1 would turn into 4294967295 as an unsigned width.
      if (!n || *n <= 0) return bad();
      r.width = static_cast<std::uint32_t>(*n);
    } else if (a == "--xdpi" || a == "--ydpi") {
      const auto d = ParseReal(v);
      // Written as a negated comparison so that NaN is refused too.
      if (!d || !(*d > 0)) return bad();
      (a == "--xdpi" ? r.xdpi : r.ydpi) = *d;
    } else if (a == "--contours") {
      r.contoursFile = v;
    } else if (a == "--profile") {
      r.choices.profilePath = v;
    } else if (a == "--resolution") {
      const std::size_t x = v.find('x');
      // "360x720" gives 360 and 720. Without an "x", the first substr takes the whole text and ry
      // is set to nullopt; otherwise x + 1 would wrap to 0 and "360" would pass as 360 by 360.
      const auto rx = ParseInt(v.substr(0, x)),
                 ry = x == std::string::npos ? std::nullopt : ParseInt(v.substr(x + 1));
      if (!rx || !ry) return bad();
      r.choices.resolution = Resolution{*rx, *ry};
    } else if (a == "--ink-set" || a == "--dither" || a == "--intent") {
      const auto n = ParseInt(v);
      if (!n) return bad();
      (a == "--ink-set"  ? r.choices.inkSet
       : a == "--dither" ? r.choices.ditherMethod
                         : r.choices.intent) = *n;
    } else if (a == "--media") {
      // "610x1000roll" loses its suffix and leaves "610x1000" to split at the "x". The length test
      // also keeps size() - 4 from wrapping on short text.
      const bool roll = v.size() > 4 && v.compare(v.size() - 4, 4, "roll") == 0;
      const std::string size = roll ? v.substr(0, v.size() - 4) : v;
      const std::size_t x = size.find('x');
      const auto w = ParseReal(size.substr(0, x)),
                 l = x == std::string::npos ? std::nullopt : ParseReal(size.substr(x + 1));
      if (!w || !l) return bad();
      r.choices.media = Media{*w, *l, roll};
    } else if (a == "--cut") {
      if (v != "on" && v != "off") return bad();
      r.choices.cut = v == "on";
    } else {
      *error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  // The two flags are equal when both or neither of the inputs were given, and either case is
  // refused.
  if (r.driverPath.empty() || r.outputFile.empty() || image == raster) {
    *error = "needs --driver, --out and one of --image or --raster";
    return std::nullopt;
  }
  // Zero is the initial value of these fields and is refused during parsing, so here it means the
  // option was not given. This waits until the loop ends because options may come in any order.
  if (raster && (r.width == 0 || r.xdpi <= 0 || r.ydpi <= 0)) {
    *error = "--raster needs --width, --xdpi and --ydpi";
    return std::nullopt;
  }
  return r;
}

}  // namespace tx40app
