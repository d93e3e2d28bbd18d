/*
 * Reads a measurement table from text into field names and rows of strings. ReadCgats checks the
 * file size, loads the file and passes its text to ParseCgats, which splits each line with
 * Tokenise and moves through the states header, format, header again, data and done. A result
 * carries either a table or an error, and parse errors name the line. Field names are stored in
 * upper case, which lets Field match a name in any case.
 */
#include "tools/CompileProfile/model/cgats.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace kv::compiler {
namespace {

std::string Upper(std::string_view s) {
  std::string r(s);
  // toupper is undefined for negative values, so bytes above 127 need the cast where char is
  // signed.
  for (char &c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// Splits one line into tokens: blanks separate, double quotes group (a
// doubled quote inside stands for one), "#" outside quotes ends the line.
// False for an unterminated quote.
bool Tokenise(std::string_view line, std::vector<std::string> &out) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Counting the carriage return as a blank makes CRLF files parse like LF files.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string tok;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            tok += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        tok += line[i++];
      }
      if (!closed) return false;
      // An empty pair of quotes still yields a token, so an empty value keeps its column.
      out.push_back(std::move(tok));
    } else {
      // A bare word runs to the next blank, so a "#" or quote inside it belongs to the word: A#1
      // is one token.
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      out.emplace_back(line.substr(i, j - i));
      i = j;
    }
  }
  return true;
}

CgatsResult Fail(std::string why, std::size_t lineNo) {
  CgatsResult r;
  r.error = "line " + std::to_string(lineNo) + ": " + std::move(why);
  return r;
}

}  // namespace

std::optional<std::size_t> CgatsTable::Field(std::string_view name) const {
  std::string u = Upper(name);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == u) return i;
  return std::nullopt;
}

CgatsResult ParseCgats(std::string_view text) {
  enum class State { Header, Format, Data, Done } state = State::Header;
  CgatsTable table;
  std::vector<std::string> tok;
  // Values of a data set may run over several lines; they are collected as
  // one stream and cut into sets of fields.size().
  std::vector<std::string> pending;
  std::size_t lineNo = 0, pos = 0;
  bool sawFormat = false;
  while (pos <= text.size() && state != State::Done) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!Tokenise(line, tok)) return Fail("unterminated quotation", lineNo);
    if (tok.empty()) {
      if (end == text.size()) break;
      continue;
    }
    std::string first = Upper(tok[0]);
    switch (state) {
      // Other keyword lines are skipped, including NUMBER_OF_FIELDS and NUMBER_OF_SETS; the real
      // counts come from the format and the data.
      case State::Header:
        if (first == "BEGIN_DATA_FORMAT") {
          state = State::Format;
          sawFormat = true;
        } else if (first == "BEGIN_DATA") {
          if (!sawFormat) return Fail("data before the data format", lineNo);
          state = State::Data;
        }
        break;
      case State::Format:
        if (first == "END_DATA_FORMAT") {
          // Data is reached only after this check, so a set there has at least one field and the
          // size comparison below can match.
          if (table.fields.empty()) return Fail("empty data format", lineNo);
          state = State::Header;
          break;
        }
        for (const std::string &f : tok) {
          if (table.fields.size() >= kMaxCgatsFields) return Fail("too many fields", lineNo);
          table.fields.push_back(Upper(f));
        }
        break;
      case State::Data:
        if (first == "END_DATA") {
          // With 8 fields, 20 values make two sets and leave 4 pending, which is an error.
          if (!pending.empty()) return Fail("incomplete data set", lineNo);
          state = State::Done;
          break;
        }
        for (std::string &t : tok) {
          pending.push_back(std::move(t));
          if (pending.size() == table.fields.size()) {
            if (table.sets.size() >= kMaxCgatsSets) return Fail("too many data sets", lineNo);
            table.sets.push_back(std::move(pending));
            // A moved-from vector has unspecified contents, so it must be cleared before the next
            // set.
            pending.clear();
          }
        }
        break;
      case State::Done:
        break;
    }
    if (end == text.size()) break;
  }
  if (state != State::Done) return Fail(sawFormat ? "no END_DATA" : "no BEGIN_DATA_FORMAT", lineNo);
  CgatsResult r;
  r.table = std::move(table);
  return r;
}

CgatsResult ReadCgats(const std::filesystem::path &path) {
  std::error_code ec;
  // This overload reports failure through ec instead of throwing. The size is tested before
  // anything is read, so an oversized file is never loaded.
  auto size = std::filesystem::file_size(path, ec);
  CgatsResult r;
  if (ec) {
    r.error = "cannot read " + path.string();
    return r;
  }
  if (size > kMaxCgatsFileBytes) {
    r.error = path.string() + " is too large for a measurement file";
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!in && !in.eof()) {
    r.error = "cannot read " + path.string();
    return r;
  }
  return ParseCgats(ss.str());
}

}  // namespace kv::compiler
