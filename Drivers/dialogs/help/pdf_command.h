#pragma once
// The command the "More Information" button starts: the reader beside the
// host program when there is one, else the desktop's opener, with the help
// file's "PDF" value split into arguments (never handed to a shell, so a
// help file cannot run commands of its own).
#include <string>
#include <string_view>
#include <vector>

namespace kv::dialogs {

inline constexpr std::string_view kPdfReaderName = "PDFRead";
inline constexpr std::string_view kDesktopOpener = "xdg-open";

// Blank-separated words; double quotes group blanks into a word and are
// dropped ("a \"b c\"" -> a, b c). Nothing else is special.
std::vector<std::string> SplitArguments(std::string_view text);

// argv for the reader: `reader` (the host folder's reader, or empty when
// there is none, which means the desktop opener) followed by the arguments.
// Relative arguments that name a file in the host folder are given as that
// file's full path, since the reader does not start in the host folder.
std::vector<std::string> PdfCommand(std::string_view pdfValue, std::string_view reader,
                                    std::string_view hostFolder);

}  // namespace kv::dialogs
