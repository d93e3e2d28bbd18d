#include "Drivers/job/separation_tables.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/job/status_display.h"
#include "Drivers/platform/cache/table_cache.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/system/cores.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/raster/table_builder.h"
#include "Drivers/raster/table_hash.h"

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

std::filesystem::path ResolvedProfile(const std::string &name) {
  std::filesystem::path p(name);
  if (!name.empty() && !p.has_parent_path()) p = gamut::ProfilesFolder() / p;
  return p;
}

bool ProfileFileExists(const std::string &name) {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolvedProfile(name), ec);
}

// Size and modification time of a file, zeros when it is missing.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified = 0;
};

FileStamp StampOf(const std::filesystem::path &p) {
  FileStamp st;
  std::error_code ec;
  if (p.empty() || !std::filesystem::is_regular_file(p, ec)) return st;
  st.size = std::filesystem::file_size(p, ec);
  st.modified = std::filesystem::last_write_time(p, ec).time_since_epoch().count();
  return st;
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
  h = raster::TableHash(&s.BlackGen, sizeof s.BlackGen, h);
  // The profile's name alone would let a recompiled profile (new table, new
  // curves) print with the table built from the old one: its file and its
  // table's size and time are part of the key too.
  const auto profile = ResolvedProfile(name);
  if (!ProfileFileExists(name)) return h;
  const FileStamp stamps[2] = {
      StampOf(profile), StampOf(gamut::ProfileTablePath(profile, ini::IniFile::Load(profile)))};
  for (const FileStamp &st : stamps) {
    h = raster::TableHash(&st.size, sizeof st.size, h);
    h = raster::TableHash(&st.modified, sizeof st.modified, h);
  }
  return h;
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

  const std::filesystem::path profilePath = ResolvedProfile(profileName);
  if (!noProfile && !gamut::IsProfileDocument(ini::IniFile::Load(profilePath))) {
    // A stranger's file would print as a blank job reported as printed.
    Ui().Message("The profile \"" + profilePath.string() +
                     "\" is not a profile: it has none of the sections a profile is made of.",
                 Severity::Error);
    throw std::runtime_error("not a profile");
  }

  ReloadProfileWithoutTable reload{profileName};
  gamut::LoadProfile(profileName, true, 0);
  if (!noProfile) {
    const auto &lut = engine.profile.CurrentLut;
    if (!lut || !lut->valid) {
      // Without its compiled table every colour separates to no ink at all.
      const auto table = gamut::ProfileTablePath(profilePath, ini::IniFile::Load(profilePath));
      Ui().Message("The profile \"" + profilePath.string() + "\" has no usable compiled table" +
                       (table.empty() ? std::string() : " (\"" + table.string() + "\")") +
                       ".\rCompile it with CompileProfile before printing with it.",
                   Severity::Error);
      throw std::runtime_error("no compiled table");
    }
  }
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
    Status().TableBuildStarted();
    struct Finished {
      ~Finished() { Status().TableBuildFinished(); }
    } finished;
    raster::FillSeparationTables(
        tables, source,
        d.SeparationBuildThreads > 0 ? d.SeparationBuildThreads : platform::UsableCores(),
        [](int slabsDone) { Status().TableBuildProgress(slabsDone); });
  }
  raster::FixWhiteNodes(tables, isLab);
  // A table read back from the cache is already there byte for byte.
  if (folder && !cached) platform::StoreCachedTables(*folder, key, tables);
}

void FreeSeparationTables(JobState &job) {
  job.SeparationTables.Free();
}

}  // namespace kv
