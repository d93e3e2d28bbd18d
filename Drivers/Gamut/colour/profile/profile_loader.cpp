#include "Drivers/Gamut/colour/profile/profile_loader.h"

#include <system_error>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::gamut {

namespace {

constexpr char kWhiteSection[] = "WhitePoint";
constexpr char kBlackSection[] = "BlackPoint";
constexpr char kTableSection[] = "Lookup Tables";
constexpr char kTableKey[] = "CIECAM97LUT";

Xyz ReadPoint(const ini::IniFile &doc, const char *section, const Xyz &fallback) {
  return {doc.ReadFloat(section, "Xn", fallback.X), doc.ReadFloat(section, "Yn", fallback.Y),
          doc.ReadFloat(section, "Zn", fallback.Z)};
}

// The sections a profile is made of; a document with none of them is not one.
bool IsProfileSection(std::string_view section) {
  static constexpr std::string_view kSections[] = {
      "Profile Info", "Search Info", "PrintedSettings", "Lookup Tables",
      "WhitePoint",   "BlackPoint",  "Curves",          "Black Generation",
      "GBD",          "GAM_0",       "Printer Model"};
  const std::string folded = ini::FoldCase(section);
  for (std::string_view s : kSections)
    if (folded == ini::FoldCase(s)) return true;
  // "GMA_0" ... "GMA_20"
  if (folded.size() < 5 || folded.size() > 6 || folded.substr(0, 4) != ini::FoldCase("GMA_"))
    return false;
  for (char c : folded.substr(4))
    if (c < '0' || c > '9') return false;
  return true;
}

ini::IniFile LoadIfNamed(const std::filesystem::path &profile) {
  return profile.empty() ? ini::IniFile() : ini::IniFile::Load(profile);
}

}  // namespace

std::filesystem::path ProfilesFolder() {
  return std::filesystem::path(HostFolder()) / "Profiles";
}

void LoadProfileGamutData(const std::filesystem::path &profile, const ini::IniFile &doc) {
  ColourEngineState &engine = ColourEngine();
  engine.profile.ProfilePath = profile.string();

  engine.gamuts.DestBlackJ = GamutLoadFromProfile(doc, engine.gamuts.DestGamut);

  // SetMediaWhite refuses a white it cannot normalise (Yn = 0), keeping the
  // previous one. The media model is rebuilt here so Lab input and the
  // table coordinates follow the profile just read, not whichever tool ran
  // SetupModels last.
  SetMediaWhite(ReadPoint(doc, kWhiteSection, {0.968, 1.0, 0.8867}));
  SetMediaBlack(ReadPoint(doc, kBlackSection, {0, 0, 0}));
  SetupModels();

  // Through SetCurrentGma so the mapped source gamut follows the new set.
  TGmaRecord gma = engine.gma.CurrentGma;
  GmaRead(gma, "GMA_0", doc);
  SetCurrentGma(gma);
}

void LoadProfileGamutData(const std::filesystem::path &profile) {
  LoadProfileGamutData(profile, LoadIfNamed(profile));
}

bool IsProfileDocument(const ini::IniFile &doc) {
  for (const std::string &section : doc.Sections())
    if (IsProfileSection(section)) return true;
  return false;
}

std::filesystem::path ProfileTablePath(const std::filesystem::path &profile,
                                       const ini::IniFile &doc) {
  const std::string named = doc.ReadString(kTableSection, kTableKey, "");
  if (!named.empty()) {
    // A name that is not absolute lives beside the profile, whatever the
    // working folder is.
    const std::filesystem::path table(named);
    if (!table.is_absolute()) return profile.parent_path() / table;
    return table;
  }
  if (profile.empty()) return {};
  std::filesystem::path beside = profile;
  beside.replace_extension(".LUT");
  std::error_code ec;
  return std::filesystem::exists(beside, ec) ? beside : std::filesystem::path();
}

bool LoadProfile(std::string_view name, bool withTable, double gamma) {
  FreeSeparationLut();
  std::filesystem::path path = ResolveProfileName(name);
  // One read of the file serves every section.
  ini::IniFile doc = LoadIfNamed(path);
  bool accepted = true;
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec) && !IsProfileDocument(doc)) {
    Ui().Message("\"" + path.string() +
                     "\" is not a profile: it has none of the sections a profile is made of.",
                 Severity::Warning);
    path.clear();
    doc = ini::IniFile();
    accepted = false;
  }
  LoadProfileGamutData(path, doc);
  LoadCurves(doc, gamma);
  if (withTable) LoadSeparationLut(ProfileTablePath(path, doc));
  ColourEngine().profile.ProfileLoaded = true;
  return accepted;
}

void FreeProfile() {
  FreeSeparationLut();
  FreeCurves();
  ColourEngine().profile.ProfileLoaded = false;
}

}  // namespace kv::gamut
