// A list that keeps its records only; its windows are not part of this
// build yet.
#include "Drivers/dialogs/gma_windows/gma_window_list.h"

#include "Drivers/dialogs/gamut_tools/gma_files.h"

namespace kv::dialogs {

struct GmaWindowList::State {
  GmaWindowHost *host = nullptr;
  std::vector<TGmaRecord> records;
};

GmaWindowList::GmaWindowList(GmaWindowHost &host) : state_(std::make_unique<State>()) {
  state_->host = &host;
}
GmaWindowList::~GmaWindowList() = default;

void GmaWindowList::Show() {}
void GmaWindowList::Add(const TGmaRecord &record) {
  state_->records.push_back(record);
}
void GmaWindowList::AddOriginal() {}
void GmaWindowList::AddAll() {}
int GmaWindowList::Count() const {
  return static_cast<int>(state_->records.size());
}
std::vector<TGmaRecord> GmaWindowList::VisibleRecords() const {
  return state_->records;
}
bool GmaWindowList::SaveWindowList(const std::filesystem::path &file) const {
  return gamut_tools::SaveWindowList(file, state_->records, state_->host->ProfileFileName());
}
void GmaWindowList::OpenList(const std::filesystem::path &) {}
void GmaWindowList::CloseAll(bool) {
  state_->records.clear();
}

}  // namespace kv::dialogs
