#pragma once
// The window list itself: its GMA windows, their places and arrangements,
// the list's commands and files. The Qt window shows it through
// ui::GmaWindowsModel; GmaWindowList puts it on the screen.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Drivers/dialogs/gma_windows/gma_window_list.h"
#include "Drivers/dialogs/gma_windows/gma_window_picture.h"
#include "Drivers/platform/ui/models/gma_windows_model.h"

namespace kv::dialogs {

// The area a list starts with, until its window reports its own.
inline constexpr int kDefaultListAreaWidth = 760;
inline constexpr int kDefaultListAreaHeight = 520;

inline constexpr const char *kNoWindowsToClose = "No Windows to Close!";
inline constexpr const char *kCloseWindowsQuestion =
    "Are you sure you want to close current windows?";
inline constexpr const char *kClearWindowsFirst = "Clear current Windows first?";
inline constexpr const char *kOpenWindowsCaption = "Open Gamut Mapping Windows";
inline constexpr const char *kSaveWindowsCaption = "Save Gamut Mapping Windows";
inline constexpr const char *kWindowsFilter = "Gamut Mapping Windows (*.gmw)";
inline constexpr const char *kItemsPrefix = "Items: ";
inline constexpr const char *kListFull = "The list holds no more windows.";

struct GmaWindow {
  int id = 0;
  TGmaRecord record{};
  std::string caption;
  WindowPictures pictures;
  int x = 0;
  int y = 0;
  bool large = false;
  bool visible = true;
};

class GmaWindowListModel : public ui::GmaWindowsModel {
 public:
  explicit GmaWindowListModel(GmaWindowHost &host);

  // "Add": a small window of a copy of the record at the cascade offset,
  // its description (and caption) numbered after the windows before it.
  // False (with a warning) once the list holds as many windows as a window
  // list file may.
  bool Add(const TGmaRecord &record);
  // "Original": the current record with M# -1, never mapped, not editable.
  bool AddOriginal();
  // "Add all Presets": asks first whether to clear the list (when it has
  // windows), then a window per print mode, then cascades.
  void AddAll();
  void CloseAll(bool ask);
  void OpenList(const std::filesystem::path &file);
  bool SaveWindowList(const std::filesystem::path &file) const;
  void Tile();
  void Cascade();
  void SetAllLarge(bool large);

  int Count() const;  // the windows a user sees
  std::vector<TGmaRecord> VisibleRecords() const;
  const std::vector<GmaWindow> &List() const { return windows_; }
  int CascadeOffset() const { return cascadeOffset_; }

  // Runs when the list window closes itself.
  std::function<void()> onListClosed;

  std::vector<ui::GmaWindowView> Windows() const override;
  std::vector<int> Stacking() const override;
  std::string ItemsText() const override;
  std::string PickedText() const override { return picked_; }
  int AreaWidth() const override { return areaWidth_; }
  int AreaHeight() const override { return areaHeight_; }
  void SetAreaSize(int width, int height) override;
  ui::GmaWindowPlace DragWindow(int index, int x, int y) override;
  void RaiseWindow(int index) override;
  void PictureClicked(int index) override;
  void EditClicked(int index) override;
  void ZoomClicked(int index) override;
  void CloseClicked(int index) override;
  void Run(ui::GmaListCommand command) override;
  void ListClosed() override;

 private:
  GmaWindow *At(int index);
  bool AddWindow(const TGmaRecord &record, const std::string &caption);
  void Edit(int index, bool bringToFront);
  void ToFront(int id);
  void KeepInside(GmaWindow &w) const;
  void ClearWindows();
  void OpenChosenList();
  void SaveChosenList();

  GmaWindowHost &host_;
  std::vector<GmaWindow> windows_;
  std::vector<int> stack_;  // window ids, bottom first
  int nextId_ = 1;
  int cascadeOffset_ = 0;
  int areaWidth_ = kDefaultListAreaWidth;
  int areaHeight_ = kDefaultListAreaHeight;
  std::string picked_;
  int pickedId_ = 0;  // the window picked last; 0 for none (ids start at 1)
};

// The panel a window's picture sits in.
ui::GmaWindowPlace PanelPlace(const GmaWindow &w);

}  // namespace kv::dialogs
