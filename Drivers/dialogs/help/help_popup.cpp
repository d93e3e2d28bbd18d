/*
 * Fills a help model from one topic of the help file and hands it to the UI module to show. The
 * model also carries the action behind the PDF button, which builds a command line and launches it
 * detached from the host.
 */
#include "Drivers/dialogs/help/help_popup.h"

#include <unistd.h>

#include "Drivers/dialogs/help/help_file.h"
#include "Drivers/dialogs/help/pdf_command.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/regular_file.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {

std::string HelpFilePath() {
  // The name is appended without a separator, so HostFolder() has to end in one.
  const std::string &chosen = Driver().HelpFilePath;
  return chosen.empty() ? HostFolder() + std::string(kDefaultHelpFileName) : chosen;
}

bool LoadHelp(const std::string &file, std::string_view topic, ui::HelpModel *model) {
  HelpTopic t;
  // A file beyond the limit is not a help file: it is not looked into.
  const FileRead read = ReadRegularFile(file, kMaxHelpFileBytes + 1);
  // A failed read or an oversized file leaves the topic empty, so both end in the same "not found"
  // message as an unknown topic.
  if (read.status == FileReadStatus::Read && read.bytes.size() <= kMaxHelpFileBytes)
    t = FindHelpTopic(read.bytes, topic);
  if (t.title.empty()) {
    Ui().Message(std::string(topic) + " not found!", Severity::Information);
    return false;
  }
  model->caption = t.title + "  [" + std::string(topic) + "]";
  model->shortcut = t.key;
  model->body = t.body;
  model->pdfEnabled = !t.pdf.empty();
  // Captures its own copy of the PDF value because t is gone once LoadHelp returns; the folder and
  // the reader are looked up anew on each press.
  model->openPdf = [pdf = t.pdf] {
    const std::string host = HostFolder();
    const std::string reader = host + std::string(kPdfReaderName);
    const bool own = ::access(reader.c_str(), X_OK) == 0;
    std::string error;
    if (!platform::LaunchDetached(PdfCommand(pdf, own ? reader : "", host), &error))
      Ui().Message("Cannot show the document: " + error, Severity::Error);
  };
  return true;
}

bool ShowHelp(std::string_view topic, const ui::HelpAnchor &anchor) {
  ui::HelpModel model;
  if (!LoadHelp(HelpFilePath(), topic, &model)) return false;
  model.anchor = anchor;
  const ui::UiModuleEntry *module = ui::Module();
  return module != nullptr && module->show(kHelpWindowName.data(), &model) != nullptr;
}

}  // namespace kv::dialogs
