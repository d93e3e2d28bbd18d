/*
 * Keeps the mapping windows as plain data and carries out the list's commands on them. Windows
 * live in windows_ in list order, and a separate stack of their ids holds the front-to-back order,
 * so raising one never changes its index. New records pass through AddWindow, which renders the
 * pictures and finds a place; a closed window is only hidden until ClearWindows empties the list.
 * Sizes are not stored but worked out by PanelPlace from the picture in use, so a change of
 * picture or area is followed by KeepInside. Edits go out through the host, which also supplies
 * the print modes and the current record.
 */
#include "Drivers/dialogs/gma_windows/gma_window_list_model.h"

#include <algorithm>

#include "Drivers/dialogs/gamut_tools/gma_files.h"
#include "Drivers/dialogs/gma_windows/window_layout.h"
#include "Drivers/dialogs/gma_windows/window_snap.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

WindowRect RectOf(const GmaWindow &w) {
  const ui::GmaWindowPlace p = PanelPlace(w);
  return {p.x, p.y, p.width, p.height};
}

}  // namespace

// The width has a floor, so a narrow picture still gets a panel of kGmaPanelMinWidth; the height
// simply adds up borders, caption, picture and buttons.
ui::GmaWindowPlace PanelPlace(const GmaWindow &w) {
  const ui::Picture &pic = w.large ? w.pictures.large : w.pictures.small;
  ui::GmaWindowPlace p;
  p.x = w.x;
  p.y = w.y;
  p.width = std::max(ui::kGmaPanelMinWidth, pic.width + 2 * ui::kGmaPanelBorder);
  p.height = 2 * ui::kGmaPanelBorder + ui::kGmaPanelCaptionHeight + pic.height +
             ui::kGmaPanelButtonsHeight;
  return p;
}

GmaWindowListModel::GmaWindowListModel(GmaWindowHost &host) : host_(host) {}

// The index counts hidden windows too. The pointer holds only until windows_ grows or is cleared.
GmaWindow *GmaWindowListModel::At(int index) {
  if (index < 0 || index >= static_cast<int>(windows_.size())) return nullptr;
  return &windows_[static_cast<std::size_t>(index)];
}

// The one place where windows are made; false means the list is full and the user has been told.
// Hidden windows count towards the limit, and their places are freed only by ClearWindows.
bool GmaWindowListModel::AddWindow(const TGmaRecord &record, const std::string &caption) {
  // As many as a window list file may hold: every window can be saved.
  if (windows_.size() >= static_cast<std::size_t>(gamut_tools::kMaxGmaWindows)) {
    Ui().Message(kListFull, Severity::Warning);
    return false;
  }
  GmaWindow w;
  // ClearWindows does not reset nextId_, so an id from before a clearing does not come back for a
  // new window.
  w.id = nextId_++;
  w.record = record;
  w.caption = caption;
  w.pictures = RenderWindowPictures(record);
  w.x = w.y = cascadeOffset_;
  cascadeOffset_ = NextCascadeOffset(cascadeOffset_, areaWidth_);
  // Has to follow the rendering, since the panel's size comes from the pictures.
  KeepInside(w);
  stack_.push_back(w.id);
  windows_.push_back(std::move(w));
  return true;
}

// The caption is made from the description and the number of windows, hidden ones included. It is
// written back into the copy, so that a saved record carries it; the caller's record stays as it
// was.
bool GmaWindowListModel::Add(const TGmaRecord &record) {
  TGmaRecord copy = record;
  const std::string caption = gamut_tools::WindowCaption(GetShortString(record.Description),
                                                         static_cast<int>(windows_.size()));
  SetShortString(copy.Description, caption);
  return AddWindow(copy, caption);
}

// Works on a copy, so the host's current record keeps its own method and description.
bool GmaWindowListModel::AddOriginal() {
  TGmaRecord copy = host_.CurrentRecord();
  copy.Method = kOriginalMethod;
  SetShortString(copy.Description, kOriginalCaption);
  return AddWindow(copy, kOriginalCaption);
}

// Answering No keeps the windows there are and adds the presets behind them. The host is left on
// the last print mode loaded.
void GmaWindowListModel::AddAll() {
  if (!windows_.empty() &&
      Ui().Question(kClearWindowsFirst, Buttons::YesNo, Answer::No) == Answer::Yes)
    ClearWindows();
  const int modes = host_.PrintModeCount();
  for (int i = 0; i < modes; ++i) {
    host_.LoadPrintMode(i);
    // Stops at the first refusal; going on would bring up the full-list message again for each
    // remaining mode.
    if (!Add(host_.CurrentRecord())) break;
  }
  Cascade();
}

// Stack, cascade start and pick go together with the windows, or they would refer to windows that
// are gone.
void GmaWindowListModel::ClearWindows() {
  windows_.clear();
  stack_.clear();
  cascadeOffset_ = 0;
  picked_.clear();
  pickedId_ = 0;
}

// Without ask the list is emptied at once.
void GmaWindowListModel::CloseAll(bool ask) {
  if (ask) {
    if (Count() == 0) {
      Ui().Message(kNoWindowsToClose, Severity::Information);
      // Windows may remain that are all hidden; this drops them and so frees their places.
      ClearWindows();
      return;
    }
    if (Ui().Question(kCloseWindowsQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  }
  ClearWindows();
}

// A warning leaves the present list untouched. An error is only reported: the list is still
// replaced by whatever records were read, which may be none.
void GmaWindowListModel::OpenList(const std::filesystem::path &file) {
  const gamut_tools::OpenedGmaFile opened =
      gamut_tools::OpenGmaFile(file, host_.ProfileFileName(), true);
  if (opened.warning) {
    Ui().Message(*opened.warning, Severity::Warning);
    return;
  }
  if (opened.error) Ui().Message(*opened.error, Severity::Error);
  ClearWindows();
  // Each picture is rendered with its record and CurrentGma put back after it.
  for (const TGmaRecord &r : opened.records)
    if (!AddWindow(
            r, IsOriginalRecord(r) ? std::string(kOriginalCaption) : GetShortString(r.Description)))
      break;
  Tile();
}

bool GmaWindowListModel::SaveWindowList(const std::filesystem::path &file) const {
  return gamut_tools::SaveWindowList(file, VisibleRecords(), host_.ProfileFileName());
}

int GmaWindowListModel::Count() const {
  return static_cast<int>(std::count_if(windows_.begin(), windows_.end(),
                                        [](const GmaWindow &w) { return w.visible; }));
}

std::vector<TGmaRecord> GmaWindowListModel::VisibleRecords() const {
  std::vector<TGmaRecord> out;
  for (const GmaWindow &w : windows_)
    if (w.visible) out.push_back(w.record);
  return out;
}

// The two vectors run in parallel, so at[i] belongs to shown[i]. Hidden windows take up no room,
// and the stacking stays as it is.
void GmaWindowListModel::Tile() {
  std::vector<GmaWindow *> shown;
  std::vector<WindowSize> sizes;
  for (GmaWindow &w : windows_)
    if (w.visible) {
      const ui::GmaWindowPlace p = PanelPlace(w);
      shown.push_back(&w);
      sizes.push_back({p.width, p.height});
    }
  const std::vector<WindowPoint> at = TilePositions(sizes, areaWidth_);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i]->x = at[i].x;
    shown[i]->y = at[i].y;
  }
}

// Raising each window in list order leaves the last one in front, matching the cascade. ToFront
// touches only stack_, so the pointers in shown stay good.
void GmaWindowListModel::Cascade() {
  std::vector<GmaWindow *> shown;
  std::vector<WindowSize> sizes;
  for (GmaWindow &w : windows_)
    if (w.visible) {
      const ui::GmaWindowPlace p = PanelPlace(w);
      shown.push_back(&w);
      sizes.push_back({p.width, p.height});
    }
  const std::vector<WindowPoint> at = CascadePositions(sizes, areaWidth_, areaHeight_);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i]->x = at[i].x;
    shown[i]->y = at[i].y;
    ToFront(shown[i]->id);
  }
}

// Hidden windows change size too. Positions are corrected at once because a large panel may reach
// past the area.
void GmaWindowListModel::SetAllLarge(bool large) {
  for (GmaWindow &w : windows_) {
    w.large = large;
    KeepInside(w);
  }
}

// The upper bound is applied first and 0 last, so a panel too big for the area keeps its top left
// corner in view: area 300 and width 400 give min(x, -100), then 0.
void GmaWindowListModel::KeepInside(GmaWindow &w) const {
  const ui::GmaWindowPlace p = PanelPlace(w);
  w.x = std::max(0, std::min(w.x, areaWidth_ - p.width));
  w.y = std::max(0, std::min(w.y, areaHeight_ - p.height));
}

// Erasing before appending keeps each id in the stack once.
void GmaWindowListModel::ToFront(int id) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), id), stack_.end());
  stack_.push_back(id);
}

// Hidden windows are included with visible false, so a position in this result is the same index
// the click and drag methods take.
std::vector<ui::GmaWindowView> GmaWindowListModel::Windows() const {
  std::vector<ui::GmaWindowView> out;
  out.reserve(windows_.size());
  for (const GmaWindow &w : windows_) {
    ui::GmaWindowView v;
    v.id = w.id;
    v.caption = w.caption;
    v.picture = w.large ? w.pictures.large : w.pictures.small;
    v.place = PanelPlace(w);
    v.large = w.large;
    v.visible = w.visible;
    v.editable = !IsOriginalRecord(w.record);
    v.selected = w.id == pickedId_;
    out.push_back(std::move(v));
  }
  return out;
}

// Indices into windows_ from back to front, hidden ones left out. With ids 5, 6, 7 in the list and
// a stack of 6, 7, 5 the result is 1, 2, 0.
std::vector<int> GmaWindowListModel::Stacking() const {
  std::vector<int> out;
  for (const int id : stack_)
    for (std::size_t i = 0; i < windows_.size(); ++i)
      if (windows_[i].id == id && windows_[i].visible) out.push_back(static_cast<int>(i));
  return out;
}

std::string GmaWindowListModel::ItemsText() const {
  return kItemsPrefix + std::to_string(Count());
}

// The area is held to at least 1 x 1. Shrinking pushes windows inwards, but growing it again does
// not bring them back.
void GmaWindowListModel::SetAreaSize(int width, int height) {
  areaWidth_ = std::max(1, width);
  areaHeight_ = std::max(1, height);
  for (GmaWindow &w : windows_) KeepInside(w);
}

// x and y are the wanted corner; the result is the place after snapping, or an empty place for a
// bad index.
ui::GmaWindowPlace GmaWindowListModel::DragWindow(int index, int x, int y) {
  GmaWindow *w = At(index);
  if (w == nullptr) return {};
  std::vector<WindowRect> others;
  for (const GmaWindow &o : windows_)
    if (o.visible && o.id != w->id) others.push_back(RectOf(o));
  WindowRect moved = RectOf(*w);
  moved.x = x;
  moved.y = y;
  const WindowRect r = SnapWindow(moved, others, areaWidth_, areaHeight_);
  w->x = r.x;
  w->y = r.y;
  return PanelPlace(*w);
}

void GmaWindowListModel::RaiseWindow(int index) {
  if (const GmaWindow *w = At(index)) ToFront(w->id);
}

// Does nothing for a hidden window or an original. The pick and the raise are done before the host
// is called, and w is not used after that call.
void GmaWindowListModel::Edit(int index, bool bringToFront) {
  const GmaWindow *w = At(index);
  if (w == nullptr || !w->visible || IsOriginalRecord(w->record)) return;
  picked_ = w->caption;
  pickedId_ = w->id;
  ToFront(w->id);
  // A copy: the host may change the list while it takes the record.
  const TGmaRecord record = w->record;
  host_.EditRecord(record, bringToFront);
}

void GmaWindowListModel::PictureClicked(int index) {
  Edit(index, false);
}

void GmaWindowListModel::EditClicked(int index) {
  Edit(index, true);
}

// The panel may outgrow its spot when enlarged, so it is moved inside before it is raised.
void GmaWindowListModel::ZoomClicked(int index) {
  GmaWindow *w = At(index);
  if (w == nullptr) return;
  w->large = !w->large;
  KeepInside(*w);
  ToFront(w->id);
}

// The entry stays in windows_, so the other windows keep their indices; Count, Stacking and saving
// skip it.
void GmaWindowListModel::CloseClicked(int index) {
  if (GmaWindow *w = At(index)) w->visible = false;
}

void GmaWindowListModel::OpenChosenList() {
  const auto file = Ui().ChooseFile(kOpenWindowsCaption, HostFolder(), kWindowsFilter, false);
  if (file) OpenList(*file);
}

void GmaWindowListModel::SaveChosenList() {
  const auto chosen = Ui().ChooseFile(kSaveWindowsCaption, HostFolder(), kWindowsFilter, true);
  if (!chosen) return;
  std::filesystem::path file = *chosen;
  // Only a name without an extension gets one: "proofs" becomes "proofs.gmw", while "proofs.old"
  // stays.
  if (!file.has_extension()) file += ".gmw";
  if (!SaveWindowList(file))
    Ui().Message("The window list could not be written to\r" + file.string(), Severity::Error);
}

// Opening and saving from here go through the file chooser, and closing all asks first, unlike the
// direct calls with a path or with ask false.
void GmaWindowListModel::Run(ui::GmaListCommand command) {
  switch (command) {
    case ui::GmaListCommand::OpenList:
      OpenChosenList();
      break;
    case ui::GmaListCommand::SaveList:
      SaveChosenList();
      break;
    case ui::GmaListCommand::CloseAll:
      CloseAll(true);
      break;
    case ui::GmaListCommand::AddAllPresets:
      AddAll();
      break;
    case ui::GmaListCommand::EditCurrent:
      host_.BringToFront();
      break;
    case ui::GmaListCommand::PrintSamples:
      host_.PrintSamples();
      break;
    case ui::GmaListCommand::Tile:
      Tile();
      break;
    case ui::GmaListCommand::Cascade:
      Cascade();
      break;
    case ui::GmaListCommand::LargeWindows:
      SetAllLarge(true);
      break;
    case ui::GmaListCommand::SmallWindows:
      SetAllLarge(false);
      break;
  }
}

// The callback is optional. The windows are kept, so a list shown again later still has them.
void GmaWindowListModel::ListClosed() {
  if (onListClosed) onListClosed();
}

}  // namespace kv::dialogs
