#pragma once
// The header picture's editor: the picture is written as a PNG into a
// folder only this user can enter and opened in the desktop's program for
// pictures; "Apply" reads the file back, stretched to the header's size.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Drivers/platform/ui/models/samples_model.h"

namespace kv::dialogs {

inline constexpr const char *kPictureEditorWindowName = "picture-editor";
inline constexpr const char *kPictureEditorFile = "header.png";
inline constexpr const char *kPictureOpener = "xdg-open";

// Starts a program from an argument vector; false with the reason.
using Launcher = std::function<bool(const std::vector<std::string> &argv, std::string *why)>;

class PictureEditor final : public ui::PictureEditorModel {
 public:
  // Writes the picture and starts the editor at once.
  PictureEditor(const ui::Picture &picture, Launcher launch);
  ~PictureEditor() override;  // removes the folder and the file
  PictureEditor(const PictureEditor &) = delete;
  PictureEditor &operator=(const PictureEditor &) = delete;

  std::string Status() const override { return status_; }
  bool CanApply() const override { return !file_.empty(); }
  ui::Picture Current() const override { return picture_; }
  bool Apply() override;

  const std::filesystem::path &File() const { return file_; }

 private:
  ui::Picture picture_;
  std::filesystem::path folder_, file_;
  std::string status_;
};

}  // namespace kv::dialogs
