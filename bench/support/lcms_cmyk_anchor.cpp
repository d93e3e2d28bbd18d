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

double LcmsCmykGridSeconds() {
  static const double seconds = [] {
    const std::string path = AnchorCmykProfile();
    if (path.empty()) return 0.0;
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      cmsHPROFILE srgb = cmsCreate_sRGBProfile();
      cmsHPROFILE cmyk = cmsOpenProfileFromFile(path.c_str(), "r");
      if (cmyk == nullptr) {
        cmsCloseProfile(srgb);
        return 0.0;
      }
      const auto start = std::chrono::steady_clock::now();
      cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, cmyk, TYPE_CMYK_8, INTENT_PERCEPTUAL,
                                           cmsFLAGS_GRIDPOINTS(65) | cmsFLAGS_NOCACHE);
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (t != nullptr) {
        best = std::min(best, s);
        cmsDeleteTransform(t);
      }
      cmsCloseProfile(cmyk);
      cmsCloseProfile(srgb);
    }
    return best < 1e9 ? best : 0.0;
  }();
  return seconds;
}

}  // namespace kvbench
