#pragma once
// The black generation editor's model: edits a black generation record in
// place (the caller passes CurrentBlackGen), keeps the values it opened with
// for "Reset" and "Current Settings", and puts them back on Cancel.
#include "Drivers/dialogs/blackgen/blackgen_graph.h"
#include "Drivers/platform/ui/models/blackgen_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

class BlackGenEditor final : public ui::BlackGenModel {
 public:
  BlackGenEditor(TBlackGenSettings &edited, BlackGenTables tables);

  ui::BlackGenView View() override;
  void SetValue(ui::BlackGenValue which, double value) override;
  void ChoosePreset(int index) override;
  void Reset() override;
  void Hover(int x, int y) override;
  void Accept() override;
  void Cancel() override;

  bool Accepted() const { return accepted_; }

 private:
  TBlackGenSettings &edited_;
  TBlackGenSettings original_;
  BlackGenTables tables_;
  int preset_ = -1;
  bool accepted_ = false;
  int hoverX_ = -1, hoverY_ = -1;
};

}  // namespace kv::dialogs
