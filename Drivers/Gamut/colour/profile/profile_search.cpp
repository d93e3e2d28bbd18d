/*
 * Reads the printing condition a profile was made for, scores it against a wanted one and picks
 * the best file in a folder. FindBestProfile lists and sorts the candidates, reads each with
 * ReadProfileSearchInfo and ranks them with ProfileMatchScore. Black generation values absent from
 * a profile come from the engine's current settings, so a record can depend on engine state as
 * well as on the file. The remaining functions produce display lines and resolve bare names for
 * access to a profile's gamut mapping record.
 */
#include "Drivers/Gamut/colour/profile/profile_search.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/print_core/common/host_folder.h"

namespace kv::gamut {
namespace {

constexpr std::string_view kSearch = "Search Info";
constexpr std::string_view kPrinted = "PrintedSettings";
constexpr std::string_view kInfo = "Profile Info";

// Cuts by bytes, not by letters. Two long values that agree in their first 20 bytes therefore
// compare equal when scored, and a wanted text built elsewhere must be cut the same way to match.
std::string Cut(std::string text) {
  if (text.size() > kSearchTextCapacity) text.resize(kSearchTextCapacity);
  return text;
}

bool IsProfileFile(const std::filesystem::directory_entry &e) {
  // With an error code, an entry that cannot be queried is skipped instead of throwing and ending
  // the search.
  std::error_code ec;
  if (!e.is_regular_file(ec)) return false;
  // Windows matches "*.icc" without regard to case, so "A.ICC" counts too.
  return ini::FoldCase(e.path().extension().string()) == ".icc";
}

}  // namespace

TProfileSearchInfo ReadProfileSearchInfo(const ini::IniFile &doc,
                                         const TBlackGenSettings &current) {
  TProfileSearchInfo s;
  // The "Catagory" spelling is part of the key looked up in the file; correcting it here would
  // make profiles that use it fall back to the defaults.
  s.ProfileCategory = Cut(doc.ReadString(kSearch, "Profile_Catagory", ""));
  s.GenericProfile = doc.ReadBool(kSearch, "Generic_Profile", true);
  s.PrinterCategory = Cut(doc.ReadString(kSearch, "PRN_Catagory", ""));
  s.InkSetName = Cut(doc.ReadString(kSearch, "INK_Set", ""));
  s.InkCategory = Cut(doc.ReadString(kSearch, "INK_Catagory", ""));
  s.MediaCategory = Cut(doc.ReadString(kSearch, "MEDIA_Catagory", ""));
  s.OutputCategory = Cut(doc.ReadString(kSearch, "Output_Catagory", "CUSTOM"));
  s.XResolution = doc.ReadInteger(kPrinted, "XResolution", 1);
  s.YResolution = doc.ReadInteger(kPrinted, "XResolution", 1);
  s.UcrX1 = static_cast<float>(doc.ReadFloat(kPrinted, "UCR_X1", current.X1));
  s.UcrY1 = static_cast<float>(doc.ReadFloat(kPrinted, "UCR_Y1", current.Y1));
  s.UcrX2 = static_cast<float>(doc.ReadFloat(kPrinted, "UCR_X2", current.X2));
  s.UcrY2 = static_cast<float>(doc.ReadFloat(kPrinted, "UCR_Y2", current.Y2));
  s.UcrMaxInk = doc.ReadInteger(kPrinted, "UCR_MaxInk", current.MaxInk);
  s.UcrMode = doc.ReadInteger(kPrinted, "UCR_MODE", current.Mode);
  s.InkSetNumber = doc.ReadInteger(kPrinted, "Inkset", 0);
  return s;
}

TProfileSearchInfo ReadProfileSearchInfo(const std::filesystem::path &profile) {
  return ReadProfileSearchInfo(ini::IniFile::Load(profile),
                               ColourEngine().blackGen.CurrentBlackGen);
}

// Each test is a rung: the first mismatch fixes the score, and later agreement cannot raise it.
// Texts must match exactly, including case. The UCR fields, InkSetName and GenericProfile play no
// part.
int ProfileMatchScore(const TProfileSearchInfo &wanted, const TProfileSearchInfo &candidate) {
  if (wanted.ProfileCategory != candidate.ProfileCategory) return -1;
  if (wanted.PrinterCategory != candidate.PrinterCategory) return -1;
  if (wanted.InkSetNumber != candidate.InkSetNumber) return 0;
  // In 64 bits: resolutions come from files and may sit at the int32 limits.
  if (std::llabs(static_cast<long long>(wanted.XResolution) - candidate.XResolution) >= 20)
    return 1;
  if (wanted.InkCategory != candidate.InkCategory) return 2;
  if (wanted.MediaCategory != candidate.MediaCategory) return 3;
  if (wanted.OutputCategory != candidate.OutputCategory) return 4;
  return 5;
}

std::string FindBestProfile(const TProfileSearchInfo &wanted,
                            const std::filesystem::path &profileDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A folder that cannot be opened, or a step that fails, ends the scan without an exception; the
  // files gathered so far still compete.
  for (std::filesystem::directory_iterator it(profileDir, ec), end; !ec && it != end;
       it.increment(ec))
    if (IsProfileFile(*it)) files.push_back(it->path());
  // Directory order as Windows lists a folder: names without regard to case
  // (ties broken by the bytes so the order never depends on the file system).
  std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) {
    std::string fa = ini::FoldCase(a.filename().string()),
                fb = ini::FoldCase(b.filename().string());
    return fa != fb ? fa < fb : a.filename().string() < b.filename().string();
  });
  // Copied once, so every candidate gets the same fallback values.
  const TBlackGenSettings current = ColourEngine().blackGen.CurrentBlackGen;
  std::string best;
  int bestScore = 0;
  for (const auto &f : files) {
    int score = ProfileMatchScore(wanted, ReadProfileSearchInfo(ini::IniFile::Load(f), current));
    // The first file is taken whatever its score, so a folder with any profile file yields a name
    // even if the best score is -1. The strict comparison keeps the earliest on a tie: scores 3,
    // 5, 5 pick the second file.
    if (best.empty() || score > bestScore) {
      best = f.string();
      bestScore = score;
    }
  }
  return best;
}

std::vector<std::string> ProfileInfoLines(const std::filesystem::path &profile) {
  ini::IniFile doc = ini::IniFile::Load(profile);
  // Label and value joined by appending (a literal + string trips a false
  // -Wrestrict of GCC 12 at -O2).
  auto line = [&](std::string_view label, std::string_view key, std::string_view fallback) {
    std::string text(label);
    text.append(doc.ReadString(kInfo, key, fallback));
    return text;
  };
  // Taken from the path rather than the document, so it is present even when the profile holds no
  // information. Lines below that start with a bare tab continue the group of the last label.
  std::string name = "Name\t";
  name.append(profile.filename().string());
  return {line("Desc\t", "Profile_Desc", "Generic"),
          "",
          name,
          line("Ink\t", "Ink_Set", "CMYK ???"),
          line("\t", "Ink_Type", "Unknown"),
          line("\t", "Ink_Code", "?"),
          line("\t", "Ink_Name", "?"),
          line("Media\t", "Media_Type", "Unknown"),
          line("\t", "Media_Desc", "?"),
          line("\t", "Media_Name", "?"),
          line("DPI\t", "Res", "Normal"),
          line("\t", "DPI", "?")};
}

std::string ResolveProfileName(std::string_view name) {
  // An empty name stays empty, which LoadProfile relies on to mean "no profile" rather than the
  // folder itself.
  if (name.empty() || HasFolderPart(name)) return std::string(name);
  // Joined as plain text, so HostFolder has to end with a separator.
  return HostFolder() + "Profiles/" + std::string(name);
}

void ReadProfileGma(std::string_view profileName, TGmaRecord &record) {
  GmaRead(record, "GAM_0", std::filesystem::path(ResolveProfileName(profileName)));
}

bool WriteProfileGma(std::string_view profileName, const TGmaRecord &record) {
  return GmaWrite(record, "GAM_0", std::filesystem::path(ResolveProfileName(profileName)));
}

}  // namespace kv::gamut
