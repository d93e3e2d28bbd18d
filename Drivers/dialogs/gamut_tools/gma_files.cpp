/*
 * Stores mapping records as INI text and reads them back for the soft-proof window. Saving builds
 * the text from a header and numbered sections, then parses that text into a document that is
 * saved. Opening runs the other way: the sections are read until one is missing, then the result
 * is turned into records plus a warning or an error for the user.
 */
#include "Drivers/dialogs/gamut_tools/gma_files.h"

#include <algorithm>

#include "Drivers/Gamut/colour/gma/gma_record.h"

namespace kv::dialogs::gamut_tools {

namespace {

void WriteHeader(ini::IniFile &doc, std::string_view profileName, int count) {
  doc.WriteString(kGmwHeaderSection, kGmwProfileKey, profileName);
  doc.WriteInteger(kGmwHeaderSection, kGmwCountKey, count);
}

}  // namespace

std::string GmwSection(int n) {
  return kGmwSectionPrefix + std::to_string(n);
}

std::string GmaFileText(const TGmaRecord &record, std::string_view profileName) {
  ini::IniFile doc;
  WriteHeader(doc, profileName, 1);
  gamut::GmaWrite(record, GmwSection(0), doc);
  return doc.Text();
}

bool SaveGmaFile(const std::filesystem::path &path, const TGmaRecord &record,
                 std::string_view profileName) {
  return ini::IniFile::Parse(GmaFileText(record, profileName)).Save(path);
}

std::string WindowListText(const std::vector<TGmaRecord> &records, std::string_view profileName) {
  ini::IniFile doc;
  for (std::size_t n = 0; n < records.size(); ++n)
    gamut::GmaWrite(records[n], GmwSection(static_cast<int>(n)), doc);
  WriteHeader(doc, profileName, static_cast<int>(records.size()));
  return doc.Text();
}

bool SaveWindowList(const std::filesystem::path &path, const std::vector<TGmaRecord> &records,
                    std::string_view profileName) {
  // Refused before the file is touched: ReadGmaFile stops at the same limit, so records past it
  // would be lost on reopening.
  if (records.size() > static_cast<std::size_t>(kMaxGmaWindows)) return false;
  return ini::IniFile::Parse(WindowListText(records, profileName)).Save(path);
}

GmaFileContents ReadGmaFile(const ini::IniFile &doc) {
  GmaFileContents c;
  c.profileName = doc.ReadString(kGmwHeaderSection, kGmwProfileKey, "");
  // A negative COUNT needs no test, since the loop then does not run. The loop also ends at the
  // first gap: COUNT 5 with GMW_0, GMW_1 and GMW_3 gives two records.
  const int count = std::min(doc.ReadInteger(kGmwHeaderSection, kGmwCountKey, 0), kMaxGmaWindows);
  for (int n = 0; n < count && doc.HasSection(GmwSection(n)); ++n) {
    // A fresh record for each section, so no value carries over from the one before.
    TGmaRecord record{};
    gamut::GmaRead(record, GmwSection(n), doc);
    c.records.push_back(record);
  }
  return c;
}

GmaFileContents ReadGmaFile(const std::filesystem::path &path) {
  return ReadGmaFile(ini::IniFile::Load(path));
}

std::optional<std::string> OtherProfileMessage(std::string_view stored, std::string_view current,
                                               bool windows) {
  if (ini::FoldCase(stored) == ini::FoldCase(current)) return std::nullopt;
  return std::string(windows ? kGmwOtherProfile : kGmaOtherProfile) + std::string(stored) + "\r" +
         std::string(current);
}

OpenedGmaFile OpenGmaFile(const std::filesystem::path &path, std::string_view currentProfile,
                          bool windows) {
  OpenedGmaFile opened;
  GmaFileContents c = ReadGmaFile(path);
  // This return must stay ahead of the resize below, which would turn an empty list into one blank
  // record.
  if (c.records.empty()) {
    opened.warning = windows ? kNoGmaWindows : kNoGmaData;
    return opened;
  }
  opened.error = OtherProfileMessage(c.profileName, currentProfile, windows);
  // A setting file brings its first record only.
  if (!windows) c.records.resize(1);
  opened.records = std::move(c.records);
  return opened;
}

std::string DescriptionFromFileName(const std::filesystem::path &path) {
  // Only the last extension goes: "Glossy.v2.gma" gives "Glossy.v2".
  return path.stem().string().substr(0, kMaxDescriptionChars);
}

std::string WindowCaption(std::string_view description, int windowsBefore) {
  const std::size_t cut = description.find(" [");
  // An old number is replaced, not added to: "Photo [2]" with 3 windows before it becomes "Photo
  // [3]". Without a " [" the cut is npos and the whole description stays.
  std::string caption(description.substr(0, cut));
  caption += " [" + std::to_string(windowsBefore) + "]";
  return caption.substr(0, kMaxDescriptionChars);
}

}  // namespace kv::dialogs::gamut_tools
