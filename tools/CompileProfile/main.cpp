// CompileProfile "PROFILE": the profile browser starts it for a profile whose
// separation table does not exist yet. It writes the table beside the profile
// and completes the profile's model-derived sections.
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>

#include "tools/CompileProfile/compiler/compile_profile.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Returns the exit code for a wrong command line, so callers can return it directly; a failed
// compile exits with 1 instead.
int Usage() {
  std::fprintf(stderr,
               "usage: CompileProfile [--threads N] [--draft] [--quiet] PROFILE\n"
               "  PROFILE  a profile (.icc) with a [Printer Model] section\n"
               "  --draft  separate every 4th column of the table only (a quick look)\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  kv::compiler::CompileOptions options;
  bool quiet = false;
  std::string profile;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // As the last argument, --threads has no value, fails this test and ends in the usage branch
    // below.
    if (a == "--threads" && i + 1 < argc) {
      char *end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      // Rejects text without digits, trailing characters as in "8x", and values outside 0 to 256.
      // Overflow is caught as well, since strtol then returns the largest or smallest long.
      if (end == argv[i] || *end != '\0' || n < 0 || n > 256) return Usage();
      options.threads = static_cast<int>(n);
    } else if (a == "--draft") {
      options.draftStep = 4;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (profile.empty() && !a.empty() && a[0] != '-') {
      // Only the first plain argument is taken; a second one falls through to the usage message,
      // as does an unknown option.
      profile = a;
    } else {
      return Usage();
    }
  }
  if (profile.empty()) return Usage();
  // The browser passes the path in double quotes; a shell has removed them,
  // a bare process start may not have.
  if (profile.size() >= 2 && profile.front() == '"' && profile.back() == '"')
    profile = profile.substr(1, profile.size() - 2);

  // The progress callback captures this by reference, so it has to live until CompileProfile
  // returns.
  int lastPercent = -1;
  if (!quiet)
    options.progress = [&](double f) {
      int p = static_cast<int>(f * 100.0);
      // Prints only when the tens change: 19 to 20 gives a line, 20 to 27 does not. The initial -1
      // divides to 0, so nothing appears below 10 percent.
      if (p / 10 != lastPercent / 10) std::fprintf(stderr, "  table %3d %%\n", p);
      lastPercent = p;
    };
  kv::compiler::CompileReport r = kv::compiler::CompileProfile(profile, options);
  if (!r.ok) {
    // Errors are printed even with --quiet.
    std::fprintf(stderr, "CompileProfile: %s\n", r.error.c_str());
    return 1;
  }
  // The report goes to stdout while progress and errors go to stderr, so redirected output holds
  // the report alone.
  if (!quiet) {
    std::printf("Compiled %s\n", profile.c_str());
    std::printf("  table          %s\n", r.lutPath.string().c_str());
    std::printf("  Yule-Nielsen n %.2f\n", r.yuleNielsen);
    std::printf("  patches used   %zu", r.measuredPatches);
    if (r.unmeasuredPatches > 0)
      std::printf(" (%zu of the target not measured)", r.unmeasuredPatches);
    std::printf("\n");
    if (r.fit.checkedPatches > 0)
      std::printf(
          "  model fit      %zu patches, mean dE %.2f, 95th percentile dE %.2f, max dE %.2f\n",
          r.fit.checkedPatches, r.fit.meanDeltaE, r.fit.p95DeltaE, r.fit.maxDeltaE);
    for (const std::string &o : r.fit.estimatedOverprints)
      std::printf("  estimated      overprint %s (no patch shows it)\n", o.c_str());
    std::printf("  printable      %zu of 274625 table nodes\n", r.printableNodes);
    std::printf("  darkest        L* %.2f (J %.2f)\n", r.darkestL, r.blackJ);
    if (!r.hueShiftSets.empty()) {
      std::printf("  printed hues   C %.1f, M %.1f, Y %.1f, R %.1f, G %.1f, B %.1f degrees\n",
                  r.printedHues[0] * 180 / kPi, r.printedHues[1] * 180 / kPi,
                  r.printedHues[2] * 180 / kPi, r.printedHues[3] * 180 / kPi,
                  r.printedHues[4] * 180 / kPi, r.printedHues[5] * 180 / kPi);
      std::string sets;
      // The separator goes before each name but the first, so two sets read "a, b".
      for (const std::string &set : r.hueShiftSets) sets += (sets.empty() ? "" : ", ") + set;
      std::printf("  hue shifts in  %s\n", sets.c_str());
    }
    std::printf("  time           %.1f s\n", r.seconds);
  }
  return 0;
}
