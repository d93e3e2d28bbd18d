#pragma once
// The driver's half of "Profile Manager V2.0" and ChooseProfileDialog.
// Browsing reads profiles into private state only: the profile the colour
// engine holds for jobs never changes while the user looks around.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/dialogs/profiles/profile_catalogue.h"
#include "Drivers/platform/ui/models/profiles_model.h"

namespace kv::dialogs {

inline constexpr std::string_view kProfilesWindowName = "profiles";
inline constexpr std::string_view kNoProfileLoaded = "No Profile Loaded.";
inline constexpr std::string_view kMustCompileQuestion =
    "This profile must be compiled for the first time.\rWould you like to compile it now?";
inline constexpr std::string_view kSelectProfileCaption = "Select Profile to Load";
inline constexpr std::string_view kProfileFileFilter =
    "Kelvastor Profiles (*.icc *.ICC);;Kelvastor Profiles Info (*.ini);;All Files (*)";
inline constexpr std::string_view kWebUpdateAddress = "https://www.kelvastor.com/support/profiles";
inline constexpr std::string_view kPrinterTypeName = "VANTOR_TX";

// What the browser reaches outside itself; tests and kvhost's pictures give
// their own.
struct ProfileBrowserServices {
  std::filesystem::path profileDir;
  std::filesystem::path hostFolder;
  std::filesystem::path driverFolder;
  // Runs a program to its end (the compiler); output goes to the report.
  std::function<std::string(const std::vector<std::string> &, int *exitCode)> run;
  // Starts a program without waiting (opener, editor, browser).
  std::function<bool(const std::vector<std::string> &, std::string *)> launch;
  std::function<void()> setPaths;  // the System Path Editor
};

class ProfileBrowser final : public ui::ProfileBrowserModel {
 public:
  explicit ProfileBrowser(ProfileBrowserServices services);

  // Preselection: the printer type (when the printer filter offers it) and
  // then the first profile whose path is `current`, case ignored.
  void Preselect(std::string_view printerType, const std::filesystem::path &current);

  std::vector<std::string> FilterLabels() const override;
  std::vector<std::vector<std::string>> FilterChoices() const override;
  std::vector<int> FilterSelection() const override;
  void SelectFilter(int filter, int choice) override;
  void ResetFilters() override;
  std::vector<ui::ProfileTreeItem> Tree() const override;
  int SelectedItem() const override { return selected_; }
  void SelectItem(int item) override;
  std::string InfoText() const override { return info_; }
  ui::Picture GamutDiagram() const override { return gamut_; }
  ui::Picture ToneCurves() const override { return curves_; }
  bool Compiled() const override { return compiled_; }
  bool ProfileExists() const override { return exists_; }
  std::string FileName() const override;
  std::string MatchingText() const override;
  std::string PathText() const override;
  bool Select() override;
  void Compile() override;
  void Introduce() override;
  void OpenFile() override;
  void FlushCachedData() override;
  void WebUpdate() override;
  void SetPaths() override;

  const std::filesystem::path &Chosen() const { return chosen_; }
  const std::vector<TreeNode> &Nodes() const { return tree_; }
  const std::string &LastReport() const { return report_; }

 private:
  void Rebuild();
  void SelectPath(const std::filesystem::path &path);

  ProfileBrowserServices services_;
  std::vector<CatalogueEntry> entries_;
  std::array<std::vector<std::string>, kCatalogueLevels> choices_;
  std::array<int, kCatalogueLevels> selection_{};
  std::vector<TreeNode> tree_;
  int selected_ = -1;
  std::string info_, report_;
  ui::Picture gamut_, curves_;
  bool compiled_ = false, exists_ = false;
  std::filesystem::path chosen_;
};

// The browser, modal, for the current profile; the chosen profile's path,
// or empty when the user chose none (and always when no window can appear).
std::string ChooseProfileDialog(const std::string &currentProfile, std::string_view printerType);

}  // namespace kv::dialogs
