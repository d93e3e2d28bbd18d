/*
 * Defines the files exchanged with the profile service. A data file is the encoded sheet details
 * followed directly by the settings record, and its name is derived from a hash of those bytes.
 * Part 2 goes the other way: CheckPart1Profile() takes the name from the returned profile,
 * ReadDataFile() decodes the file, and EncodeSubmission() joins the same bytes with the profile's
 * text. The table functions lay out the details for the sheet headers.
 */
#include "Drivers/dialogs/profile_service/profile_request.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "Drivers/print_core/common/atomic_file.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"

namespace kv::dialogs::profile_service {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCellChars = 43;

std::string Cell(int field, const ProfileSheetInfo &info) {
  // Cuts or fills to exactly 43 characters: a text of 10 gets its comma and 32 blanks, while one
  // of 43 or more loses the comma. The 44 blanks suffice even for an empty text.
  std::string text = (std::string(SheetLabel(field)) + info[field]).substr(0, kCellChars);
  text += ",";
  text += std::string(44, ' ');
  return text.substr(0, kCellChars);
}

std::string CellText(int field, const ProfileSheetInfo &info) {
  return (std::string(SheetLabel(field)) + info[field]).substr(0, kCellChars);
}

// Left and right fields of the ten rows; -1 is a blank cell.
constexpr int kRows[10][2] = {{kPrinterModel, kInkType},  {kPrinterType, kMediaType},
                              {kBusinessName, kInkMaker}, {kContact, kInkBrand},
                              {kStreetAddress, kInkCode}, {kAddressLine2, -1},
                              {kCityState, kMediaMaker},  {kPhone, kMediaDesc},
                              {kFax, kMediaBrand},        {kEmail, kMediaCode}};

// Fills *error whenever it returns nothing. An empty file is no error here and gives an empty
// vector.
std::optional<std::vector<std::uint8_t>> ReadWhole(const fs::path &path, std::uintmax_t limit,
                                                   std::string *error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *error = "\"" + path.string() + "\" is not a file";
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  // Checked before the buffer is allocated, so a huge file is never loaded.
  if (ec || size > limit) {
    *error = "\"" + path.string() + "\" is not a file of this kind";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // read() also fails when fewer bytes arrive than asked for, as when the file shrank after its
  // size was taken.
  if (!in) {
    *error = "cannot read \"" + path.string() + "\"";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::uint32_t SheetHash(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 0;
  // Wraps modulo 2^32 and depends on the order of the bytes: 1, 2 gives 1 * 131 + 2 = 133.
  for (std::uint8_t b : bytes) h = h * 131u + b;
  return h;
}

std::vector<std::uint8_t> EncodeDataFile(const ProfileSheetInfo &info,
                                         const TDriverSettings &settings) {
  std::vector<std::uint8_t> out(kDataFileSize);
  const auto record = EncodeProfileSheetInfo(info);
  std::copy(record.begin(), record.end(), out.begin());
  // The settings start right behind the details; DecodeDataFile() relies on the same offset.
  EncodeSettings(settings, out.data() + kProfileSheetInfoSize);
  return out;
}

std::string DataFileName(std::span<const std::uint8_t> dataFile) {
  char b[32];
  // A hash of 133 gives "VANTOR_TX00000085.tmp". The same details and settings lead to the same
  // name, so repeating a request replaces its file instead of adding another.
  std::snprintf(b, sizeof b, "VANTOR_TX%08X.tmp", static_cast<unsigned>(SheetHash(dataFile)));
  return b;
}

std::variant<DataFileContent, std::string> DecodeDataFile(std::span<const std::uint8_t> bytes) {
  // The decoders below receive bare pointers without a length, so the exact size has to be settled
  // first.
  if (bytes.size() != kDataFileSize)
    return "The data file has " + std::to_string(bytes.size()) + " bytes, not " +
           std::to_string(kDataFileSize) + ".";
  DataFileContent c;
  c.info = DecodeProfileSheetInfo(bytes.data());
  c.settings = DecodeSettings(bytes.data() + kProfileSheetInfoSize);
  if (c.settings.RecordSize != kSettingsRecordSize || !HasDriverSignature(c.settings))
    return std::string("The data file does not hold settings of this driver.");
  // A damaged length byte must not make a string read past its field.
  const auto clamp = [](auto &field) {
    // Byte 0 is the length and the text follows it. In a field of 32 bytes a length of 200 becomes
    // 31. The parameter is a reference so that sizeof sees the whole array and not a pointer.
    field[0] = static_cast<std::uint8_t>(std::min<std::size_t>(field[0], sizeof field - 1));
  };
  clamp(c.settings.Signature);
  clamp(c.settings.Header);
  clamp(c.settings.Footer);
  clamp(c.settings.ProfileName);
  clamp(c.settings.OutputFile);
  clamp(c.settings.Gma.Description);
  for (auto &hue : c.settings.Gma.Hues) clamp(hue.Name);
  return c;
}

std::optional<fs::path> WriteDataFile(const fs::path &folder, const ProfileSheetInfo &info,
                                      const TDriverSettings &settings, std::string *error) {
  const std::vector<std::uint8_t> bytes = EncodeDataFile(info, settings);
  const fs::path path = folder / DataFileName(bytes);
  if (!ReplaceFileAtomically(
          path, {std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size())},
          error))
    return std::nullopt;
  return path;
}

std::variant<DataFileContent, std::string> ReadDataFile(const fs::path &path) {
  std::string error;
  // A longer file is refused by this limit, a shorter one by the size check in DecodeDataFile().
  auto bytes = ReadWhole(path, kDataFileSize, &error);
  if (!bytes) return error;
  return DecodeDataFile(*bytes);
}

std::variant<Part1Profile, std::string> CheckPart1Profile(const fs::path &profile,
                                                          const fs::path &folder) {
  std::error_code ec;
  const auto size = fs::file_size(profile, ec);
  // Tested before loading, so that an oversized file is not parsed at all.
  if (ec || size > kMaxPart1ProfileBytes) return std::string(kNotPart1);
  const ini::IniFile doc = ini::IniFile::Load(profile);
  if (doc.ReadString("Search Info", "Profile_Catagory", "") != "TRC") return std::string(kNotPart1);
  // Only the name counts: the service's file never reaches outside the
  // cache folder, whatever folder it writes before the name.
  std::string named = doc.ReadString("Lookup Tables", "TempData", "");
  // On Linux a backslash is an ordinary character, and filename() would return "C:\tmp\a.tmp"
  // whole; after the change it returns "a.tmp".
  std::replace(named.begin(), named.end(), '\\', '/');
  const fs::path name = fs::path(named).filename();
  const fs::path path = folder / name;
  // An empty name or "." would mean the folder itself, and ".." its parent.
  if (name.empty() || name == "." || name == ".." || !fs::is_regular_file(path, ec))
    return std::string(kUnableToLocate) + path.string();
  return Part1Profile{path};
}

std::vector<std::uint8_t> EncodeSubmission(const DataFileContent &data,
                                           const std::string &profileText) {
  std::vector<std::uint8_t> out = EncodeDataFile(data.info, data.settings);
  std::size_t start = 0;
  // Ends each line with CR LF, whatever it had before: "a\nb" becomes "a\r\nb\r\n", so a last line
  // without an end gains one. Blank lines are kept.
  while (start < profileText.size()) {
    std::size_t end = profileText.find('\n', start);
    if (end == std::string::npos) end = profileText.size();
    std::size_t stop = end;
    // The test against start keeps an empty line from looking at the byte before it.
    if (stop > start && profileText[stop - 1] == '\r') --stop;
    out.insert(out.end(), profileText.begin() + static_cast<std::ptrdiff_t>(start),
               profileText.begin() + static_cast<std::ptrdiff_t>(stop));
    out.push_back('\r');
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

std::string SubmissionFileName(const std::string &dataFileName) {
  // Swaps the extension: "VANTOR_TX00000085.tmp" becomes "ProfileInfo_VANTOR_TX00000085.BIN".
  return "ProfileInfo_" + fs::path(dataFileName).replace_extension(".BIN").string();
}

std::vector<std::string> InfoTableLines(const ProfileSheetInfo &info) {
  std::vector<std::string> lines;
  for (const auto &row : kRows)
    lines.push_back(Cell(row[0], info) +
                    (row[1] < 0 ? std::string(kCellChars, ' ') : Cell(row[1], info)));
  return lines;
}

std::vector<std::pair<std::string, std::string>> InfoTableCells(const ProfileSheetInfo &info) {
  std::vector<std::pair<std::string, std::string>> cells;
  for (const auto &row : kRows)
    cells.emplace_back(CellText(row[0], info), row[1] < 0 ? std::string() : CellText(row[1], info));
  return cells;
}

}  // namespace kv::dialogs::profile_service
