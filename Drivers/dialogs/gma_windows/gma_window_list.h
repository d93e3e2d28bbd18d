#pragma once
// The "GMA Window List": variants of a mapping setting kept side by side,
// each a small window with its own copy of a record and a picture of the
// preview rendered with it. The soft-proof window owns the list and is its
// host.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vantor_tx40.h"

namespace kv::dialogs {

// What the list asks of the soft-proof window that owns it.
class GmaWindowHost {
 public:
  virtual ~GmaWindowHost() = default;
  // A click on a window's picture or its "Edit": the record goes into the
  // dialog, whose baseline stays; "Edit" also brings the dialog to the front.
  virtual void EditRecord(const TGmaRecord &record, bool bringToFront) = 0;
  // "Add all Presets" walks the print modes in list order; loading one makes
  // it the dialog's current record (and its baseline).
  virtual int PrintModeCount() = 0;
  virtual void LoadPrintMode(int index) = 0;
  virtual TGmaRecord CurrentRecord() = 0;
  // "Edit Current".
  virtual void BringToFront() = 0;
  // "Print Samples", as the dialog's "Samples".
  virtual void PrintSamples() = 0;
  // The loaded profile's file name, without folder.
  virtual std::string ProfileFileName() = 0;
};

class GmaWindowListModel;

class GmaWindowList {
 public:
  explicit GmaWindowList(GmaWindowHost &host);
  ~GmaWindowList();
  GmaWindowList(const GmaWindowList &) = delete;
  GmaWindowList &operator=(const GmaWindowList &) = delete;

  // Shows the list without modality beside the dialog (made on first use,
  // and again after the user closed it); nothing without a display. Add,
  // AddOriginal, AddAll and OpenList show it too.
  void Show();
  // "Add": a small window of the record, captioned from its description.
  void Add(const TGmaRecord &record);
  // "Original": the preview without mapping; never edited, never mapped.
  void AddOriginal();
  // "Add All": every print mode (asking first whether to clear the list).
  void AddAll();
  // The windows a user sees (a window closed by its own button stays in
  // the list, hidden, and is neither counted nor saved).
  int Count() const;
  // The records of the windows a user sees, in list order.
  std::vector<TGmaRecord> VisibleRecords() const;
  // Writes the visible windows as a window list file; false when it could
  // not be written (the file that was there stays).
  bool SaveWindowList(const std::filesystem::path &file) const;
  // "Open List of Window".
  void OpenList(const std::filesystem::path &file);
  // "Close All Windows"; with ask, only after the user agrees.
  void CloseAll(bool ask);

  // Whether the list's window is on the screen.
  bool Shown() const;
  // The list's windows, places and commands, as its window shows them.
  GmaWindowListModel &Model();
  const GmaWindowListModel &Model() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kv::dialogs
