// The list on the screen: the model shown as the module's "gma-windows"
// window, refreshed after every change made from the driver's side.
#include "Drivers/dialogs/gma_windows/gma_window_list.h"

#include "Drivers/dialogs/gma_windows/gma_window_list_model.h"
#include "Drivers/platform/ui/ui_module.h"

namespace kv::dialogs {

// What the list keeps between calls. The module is remembered with the window because the later
// calls on that window go through it.
struct GmaWindowList::State {
  explicit State(GmaWindowHost &host) : model(host) {}
  GmaWindowListModel model;
  const ui::UiModuleEntry *module = nullptr;
  void *window = nullptr;

  // Drops the handle of a window the module reports as closed. Show sets module before window, so
  // a window that is not null implies a module; without an isOpen entry the handle counts as open
  // until onListClosed clears it.
  bool Open() {
    if (window != nullptr && module->isOpen != nullptr && !module->isOpen(window)) window = nullptr;
    return window != nullptr;
  }
  void Refresh() {
    if (Open() && module->refresh != nullptr) module->refresh(window);
  }
};

// The lambda holds a plain State pointer. That works because the State owns the model that stores
// the lambda, and its heap address does not change.
GmaWindowList::GmaWindowList(GmaWindowHost &host) : state_(std::make_unique<State>(host)) {
  // The window closed itself (and is disposed of by the module).
  state_->model.onListClosed = [s = state_.get()] { s->window = nullptr; };
}

// The window was given a pointer to the model, so it is closed here, before state_ destroys that
// model.
GmaWindowList::~GmaWindowList() {
  if (state_->Open() && state_->module->close != nullptr) state_->module->close(state_->window);
}

void GmaWindowList::Show() {
  State &s = *state_;
  if (s.Open()) {
    s.Refresh();
    return;
  }
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr || module->show == nullptr) return;
  s.module = module;
  // If show returns null the window stays null, and the next Show tries again.
  s.window = module->show(ui::kGmaWindowsWindowName, &s.model);
}

// The list is shown even when the model refused the record because it is full.
void GmaWindowList::Add(const TGmaRecord &record) {
  state_->model.Add(record);
  Show();
}

void GmaWindowList::AddOriginal() {
  state_->model.AddOriginal();
  Show();
}

void GmaWindowList::AddAll() {
  state_->model.AddAll();
  Show();
}

int GmaWindowList::Count() const {
  return state_->model.Count();
}

std::vector<TGmaRecord> GmaWindowList::VisibleRecords() const {
  return state_->model.VisibleRecords();
}

bool GmaWindowList::SaveWindowList(const std::filesystem::path &file) const {
  return state_->model.SaveWindowList(file);
}

void GmaWindowList::OpenList(const std::filesystem::path &file) {
  state_->model.OpenList(file);
  Show();
}

// Refreshes a window that is open but, unlike the adding calls, does not open one.
void GmaWindowList::CloseAll(bool ask) {
  state_->model.CloseAll(ask);
  state_->Refresh();
}

bool GmaWindowList::Shown() const {
  return state_->Open();
}

GmaWindowListModel &GmaWindowList::Model() {
  return state_->model;
}

const GmaWindowListModel &GmaWindowList::Model() const {
  return state_->model;
}

}  // namespace kv::dialogs
