/*
 * Tests the lookup of one topic in the text of a help file: a bracketed section with Title, Key
 * and PDF lines and a body between brace lines. A small text made for the test covers the odd
 * shapes, and one table must hold for it with either kind of line ending. The last test runs the
 * same lookup over the help file in the source tree, so a topic lost or renamed there fails here.
 */
#include "Drivers/dialogs/help/help_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace kv::dialogs {
namespace {

// Each section carries one shape the table below depends on, among them an indented brace, a
// missing title and a body without an end. [Open] has to stay last, since its body is expected to
// run to the end of the text.
constexpr const char *kFile =
    "[Dither]\n"
    "Title=Halftoning\n"
    "Key=Shortcut:  Ctrl + D\n"
    "PDF=dither.pdf\n"
    "{\n"
    "First line.\n"
    "\n"
    "  Indented line.\n"
    "}\n"
    "[Profiles]\n"
    "Title=Colour Profiles\n"
    "[UCR Settings]\n"
    "Title=Black Generation\n"
    "{\n"
    "Text of black generation.\n"
    "}\n"
    "[Page Size]\n"
    "Title=Page Size\n"
    " {\n"
    "not a body: the brace line is not exactly \"{\"\n"
    "}\n"
    "[No Title]\n"
    "Key=k\n"
    "{\n"
    "body\n"
    "}\n"
    "[Open]\n"
    "Title=Never closed\n"
    "{\n"
    "runs to the end\n";

// Expects bare newlines: text that already had CRLF would get a second carriage return.
std::string Crlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(HelpFile, TopicsTheirKeysAndTheirBodies) {
  struct Case {
    const char *topic, *title, *key, *pdf, *body;
  } cases[] = {
      {"Dither", "Halftoning", "Shortcut:  Ctrl + D", "dither.pdf",
       "First line.\n\n  Indented line."},
      {"dITHER", "Halftoning", "Shortcut:  Ctrl + D", "dither.pdf",
       "First line.\n\n  Indented line."},
      // No body of its own: the next topic's block is not taken.
      {"Profiles", "Colour Profiles", "", "", ""},
      {"UCR Settings", "Black Generation", "", "", "Text of black generation."},
      {"Page Size", "Page Size", "", "", ""},
      {"No Title", "", "k", "", "body"},
      {"Open", "Never closed", "", "", "runs to the end"},
      {"Missing", "", "", "", ""},
  };
  // The expected values hold no carriage return, so the CRLF pass also shows that they are
  // removed, between the lines of a body too.
  for (bool crlf : {false, true}) {
    const std::string text = crlf ? Crlf(kFile) : std::string(kFile);
    for (const Case &c : cases) {
      const HelpTopic t = FindHelpTopic(text, c.topic);
      const std::string where = std::string(c.topic) + (crlf ? " (CRLF)" : "");
      EXPECT_EQ(t.title, c.title) << where;
      EXPECT_EQ(t.key, c.key) << where;
      EXPECT_EQ(t.pdf, c.pdf) << where;
      EXPECT_EQ(t.body, c.body) << where;
    }
  }
}

TEST(HelpFile, ShippedFileHasEveryTopicTheDialogsAsk) {
  const std::string text =
      kvtest::ReadFile(kvtest::SourceDir() / "Drivers/dialogs/help/helpfile.ini");
  for (const char *topic :
       {"Printer Info", "Printer mode", "Printer Que", "RIP to File", "Profiles", "Dither",
        "UCR Settings", "Printer Settings", "Page Size"}) {
    const HelpTopic t = FindHelpTopic(text, topic);
    EXPECT_FALSE(t.title.empty()) << topic;
    EXPECT_GT(t.body.size(), 40u) << topic;
    EXPECT_EQ(t.body.find('\r'), std::string::npos) << topic;
  }
}

}  // namespace
}  // namespace kv::dialogs
