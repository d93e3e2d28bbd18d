/*
 * Stores a descriptor and its black lightness as Base64 lines in a profile section and reads them
 * back. Both ways go through the binary stream form: saving splits it into lines, loading joins
 * the decoded bytes and parses them in one go. Loading resets the descriptor first, then tells an
 * absent section, which passes silently, from a damaged one, which is reported; both return 50.
 */
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"

#include <string>
#include <vector>

#include "Drivers/Gamut/colour/gamut/gamut_stream.h"
#include "Drivers/print_core/common/base64.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::gamut {
namespace {

constexpr double kDefaultBlackJ = 50.0;
constexpr double kResetRadius = 5.0;
// Base64 of the stored form with generous room for foreign line breaks.
constexpr std::size_t kMaxGbdTextChars = 4 * kGamutStreamBytes;

void ReportDamage() {
  Ui().Message(std::string(kGbdWrongSizeMessage) + " (" + kGbdSourcePath + ")", Severity::Error);
}

}  // namespace

void GamutSaveToProfile(ini::IniFile &profile, const TGamutDescriptor &d, double blackJ) {
  const GamutStream stream = GamutWriteStream(d, blackJ);
  // 45 bytes are 15 groups of three, so a full line needs no padding and decodes on its own.
  const std::vector<std::string> lines = Base64EncodeLines(stream, kGbdBytesPerLine);
  // Start from an empty section so no line of an older, longer one survives.
  profile.EraseSection(kGbdSection);
  profile.WriteInteger(kGbdSection, "COUNT", static_cast<std::int32_t>(lines.size()));
  for (std::size_t n = 0; n < lines.size(); ++n)
    profile.WriteString(kGbdSection, std::to_string(n), lines[n]);
}

bool GamutSaveToProfile(const std::filesystem::path &profile, const TGamutDescriptor &d,
                        double blackJ) {
  ini::IniFile ini = ini::IniFile::Load(profile);
  GamutSaveToProfile(ini, d, blackJ);
  return ini.Save(profile);
}

double GamutLoadFromProfile(const ini::IniFile &profile, TGamutDescriptor &d) {
  // For the engine's DestGamut this also puts DestBlackJ at 50 - 5 = 45, so the caller still has
  // to set it from the returned value.
  GamutReset(d, kResetRadius);
  const std::int32_t count = profile.ReadInteger(kGbdSection, "COUNT", 0);
  if (count <= 0) return kDefaultBlackJ;
  if (count > kMaxGbdLines) {
    ReportDamage();
    return kDefaultBlackJ;
  }
  std::vector<std::uint8_t> data;
  std::size_t textChars = 0;
  bool anyLine = false;
  for (std::int32_t n = 0; n < count; ++n) {
    const std::string line = profile.ReadString(kGbdSection, std::to_string(n), "");
    if (line.empty()) continue;
    anyLine = true;
    // Counted before decoding, so an oversized section stops before its excess line is decoded.
    textChars += line.size();
    // Each line is a complete Base64 group of its own, as the writer makes them.
    if (textChars > kMaxGbdTextChars || !Base64DecodeAppend(line, data)) {
      ReportDamage();
      return kDefaultBlackJ;
    }
  }
  // A positive COUNT with nothing but empty lines passes as no section, without a message.
  if (!anyLine) return kDefaultBlackJ;
  const GamutReadResult r = GamutReadStream(data, d);
  if (!r.ok()) {
    ReportDamage();
    return kDefaultBlackJ;
  }
  return r.blackJ;
}

double GamutLoadFromProfile(const std::filesystem::path &profile, TGamutDescriptor &d) {
  return GamutLoadFromProfile(ini::IniFile::Load(profile), d);
}

}  // namespace kv::gamut
