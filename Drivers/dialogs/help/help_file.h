#pragma once
// Help text files: an INI file whose topic sections carry "Title", "Key" and
// "PDF", each followed by a body block between a "{" line and a "}" line.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::dialogs {

// Help files are a few kilobytes; a file beyond this is not one.
inline constexpr std::uintmax_t kMaxHelpFileBytes = 1024 * 1024;

struct HelpTopic {
  std::string title;  // empty: the topic counts as missing
  std::string key;    // the shortcut label's text
  std::string pdf;    // the PDF reader's arguments; empty disables the button
  std::string body;   // lines joined with "\n", without their line ends
};

// The topic from the file's text. Section names compare without regard to
// case; the brace lines must be exactly "{" and "}". The "{" is looked for
// only up to the next section line, so a topic without a body never shows the
// next topic's. Files with CRLF line ends read the same.
HelpTopic FindHelpTopic(std::string_view fileText, std::string_view topic);

}  // namespace kv::dialogs
