/*
 * Moves profile data between a settings record, the profile's file and the colour engine's shared
 * state. ResetSettings and ApplyProfile first change the engine's current black generation and
 * then copy the whole record into the settings, so both hold the same values. FindClosestProfile
 * searches with the current settings, hands a match to ApplyProfile and then reads Gma itself,
 * because ApplyProfile leaves that alone.
 */
#include "Drivers/Gamut/colour/profile/settings_profile.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/ink_sets.h"

namespace kv {

void ResetSettings(TDriverSettings &s) {
  SetShortString(s.ProfileName, "");
  TBlackGenSettings &current = gamut::ColourEngine().blackGen.CurrentBlackGen;
  current.X1 = 0.0;
  current.Y1 = 0.0;
  current.X2 = 1.0;
  current.Y2 = 1.0;
  current.Mode = 1;
  // MaxInk was not set above, so the settings take over the engine's present limit here.
  s.BlackGen = current;
  const gamut::ProfileState &p = gamut::ColourEngine().profile;
  // With no profile loaded, GmaRead works from an empty document instead of a file.
  ini::IniFile doc = p.ProfileLoaded ? ini::IniFile::Load(p.ProfilePath) : ini::IniFile{};
  gamut::GmaRead(s.Gma, gamut::GmaSectionForIntent(doc, 0), doc);
  s.NoiseLevel = 5;
  SetFixedDefaults(s);
}

void CompleteProfileName(TDriverSettings &s) {
  std::string name = GetShortString(s.ProfileName);
  if (name.empty() || HasFolderPart(name)) return;
  SetShortString(s.ProfileName, gamut::ResolveProfileName(name));
}

void ApplyProfile(TDriverSettings &s, std::string_view profilePath) {
  SetShortString(s.ProfileName, gamut::ResolveProfileName(profilePath));
  // Reads back the stored name, so the values come from the very file the settings now name.
  const gamut::TProfileSearchInfo info =
      gamut::ReadProfileSearchInfo(std::filesystem::path(GetShortString(s.ProfileName)));
  TBlackGenSettings &current = gamut::ColourEngine().blackGen.CurrentBlackGen;
  current.X1 = info.UcrX1;
  current.Y1 = info.UcrY1;
  current.X2 = info.UcrX2;
  current.Y2 = info.UcrY2;
  current.MaxInk = info.UcrMaxInk;
  // Mode is not taken from the profile; this copy carries the engine's present Mode.
  s.BlackGen = current;
  s.ResolutionX = info.XResolution;
  s.ResolutionY = info.YResolution;
  s.InkSet = InkSetIndex(info.InkSetName);
  ApplyPrintMode(s, info.OutputCategory);
}

void FindClosestProfile(TDriverSettings &s, const std::filesystem::path &profileDir) {
  // Starts from the current profile's own search record, so fields not overwritten below keep that
  // profile's values in the search.
  gamut::TProfileSearchInfo wanted = gamut::ReadProfileSearchInfo(
      std::filesystem::path(gamut::ResolveProfileName(GetShortString(s.ProfileName))));
  wanted.ProfileCategory = "CLR";
  wanted.PrinterCategory = "VANTOR_TX";
  wanted.InkSetName = std::string(InkSetName(s.InkSet).substr(0, gamut::kSearchTextCapacity));
  wanted.InkSetNumber = s.InkSet;
  wanted.XResolution = s.ResolutionX;
  wanted.YResolution = s.ResolutionY;
  const std::string best = gamut::FindBestProfile(wanted, profileDir);
  if (best.empty()) {
    // No profile at all: applying "nothing" would copy a missing file's
    // defaults, among them a resolution of 1 dpi. Only the name goes.
    SetShortString(s.ProfileName, "");
  } else {
    ApplyProfile(s, best);
  }
  gamut::ReadProfileGma(GetShortString(s.ProfileName), s.Gma);
}

}  // namespace kv
