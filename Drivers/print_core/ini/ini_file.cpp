/*
 * Parses INI text into sections of raw lines plus an index of folded names, so a file can be
 * edited and written back with its comments, blank lines and spelling kept. Parse feeds lines to
 * IndexLine and ends with IndexSections; reads go from FindSection through the key index to a
 * line, which KeyValue splits again. The indexes store positions, so code that moves lines or
 * sections must keep them in step. The typed reads parse what Find returns and use the fallback
 * when that fails.
 */
#include "Drivers/print_core/ini/ini_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "Drivers/print_core/common/atomic_file.h"

namespace kv::ini {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v';
}

// ASCII only and independent of the locale; bytes of multi-byte characters stay as they are, so
// accented letters match only in the same case.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> HeaderName(std::string_view line, bool firstLine) {
  // The mark is skipped only to recognise the header; Parse stores the whole line, so the mark is
  // written back.
  if (firstLine && line.substr(0, kUtf8Bom.size()) == kUtf8Bom) line.remove_prefix(kUtf8Bom.size());
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  t.remove_prefix(1);
  // A missing bracket is tolerated: "[Page" and "[ Page ] x" both give Page.
  std::size_t close = t.find(']');
  if (close != std::string_view::npos) t = t.substr(0, close);
  return Trim(t);
}

// Splits "key = value"; nullopt for blank lines, comments and lines without '='.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  // The first '=' splits, so "a=b=c" has the value "b=c". A ';' makes a comment only as the first
  // character that isn't blank; after a value it belongs to the value.
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view key = Trim(t.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return std::make_pair(key, Trim(t.substr(eq + 1)));
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string s(text);
  for (char &c : s) c = Lower(c);
  return s;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// emplace keeps the first line of a repeated key, and the key is listed once. insertAt moves past
// the repeat as well, so a new key lands below all key lines. Lines have to come in order for
// that.
void IniFile::IndexLine(Section &s, std::size_t lineNo) {
  auto kvp = KeyValue(s.lines[lineNo]);
  if (!kvp) return;
  if (s.keys.emplace(FoldCase(kvp->first), lineNo).second) s.keyOrder.emplace_back(kvp->first);
  s.insertAt = lineNo + 1;
}

// Rebuilt whole after an erase because later positions shift; emplace lets the first of equal
// names win.
void IniFile::IndexSections() {
  sectionIndex_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (sections_[i].hasHeader) sectionIndex_.emplace(sections_[i].folded, i);
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile doc;
  // A single CRLF makes the whole document CRLF when written, even if other lines ended in LF
  // alone; text without a line break gets CRLF too.
  doc.newline_ = text.find("\r\n") != std::string_view::npos ? "\r\n"
                 : text.find('\n') != std::string_view::npos ? "\n"
                                                             : "\r\n";
  doc.trailing_newline_ = text.empty() || text.back() == '\n';
  doc.sections_.emplace_back();  // the lines before the first header
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    if (auto name = HeaderName(line, first)) {
      Section s;
      s.hasHeader = true;
      s.header = std::string(line);
      s.name = std::string(*name);
      s.folded = FoldCase(*name);
      doc.sections_.push_back(std::move(s));
    } else {
      Section &s = doc.sections_.back();
      s.lines.emplace_back(line);
      IndexLine(s, s.lines.size() - 1);
    }
    first = false;
  }
  doc.IndexSections();
  return doc;
}

// A file that is missing, larger than kMaxIniFileBytes or can't be opened gives an empty document,
// so reads return their fallbacks.
IniFile IniFile::Load(const std::filesystem::path &path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxIniFileBytes) return IniFile{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return IniFile{};
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(text);
}

// Lines before the first header have no entry in sectionIndex_, so their keys can't be reached by
// name. The pointer may go stale when a section is added or erased.
const IniFile::Section *IniFile::FindSection(std::string_view section) const {
  auto it = sectionIndex_.find(FoldCase(Trim(section)));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section *IniFile::FindSection(std::string_view section) {
  return const_cast<Section *>(std::as_const(*this).FindSection(section));
}

bool IniFile::HasSection(std::string_view section) const {
  return FindSection(section) != nullptr;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const Section *s = FindSection(section);
  if (s == nullptr) return std::nullopt;
  auto it = s->keys.find(FoldCase(Trim(key)));
  if (it == s->keys.end()) return std::nullopt;
  // KeyValue can't fail here, as the index holds only lines it has split before. A key with
  // nothing after '=' gives an empty string, not nullopt.
  return std::string(KeyValue(s->lines[it->second])->second);
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  const Section *s = FindSection(section);
  return s == nullptr ? std::vector<std::string>{} : s->keyOrder;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section &s = sections_[i];
    if (!s.hasHeader) continue;
    auto it = sectionIndex_.find(s.folded);
    if (it == sectionIndex_.end() || it->second != i) continue;
    names.push_back(s.name);
  }
  return names;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto v = Find(section, key);
  return v ? *v : std::string(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  auto v = Find(section, key);
  if (!v) return fallback;
  return ParseInteger(*v).value_or(fallback);
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
  auto v = Find(section, key);
  if (!v) return fallback;
  return ParseFloat(*v).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  auto v = Find(section, key);
  if (!v) return fallback;
  // Other text, such as "on" or "2", gives the fallback and not false.
  std::string f = FoldCase(*v);
  if (f == "1" || f == "true" || f == "yes") return true;
  if (f == "0" || f == "false" || f == "no") return false;
  return fallback;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  Section *s = FindSection(section);
  if (s == nullptr) {
    if (sections_.empty()) sections_.emplace_back();
    Section n;
    n.hasHeader = true;
    n.header.append("[").append(section).append("]");
    n.name = std::string(section);
    n.folded = FoldCase(section);
    sections_.push_back(std::move(n));
    sectionIndex_.emplace(sections_.back().folded, sections_.size() - 1);
    // Taken after push_back, which may move the sections.
    s = &sections_.back();
    // A new section ends in a line break even if the file had none; changing or adding keys alone
    // keeps the old ending.
    trailing_newline_ = true;
  }
  std::string line = std::string(key) + "=" + std::string(value);
  auto it = s->keys.find(FoldCase(key));
  if (it != s->keys.end()) {
    // Keep the key as the file spells it; only the value changes.
    std::string_view old = s->lines[it->second];
    // The view points into the old line, so the new text is built in full before it replaces that
    // line. Spaces around '=' go: "Width = 5" set to 7 becomes "Width=7".
    std::string_view spelt = KeyValue(old)->first;
    s->lines[it->second] = std::string(spelt) + "=" + std::string(value);
    return;
  }
  // New keys go after the section's last key, ahead of any blank lines that
  // separate it from the next section. No key line lies at or after insertAt,
  // so the key index stays valid.
  std::size_t at = s->insertAt;
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  s->keys.emplace(FoldCase(key), at);
  s->keyOrder.emplace_back(key);
  s->insertAt = at + 1;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FormatGeneral(value));
}

// Takes the section's comments and blank lines along. If the name occurred twice, the second one
// becomes the section that is found.
void IniFile::EraseSection(std::string_view section) {
  auto it = sectionIndex_.find(FoldCase(Trim(section)));
  if (it == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  IndexSections();
}

std::string IniFile::Text() const {
  std::string out;
  std::size_t total = 0;
  for (const Section &s : sections_) {
    total += s.header.size() + newline_.size();
    for (const auto &l : s.lines) total += l.size() + newline_.size();
  }
  out.reserve(total);
  for (const Section &s : sections_) {
    if (s.hasHeader) out.append(s.header).append(newline_);
    for (const auto &l : s.lines) out.append(l).append(newline_);
  }
  // Each line above was followed by newline_, so a text with lines ends in one that can be
  // removed; the size test covers an empty document.
  if (!trailing_newline_ && out.size() >= newline_.size()) out.resize(out.size() - newline_.size());
  return out;
}

bool IniFile::Save(const std::filesystem::path &path) const {
  const std::string text = Text();
  // Profiles are read by other users' jobs too.
  return ReplaceFileAtomically(path, {text}, nullptr, NewFileAccess::Shared);
}

std::string ReadIniString(const std::filesystem::path &file, std::string_view section,
                          std::string_view key, std::string_view fallback) {
  return IniFile::Load(file).ReadString(section, key, fallback);
}

// Rewrites the whole file for one key; other lines keep their text, though all get the same line
// ending.
bool WriteIniString(const std::filesystem::path &file, std::string_view section,
                    std::string_view key, std::string_view value) {
  IniFile doc = IniFile::Load(file);
  doc.WriteString(section, key, value);
  return doc.Save(file);
}

std::string FormatGeneral(double value, int significant) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";  // also for -0
  if (significant < 1) significant = 1;
  if (significant > 17) significant = 17;
  char buf[64];
  // At most 17 digits, enough to restore a double exactly, so 64 characters are ample and the call
  // can't run out of room. With six digits 1234567 gives "1.23457e+06".
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
  return std::string(buf, r.ptr);
}

std::optional<double> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  // Only digits, sign, full stop and exponent: no "inf", "nan" or hex forms.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
      return std::nullopt;
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The whole text has to be used: "1.5-2" passes the character test but stops at the '-' and is
  // refused. "1e999" is refused as out of range.
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Hexadecimal spells the 32 bits: 0xFFFFFFFF is -1.
    text.remove_prefix(2);
    std::uint64_t u = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), u, 16);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || u > 0xFFFFFFFFull)
      return std::nullopt;
    auto bits = static_cast<std::uint32_t>(u);
    // Negated unsigned, so "-0x10" gives -16 without signed overflow.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  // from_chars would take a '-' itself, so without this test "--5" would come out as 5.
  if (text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
  // 64 bits hold 2147483648, so "-2147483648" is negated first and then passes the range test,
  // while "2147483648" fails it.
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace kv::ini
