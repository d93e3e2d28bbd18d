#pragma once
// "Profile Manager V2.0" ("profiles"): five filters, the tree of profiles,
// the chosen profile's information, gamut diagram, tone curves and
// "Compiled", and the commands on profiles.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

struct ProfileTreeItem {
  std::string text;
  int level = 0;    // 0 printer ... 4 resolution, 5 a profile
  int parent = -1;  // index of the parent item; -1 at the top
};

class ProfileBrowserModel : public WindowModel {
 public:
  virtual std::vector<std::string> FilterLabels() const = 0;
  virtual std::vector<std::vector<std::string>> FilterChoices() const = 0;
  virtual std::vector<int> FilterSelection() const = 0;
  virtual void SelectFilter(int filter, int choice) = 0;  // the tree follows
  virtual void ResetFilters() = 0;                        // rescans the folder

  virtual std::vector<ProfileTreeItem> Tree() const = 0;
  virtual int SelectedItem() const = 0;  // -1: none
  virtual void SelectItem(int item) = 0;

  // What the selected item shows (empty pictures and text for inner items).
  virtual std::string InfoText() const = 0;
  virtual Picture GamutDiagram() const = 0;
  virtual Picture ToneCurves() const = 0;
  virtual bool Compiled() const = 0;
  virtual bool ProfileExists() const = 0;  // "Not compiled yet!" shows when it exists uncompiled
  virtual std::string FileName() const = 0;
  virtual std::string MatchingText() const = 0;  // status bar, panel 0
  virtual std::string PathText() const = 0;      // status bar, panel 1

  // "Select": true when the window closes with the selected profile.
  virtual bool Select() = 0;
  virtual void Compile() = 0;
  virtual void Introduce() = 0;
  virtual void OpenFile() = 0;
  virtual void FlushCachedData() = 0;
  virtual void WebUpdate() = 0;
  virtual void SetPaths() = 0;
};

}  // namespace kv::ui
