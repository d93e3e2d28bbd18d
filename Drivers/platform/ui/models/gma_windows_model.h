#pragma once
// The "GMA Window List" ("gma-windows"): small windows of mapping settings
// side by side inside one list window, each with its caption, a picture of
// the preview rendered with its record, and a small/large toggle. Every
// place, size and arrangement is decided by the model; the window shows the
// panels where the model puts them and forwards the user's actions.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

inline constexpr const char *kGmaWindowsWindowName = "gma-windows";
inline constexpr const char *kGmaWindowsTitle = "GMA Window List";

// A window's panel around its picture: a frame of kGmaPanelBorder on every
// side, the caption bar (the handle it is dragged by) above the picture and
// the button row below it. A panel is never narrower than kGmaPanelMinWidth,
// so its caption and buttons always fit.
inline constexpr int kGmaPanelBorder = 2;
inline constexpr int kGmaPanelCaptionHeight = 20;
inline constexpr int kGmaPanelButtonsHeight = 26;
inline constexpr int kGmaPanelMinWidth = 150;

struct GmaWindowPlace {
  int x = 0;  // within the list's area
  int y = 0;
  int width = 0;
  int height = 0;
};

struct GmaWindowView {
  int id = 0;  // stays with the window for its life (never reused)
  std::string caption;
  Picture picture;  // as shown: the whole preview when large, half of it when small
  GmaWindowPlace place;
  bool large = false;
  bool visible = true;    // false once the user closed it
  bool editable = true;   // false for "Original", which ignores clicks
  bool selected = false;  // the window picked last (named in the status bar)
};

enum class GmaListCommand : int {
  OpenList,       // "Open List of Window"
  SaveList,       // "Save List of Windows"
  CloseAll,       // "Close All Windows" / "Clear All Windows"
  AddAllPresets,  // "Add all Presets"
  EditCurrent,    // "Edit Current"
  PrintSamples,   // "Print Samples"
  Tile,           // "Tile Windows"
  Cascade,        // "Cascade Windows"
  LargeWindows,   // "Large Windows"
  SmallWindows,   // "Small Windows"
};

class GmaWindowsModel : public WindowModel {
 public:
  // Every window of the list in list order, closed ones included.
  virtual std::vector<GmaWindowView> Windows() const = 0;
  // The visible windows' indices from the bottom one to the top one.
  virtual std::vector<int> Stacking() const = 0;
  // The status bar: "Items: " and the count, and the caption of the window
  // picked last.
  virtual std::string ItemsText() const = 0;
  virtual std::string PickedText() const = 0;

  // The area the panels live in, as the window last reported it; a window
  // left outside a smaller area is brought back inside.
  virtual int AreaWidth() const = 0;
  virtual int AreaHeight() const = 0;
  virtual void SetAreaSize(int width, int height) = 0;

  // A panel dragged so that its top left corner would be at (x, y): the
  // model snaps and clamps it and answers where it is now.
  virtual GmaWindowPlace DragWindow(int index, int x, int y) = 0;
  virtual void RaiseWindow(int index) = 0;
  virtual void PictureClicked(int index) = 0;
  virtual void EditClicked(int index) = 0;
  virtual void ZoomClicked(int index) = 0;   // large <-> small
  virtual void CloseClicked(int index) = 0;  // the window is hidden

  virtual void Run(GmaListCommand command) = 0;
  // The list window closed ("Close List" or its title bar); the windows stay
  // in the list and come back with the next show.
  virtual void ListClosed() = 0;
};

}  // namespace kv::ui
