/*
 * Fills gamut-mapping records from built-in defaults and then from a section of an ini document,
 * and writes records out as comma-separated lists. A read lays the defaults down first, so absent
 * keys fall back to them, and finishes by telling the engine that a record has been read.
 * Selecting by rendering intent finds the matching section in the loaded profile, reads it and
 * remaps the source gamut.
 */
#include "Drivers/Gamut/colour/gma/gma_record.h"

#include <charconv>
#include <numbers>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::gamut {
namespace {

struct DefaultHue {
  double degrees;
  const char *name;
  std::uint8_t r, g, b;
};

constexpr DefaultHue kDefaultHues[12] = {
    {6.97, "Maroon", 255, 0, 128},   {27.1, "Red", 255, 0, 0},
    {47.78, "Orange", 255, 128, 0},  {102.64, "Yellow", 255, 255, 0},
    {136.7, "Lime", 128, 255, 0},    {147.19, "Green", 0, 255, 0},
    {160.76, "Jade", 0, 255, 128},   {197.87, "Cyan", 0, 255, 255},
    {244.56, "Aqua", 0, 128, 255},   {263.37, "Blue", 0, 0, 255},
    {295.47, "Purple", 128, 0, 255}, {336.81, "Magenta", 255, 0, 255}};

constexpr double kDefaultValues[6] = {0.0, 0.85, 0.44, 0.5, 0.5, 0.38};

// The items are views into text, which must outlive them. Empty items count, so "1,,2" gives three
// and an empty text gives one.
std::vector<std::string_view> SplitItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t pos = 0;
  while (true) {
    std::size_t comma = text.find(',', pos);
    items.push_back(
        ini::Trim(text.substr(pos, comma == std::string_view::npos ? comma : comma - pos)));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return items;
}

std::string HueKey(int n) {
  return "H#" + std::to_string(n);
}

}  // namespace

void GmaSetDefaults(TGmaRecord &record) {
  for (int i = 0; i < 12; ++i) {
    TGmaHueEntry &h = record.Hues[i];
    const DefaultHue &d = kDefaultHues[i];
    h.Hue = d.degrees * std::numbers::pi / 180.0;
    // Red goes in the lowest byte: Orange (255, 128, 0) becomes 255 + 128 * 256 = 33023.
    h.Colour = static_cast<std::uint32_t>(d.r) | (static_cast<std::uint32_t>(d.g) << 8) |
               (static_cast<std::uint32_t>(d.b) << 16);
    SetShortString(h.Name, d.name);
    for (double &v : h.HueValues) v = 0.0;
  }
  for (int i = 1; i < 6; ++i) record.Values[i] = kDefaultValues[i];
  SetShortString(record.Description, "UNTITLED");
  record.RenderingIntent = 0;
  record.Method = 0;
}

// Each value is followed by a comma and a closing 0 ends the list, so 0.85 and 0.5 give
// "0.8500,0.5000,0". GmaRead takes items by position and ignores that extra one.
std::string FormatGmaList(const double *values, int count) {
  std::string out;
  char buf[64];
  for (int i = 0; i < count; ++i) {
    // Fixed notation whatever the locale: profiles use a full stop.
    auto r = std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::fixed, 4);
    // A value too long for the buffer, such as 1e100, leaves an empty item, so later values keep
    // their positions.
    out.append(buf, r.ec == std::errc{} ? r.ptr : buf);
    out.push_back(',');
  }
  out.push_back('0');
  return out;
}

void GmaRead(TGmaRecord &record, std::string_view section, const ini::IniFile &doc) {
  GmaSetDefaults(record);
  SetShortString(record.Description,
                 doc.ReadString(section, "DESC", GetShortString(record.Description)));
  record.RenderingIntent = doc.ReadInteger(section, "RI#", record.RenderingIntent);
  record.Method = doc.ReadInteger(section, "M#", record.Method);
  // GmaSetDefaults does not touch Disabled, so without the key the record keeps the state it came
  // with.
  record.Disabled = doc.ReadBool(section, "DISSABLED", record.Disabled != 0) ? 1 : 0;

  if (auto gma = doc.Find(section, "GMA")) {
    auto items = SplitItems(*gma);
    if (items.size() > 5) {
      // All six or none: a damaged list keeps the defaults rather than
      // mixing parsed and default values.
      double parsed[6];
      bool ok = true;
      for (int i = 0; i < 6 && ok; ++i) {
        auto v = ini::ParseFloat(items[static_cast<std::size_t>(i)]);
        if (v)
          parsed[i] = *v;
        else
          ok = false;
      }
      if (ok)
        for (int i = 0; i < 6; ++i) record.Values[i] = parsed[i];
    }
  }
  for (int n = 0; n < 12; ++n) {
    auto text = doc.Find(section, HueKey(n));
    if (!text || text->empty()) continue;
    auto items = SplitItems(*text);
    for (int i = 0; i < 10; ++i) {
      // Unlike the GMA list, a hue list is taken item by item: missing or unreadable items become
      // 0 and the others still count.
      auto v = i < static_cast<int>(items.size()) ? ini::ParseFloat(items[i]) : std::nullopt;
      record.Hues[n].HueValues[i] = v.value_or(0.0);
    }
  }
  // Comes last because record may be the engine's CurrentGma, which the first such call uses to
  // map the source gamut.
  NoteGmaRecordRead();
}

void GmaRead(TGmaRecord &record, std::string_view section, const std::filesystem::path &file) {
  GmaRead(record, section, ini::IniFile::Load(file));
}

void GmaWrite(const TGmaRecord &record, std::string_view section, ini::IniFile &doc) {
  doc.WriteString(section, "DESC", GetShortString(record.Description));
  doc.WriteInteger(section, "RI#", record.RenderingIntent);
  doc.WriteInteger(section, "M#", record.Method);
  doc.WriteString(section, "GMA", FormatGmaList(record.Values, 6));
  for (int n = 0; n < 12; ++n)
    doc.WriteString(section, HueKey(n), FormatGmaList(record.Hues[n].HueValues, 10));
}

bool GmaWrite(const TGmaRecord &record, std::string_view section,
              const std::filesystem::path &file) {
  // Starts from the file's present content so that saving does not drop its other sections.
  ini::IniFile doc = ini::IniFile::Load(file);
  GmaWrite(record, section, doc);
  return doc.Save(file);
}

std::string GmaSectionForIntent(const ini::IniFile &doc, std::int32_t intent) {
  for (int n = 0; n <= kMaxGmaSection; ++n) {
    std::string name = "GMA_" + std::to_string(n);
    // A section without RI# reads as -1 and so cannot match an intent of 0 or more; of several
    // matches the lowest number wins.
    if (doc.ReadInteger(name, "RI#", -1) == intent) return name;
  }
  return "GMA_0";
}

void SelectGmaByIntent(TGmaRecord &record, std::int32_t intent) {
  const ProfileState &p = ColourEngine().profile;
  ini::IniFile doc = p.ProfileLoaded ? ini::IniFile::Load(p.ProfilePath) : ini::IniFile{};
  GmaRead(record, GmaSectionForIntent(doc, intent), doc);
  // GmaRead remaps only when the engine notes its first record, so later selections need this
  // call.
  GmaMapSourceGamut();  // the record may be CurrentGma itself
}

}  // namespace kv::gamut
