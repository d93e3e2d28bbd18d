#include "Drivers/job/separation_tables.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "Drivers/Gamut/core/engine/colour_engine.h"
#include "Drivers/Gamut/core/gma/gma_map.h"
#include "Drivers/Gamut/core/profile/profile_loader.h"
#include "Drivers/core/common/short_string.h"
#include "Drivers/core/common/ui_services.h"
#include "Drivers/core/raster/table_builder.h"
#include "Drivers/core/raster/table_hash.h"
#include "Drivers/platform/cache/table_cache.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/system/cores.h"

namespace kv {
namespace {

// Jobs hold the 2-megabyte profile table only while their own table is built:
// whatever happens, the profile goes back to its table-less form.
struct ReloadProfileWithoutTable {
  std::string name;
  ~ReloadProfileWithoutTable() {
    try {
      gamut::FreeProfile();
      gamut::LoadProfile(name, false, 0);
    } catch (...) {
      // The job's own error (if any) is the one to report.
    }
  }
};

bool ProfileFileExists(const std::string &name) {
  if (name.empty()) return false;
  std::error_code ec;
  std::filesystem::path p(name);
  if (!p.has_parent_path()) p = gamut::ProfilesFolder() / p;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void SetSeparationBuildThreads(int threads) {
  Driver().SeparationBuildThreads = threads < 0 ? 0 : threads;
}

std::uint32_t SeparationCacheKey(const TDriverSettings &s, std::int32_t imageType,
                                 std::int32_t channels) {
  const bool isLab = imageType == 2;
  const auto seed = static_cast<std::uint32_t>(10 * channels + imageType + (isLab ? 1 : 0));
  const std::string name = GetShortString(s.ProfileName);
  std::uint32_t h = raster::TableHash(name.data(), name.size(), seed);
  h = raster::TableHash(&s.Gma, sizeof s.Gma, h);
  return raster::TableHash(&s.BlackGen, sizeof s.BlackGen, h);
}

void PrepareSeparationTables(JobState &job, std::int32_t imageType, std::int32_t channels) {
  DriverState &d = Driver();
  TDriverSettings &s = d.Settings;
  auto &engine = gamut::ColourEngine();
  const std::string profileName = GetShortString(s.ProfileName);
  const bool methodUnmapped = s.Gma.Method == 2;
  const bool noProfile = d.UseDefaultProfile || !ProfileFileExists(profileName) || methodUnmapped;

  FreeSeparationTables(job);
  engine.blackGen.CurrentBlackGen = s.BlackGen;
  if (imageType > 2) return;
  if (noProfile && !methodUnmapped)
    Ui().Message("No Profile selected!\rYou will not obtain correct results.", Severity::Warning);

  ReloadProfileWithoutTable reload{profileName};
  gamut::LoadProfile(profileName, true, 0);
  if (d.GmaDisabledForJobs) s.Gma.Disabled = 1;
  gamut::SetCurrentGma(s.Gma);
  engine.blackGen.CurrentBlackGen = s.BlackGen;

  auto &tables = job.SeparationTables;
  tables.Allocate(channels);
  const bool isLab = imageType == 2;
  const std::uint32_t key = SeparationCacheKey(s, imageType, channels);

  std::optional<std::filesystem::path> folder;
  if (!d.CachedLutDisabled) {
    std::string why;
    folder = platform::CacheFolder(platform::DefaultFolder("TempDir"), &why);
    // Not worth a message box: the job prints the same, only the next one
    // builds its table again.
    if (!folder)
      std::fprintf(stderr, "Vantor_TX40: the table cache is not used: %s\n", why.c_str());
  }
  const bool cached = folder && platform::LoadCachedTables(*folder, key, tables);
  if (!cached) {
    const auto source = isLab       ? raster::NodeSource::LabColour
                        : noProfile ? raster::NodeSource::RgbNoProfile
                                    : raster::NodeSource::RgbColour;
    raster::FillSeparationTables(
        tables, source,
        d.SeparationBuildThreads > 0 ? d.SeparationBuildThreads : platform::UsableCores());
  }
  raster::FixWhiteNodes(tables, isLab);
  // A table read back from the cache is already there byte for byte.
  if (folder && !cached) platform::StoreCachedTables(*folder, key, tables);
}

void FreeSeparationTables(JobState &job) {
  job.SeparationTables.Free();
}

}  // namespace kv
