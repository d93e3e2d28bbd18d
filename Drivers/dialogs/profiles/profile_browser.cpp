/*
 * Lets the user find, inspect, compile, import and choose a printer profile. A folder scan fills
 * entries_ and the filter choices; the chosen filters turn the entries into tree_, and selecting a
 * tree item loads its texts and pictures. Each stage discards the results of the later ones, so a
 * rescan or filter change clears the selection and code that wants a profile selected must do so
 * afterwards. Outside actions such as running the compiler go through services_, which
 * ChooseProfileDialog fills in.
 */
#include "Drivers/dialogs/profiles/profile_browser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Drivers/Gamut/colour/preview/profile_curves.h"
#include "Drivers/Gamut/colour/preview/profile_preview.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/dialogs/common/bitmap_picture.h"
#include "Drivers/dialogs/help/pdf_command.h"
#include "Drivers/dialogs/monitor/editor_command.h"
#include "Drivers/dialogs/paths/path_editor.h"
#include "Drivers/dialogs/profiles/profile_files.h"
#include "Drivers/dialogs/profiles/run_program.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/store/store.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

// The text box's background, on which the gamut diagram is drawn.
constexpr gamut::Rgb8 kFace{255, 255, 255};
constexpr gamut::Rgb8 kWindowFace{239, 239, 239};

// The cast to unsigned char is required: tolower is undefined for the negative values a plain char
// can hold.
std::string Lower(std::string s) {
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ProfileBrowser::ProfileBrowser(ProfileBrowserServices services) : services_(std::move(services)) {
  ResetFilters();
}

// Selections go back to 0 together with the new choices, because an old index could lie beyond the
// end of a shorter list.
void ProfileBrowser::ResetFilters() {
  entries_ = ScanProfileFolder(services_.profileDir);
  // The qualifier is needed because the member function of the same name hides the free one.
  // FlushCachedData below does the same.
  choices_ = dialogs::FilterChoices(entries_);
  selection_.fill(0);
  Rebuild();
}

// Indexes the choices without a check, so it relies on selection_ being valid for every level.
// ResetFilters and SelectFilter see to that before calling it.
void ProfileBrowser::Rebuild() {
  std::array<std::string, kCatalogueLevels> chosen;
  for (std::size_t i = 0; i < kCatalogueLevels; ++i)
    chosen[i] = choices_[i][static_cast<std::size_t>(selection_[i])];
  tree_ = BuildProfileTree(entries_, chosen);
  // The old selection is an index into the previous tree and means nothing in the new one.
  SelectItem(-1);
}

// Sets the printer filter before the path, since changing a filter rebuilds the tree and would
// drop a selection made earlier. If the current profile is not in the filtered tree, nothing is
// selected.
void ProfileBrowser::Preselect(std::string_view printerType, const std::filesystem::path &current) {
  const std::string printer = TitleCase(printerType);
  const auto &printers = choices_[0];
  // The search leaves out entry 0, the one ResetFilters selects. The index passed on still counts
  // from the start of the list, so a match on the second entry gives 1.
  const auto it = std::find(printers.begin() + 1, printers.end(), printer);
  if (it != printers.end()) SelectFilter(0, static_cast<int>(it - printers.begin()));
  SelectPath(current);
}

// Looks at the deepest level alone, where the profiles are, and ignores case. Without a match the
// present selection stays.
void ProfileBrowser::SelectPath(const std::filesystem::path &path) {
  const std::string wanted = Lower(path.string());
  for (std::size_t i = 0; i < tree_.size(); ++i)
    if (tree_[i].level == kCatalogueLevels && Lower(tree_[i].path.string()) == wanted) {
      SelectItem(static_cast<int>(i));
      return;
    }
}

std::vector<std::string> ProfileBrowser::FilterLabels() const {
  return {kFilterLabels.begin(), kFilterLabels.end()};
}

std::vector<std::vector<std::string>> ProfileBrowser::FilterChoices() const {
  return {choices_.begin(), choices_.end()};
}

std::vector<int> ProfileBrowser::FilterSelection() const {
  return {selection_.begin(), selection_.end()};
}

void ProfileBrowser::SelectFilter(int filter, int choice) {
  if (filter < 0 || filter >= kCatalogueLevels) return;
  const auto &list = choices_[static_cast<std::size_t>(filter)];
  if (choice < 0 || choice >= static_cast<int>(list.size())) return;
  selection_[static_cast<std::size_t>(filter)] = choice;
  Rebuild();
}

// The order is kept, so a parent index valid in tree_ is valid in the result too.
std::vector<ui::ProfileTreeItem> ProfileBrowser::Tree() const {
  std::vector<ui::ProfileTreeItem> out;
  for (const TreeNode &n : tree_) out.push_back({n.text, n.level, n.parent});
  return out;
}

// Clears everything first, so each early return leaves a consistent "no profile" state. A heading
// without a path, or a file deleted since the scan, can thus be selected while exists_ stays
// false.
void ProfileBrowser::SelectItem(int item) {
  selected_ = item >= 0 && item < static_cast<int>(tree_.size()) ? item : -1;
  info_.clear();
  gamut_ = curves_ = {};
  compiled_ = exists_ = false;
  if (selected_ < 0) return;
  const std::filesystem::path &path = tree_[static_cast<std::size_t>(selected_)].path;
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
  exists_ = true;
  compiled_ = ProfileCompiled(path);
  for (const std::string &line : gamut::ProfileInfoLines(path)) info_ += line + "\n";
  gamut::Bitmap24 diagram = gamut::ProfilePreviewBitmap(path);
  gamut::TintedSwatch(kFace, diagram);
  gamut_ = ToPicture(diagram);
  curves_ = ToPicture(gamut::ProfileCurvesBitmap(path, kWindowFace));
}

// exists_ is set only after selected_ passed its range check, so testing it is enough to index the
// tree.
std::string ProfileBrowser::FileName() const {
  if (!exists_) return {};
  return tree_[static_cast<std::size_t>(selected_)].path.string();
}

// Counts the filtered tree, not all scanned entries, so the number follows the filters.
std::string ProfileBrowser::MatchingText() const {
  char text[96];
  std::snprintf(text, sizeof text, "Matching Profiles: %d profiles found", CountProfiles(tree_));
  return text;
}

std::string ProfileBrowser::PathText() const {
  return exists_ ? FileName() : std::string(kNoProfileLoaded);
}

// Accepts the selection only when it is compiled, offering to compile it first. Compile ends by
// selecting the profile again, which refreshes compiled_; testing the flag a second time is how a
// failed compilation is noticed. chosen_ changes only on success.
bool ProfileBrowser::Select() {
  if (!exists_) return false;
  if (!compiled_) {
    if (Ui().Question(kMustCompileQuestion, Buttons::YesNo, Answer::No) != Answer::Yes)
      return false;
    Compile();
    if (!compiled_) return false;
  }
  chosen_ = FileName();
  return true;
}

void ProfileBrowser::Compile() {
  if (!exists_) return;
  // A copy of the path, needed at the end to select this profile again whatever is selected by
  // then.
  const std::filesystem::path profile = FileName();
  const std::filesystem::path compiler =
      FindCompiler(services_.profileDir, services_.hostFolder, services_.driverFolder);
  if (compiler.empty()) {
    Ui().Message(kNoCompilerMessage, Severity::Error);
    return;
  }
  // Starts at -1 so that a run that sets no exit code counts as failed.
  int exitCode = -1;
  report_ = services_.run(CompilerCommand(compiler, profile), &exitCode);
  const std::string heading = exitCode == 0
                                  ? "Compiled " + profile.filename().string() + ":\r"
                                  : "Compiling " + profile.filename().string() + " failed (exit " +
                                        std::to_string(exitCode) + "):\r";
  std::string shown = report_;
  // Keeps the end of a long report: of 5,000 characters the first 1,000 are replaced by "...".
  // report_ itself keeps the full text.
  if (shown.size() > 4000) shown = "..." + shown.substr(shown.size() - 4000);
  for (char &c : shown)
    if (c == '\n') c = '\r';
  Ui().Message(heading + shown, exitCode == 0 ? Severity::Information : Severity::Error);
  SelectPath(profile);  // "Compiled" and the pictures anew
}

void ProfileBrowser::Introduce() {
  const auto chosen = Ui().ChooseFile(kSelectProfileCaption, services_.profileDir.string(),
                                      kProfileFileFilter, false);
  if (!chosen || chosen->empty()) return;
  std::filesystem::path target;
  std::string why;
  // The callback is asked for consent to overwrite. A refusal ends quietly as Declined, while a
  // failure is shown with its reason.
  const IntroduceResult r = IntroduceProfile(
      *chosen, services_.profileDir,
      [](const std::filesystem::path &t) {
        return Ui().Question("A Profile already exists with this name!\r" + t.string() +
                                 "\rDo you want to replace it?",
                             Buttons::YesNo, Answer::No) == Answer::Yes;
      },
      &target, &why);
  if (r == IntroduceResult::Declined) return;
  if (r == IntroduceResult::Failed) {
    Ui().Message("Could not copy the profile: " + why, Severity::Error);
    return;
  }
  // The rescan must come first: the new file is not in the old entries, and an active filter could
  // hide it from SelectPath.
  ResetFilters();
  SelectPath(target);
  if (exists_ && !compiled_) Compile();
}

void ProfileBrowser::OpenFile() {
  if (!exists_) return;
  const char *visual = std::getenv("VISUAL"), *editor = std::getenv("EDITOR");
  // An unset variable is passed as an empty text, as a null pointer must not become a string. An
  // empty result means there is no command to launch.
  const auto argv =
      EditorCommand(FileName(), visual ? visual : "", editor ? editor : "", ProgramOnPath);
  std::string why;
  if (argv.empty() || !services_.launch(argv, &why))
    Ui().Message("Could not open \"" + FileName() + "\" " + why, Severity::Error);
}

void ProfileBrowser::FlushCachedData() {
  dialogs::FlushCachedData(services_.profileDir);
}

void ProfileBrowser::WebUpdate() {
  std::string why;
  if (!services_.launch({std::string(kDesktopOpener), std::string(kWebUpdateAddress)}, &why))
    Ui().Message("Could not open " + std::string(kWebUpdateAddress) + ": " + why, Severity::Error);
}

// Reads the folder again and rescans in any case, without asking whether the paths were changed.
// Filters and selection start afresh.
void ProfileBrowser::SetPaths() {
  if (services_.setPaths) services_.setPaths();
  services_.profileDir = platform::ReadFolder("ProfileDir");
  ResetFilters();
}

// Shows the browser and returns the chosen path, or an empty string when there is no window module
// or the dialog was not accepted.
std::string ChooseProfileDialog(const std::string &currentProfile, std::string_view printerType) {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr) return {};
  ProfileBrowserServices services;
  services.profileDir = platform::ReadFolder("ProfileDir");
  services.hostFolder = HostFolder();
  services.driverFolder = std::filesystem::path(ui::DefaultModulePath()).parent_path();
  services.run = [](const std::vector<std::string> &argv, int *exitCode) {
    // The callback lets the windows handle their events while the compiler runs.
    const ProgramResult r = RunProgram(argv, {}, [] { ui::ProcessEvents(); });
    *exitCode = r.started ? r.exitCode : -1;
    // A program that did not start hands back its error as the output, so Compile shows the reason
    // in its failure message.
    return r.started ? r.output : r.error;
  };
  services.launch = [](const std::vector<std::string> &argv, std::string *why) {
    return platform::LaunchDetached(argv, why);
  };
  services.setPaths = [] {
    platform::Store store = platform::Store::Default();
    EditSystemPaths(store);
  };
  ProfileBrowser browser(std::move(services));
  browser.Preselect(printerType, gamut::ResolveProfileName(currentProfile));
  if (module->exec(kProfilesWindowName.data(), &browser) != ui::DialogResult::Accepted) return {};
  return browser.Chosen().string();
}

}  // namespace kv::dialogs
