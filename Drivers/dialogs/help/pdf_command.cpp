/*
 * Turns a help file's PDF value into an argument vector: the text is split into words, the program
 * is put first, and words naming files in the host folder become full paths.
 */
#include "Drivers/dialogs/help/pdf_command.h"

#include <filesystem>

namespace kv::dialogs {

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from the word's length so that a pair of quotes with nothing between them
  // still yields an empty argument.
  bool inWord = false, quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> PdfCommand(std::string_view pdfValue, std::string_view reader,
                                    std::string_view hostFolder) {
  std::vector<std::string> argv{reader.empty() ? std::string(kDesktopOpener) : std::string(reader)};
  for (std::string &a : SplitArguments(pdfValue)) {
    if (!a.empty() && a.front() != '/' && a.front() != '-' && a.find("://") == std::string::npos) {
      // With the error code overload a failed lookup counts as "not a file" instead of throwing,
      // and the word is passed on unchanged.
      std::error_code ec;
      const std::filesystem::path beside = std::filesystem::path(hostFolder) / a;
      if (std::filesystem::is_regular_file(beside, ec)) a = beside.lexically_normal().string();
    }
    argv.push_back(std::move(a));
  }
  return argv;
}

}  // namespace kv::dialogs
