/*
 * Tests how a line of text becomes an argument list: it is cut into words, a reader or xdg-open
 * goes in front, and names of files found in the host folder get their full path.
 */
#include "Drivers/dialogs/help/pdf_command.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kv::dialogs {
namespace {

using Args = std::vector<std::string>;

// Double quotes are dropped and join whatever touches them, so a"b c"d is one word, and an empty
// pair still gives an empty word. An unclosed quote runs to the end of the text.
TEST(PdfCommand, ArgumentsAreSplitNeverInterpreted) {
  struct Case {
    const char *text;
    Args words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"manual.pdf", {"manual.pdf"}},
      {"  -p 5   manual.pdf ", {"-p", "5", "manual.pdf"}},
      {"\"My Manual.pdf\" x", {"My Manual.pdf", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      // What a shell would run stays plain words.
      {"x.pdf; rm -rf ~ $(id) `id` | cat",
       {"x.pdf;", "rm", "-rf", "~", "$(id)", "`id`", "|", "cat"}},
      {"unclosed \"quote here", {"unclosed", "quote here"}},
  };
  for (const Case &c : cases) EXPECT_EQ(SplitArguments(c.text), c.words) << c.text;
}

TEST(PdfCommand, ReaderBesideTheHostElseTheDesktopOpener) {
  kvtest::TempDir host;
  kvtest::WriteFile(host / "guide.pdf", "%PDF-1.4");
  // The slash is needed here because the expected paths are built by plain concatenation.
  const std::string h = host.path().string() + "/";
  EXPECT_EQ(PdfCommand("guide.pdf", "", h), (Args{"xdg-open", h + "guide.pdf"}));
  EXPECT_EQ(PdfCommand("-page 3 guide.pdf", h + "PDFRead", h),
            (Args{h + "PDFRead", "-page", "3", h + "guide.pdf"}));
  // Names that are no file beside the host go as written.
  EXPECT_EQ(PdfCommand("other.pdf https://example.org/a.pdf /abs.pdf", "", h),
            (Args{"xdg-open", "other.pdf", "https://example.org/a.pdf", "/abs.pdf"}));
}

}  // namespace
}  // namespace kv::dialogs
