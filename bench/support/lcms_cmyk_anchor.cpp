/*
 * Times LittleCMS building an sRGB to CMYK transform: one function measures afresh on each call,
 * the other keeps the best of three such measurements.
 */
#include "support/lcms_cmyk_anchor.h"

#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace kvbench {

std::string AnchorCmykProfile() {
  const char *path = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
  std::error_code ec;
  return std::filesystem::exists(path, ec) ? std::string(path) : std::string();
}

double LcmsCmykGridOnce() {
  const std::string path = AnchorCmykProfile();
  if (path.empty()) return 0.0;
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE cmyk = cmsOpenProfileFromFile(path.c_str(), "r");
  if (cmyk == nullptr) {
    cmsCloseProfile(srgb);
    return 0.0;
  }
  // The clock starts after both profiles are open, so file reading stays out of the figure.
  const auto start = std::chrono::steady_clock::now();
  cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, cmyk, TYPE_CMYK_8, INTENT_PERCEPTUAL,
                                       cmsFLAGS_GRIDPOINTS(65) | cmsFLAGS_NOCACHE);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (t != nullptr) cmsDeleteTransform(t);
  cmsCloseProfile(cmyk);
  cmsCloseProfile(srgb);
  // A refused transform also gives 0, so callers must check for it before dividing by the result.
  return t != nullptr ? s : 0.0;
}

double LcmsCmykGridSeconds() {
  static const double seconds = [] {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      const double s = LcmsCmykGridOnce();
      // Without this exit a failed round's 0 would win the minimum; the static then keeps 0 for
      // the whole run.
      if (s <= 0) return 0.0;
      best = std::min(best, s);
    }
    return best;
  }();
  return seconds;
}

}  // namespace kvbench
