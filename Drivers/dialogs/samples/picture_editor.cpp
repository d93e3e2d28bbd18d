/*
 * Writes a picture to a fresh temporary folder as a PNG, starts a program on it, and reads the
 * file back on request. The constructor does all the preparation and reports failure through the
 * status text and an empty file_, which Apply then tests. The folder lasts as long as the object.
 */
#include "Drivers/dialogs/samples/picture_editor.h"

#include <stdlib.h>

#include <system_error>

#include "Drivers/dialogs/samples/header_picture.h"
#include "Drivers/dialogs/samples/png_picture.h"
#include "Drivers/print_core/common/atomic_file.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {

PictureEditor::PictureEditor(const ui::Picture &picture, Launcher launch) : picture_(picture) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "kv-header-XXXXXX").string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    status_ = "Unable to make a folder for the picture.";
    return;
  }
  // Recorded before the steps that may still fail, so the destructor removes the folder after
  // those failures too.
  folder_ = pattern;
  const std::filesystem::path file = folder_ / kPictureEditorFile;
  const std::vector<std::uint8_t> png = EncodePng(picture_);
  if (png.empty() ||
      !ReplaceFileAtomically(
          file, {std::string_view(reinterpret_cast<const char *>(png.data()), png.size())})) {
    status_ = "Unable to Save File!\r\r" + file.string();
    return;
  }
  std::string why;
  if (!launch || !launch({kPictureOpener, file.string()}, &why)) {
    status_ = "No program could be started for " + file.string() + (why.empty() ? "" : ": " + why);
    return;
  }
  // Set last: a non-empty file_ means that the picture was written and the program started.
  file_ = file;
  status_ = file.string();
}

PictureEditor::~PictureEditor() {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool PictureEditor::Apply() {
  if (file_.empty()) return false;
  std::string why;
  const auto edited = ReadPictureFile(file_, &why);
  if (!edited) {
    Ui().Message(why, Severity::Error);
    return false;
  }
  picture_ = StretchPicture(*edited, kHeaderPictureWidth, kHeaderPictureHeight);
  return true;
}

}  // namespace kv::dialogs
