#pragma once
// The driver's half of the "Profile Maker Wizard": its rules (required
// fields, the summary lines, the resolution labels, the lists that learn
// what the user types) and where its remembered values live.
#include <filesystem>
#include <string>
#include <vector>

#include "Drivers/dialogs/profile_service/profile_sheet_info.h"
#include "Drivers/platform/ui/models/profile_wizard_model.h"

namespace kv::dialogs {

inline constexpr const char *kProfileWizardWindowName = "profilewizard";
inline constexpr const char *kProfileWizardSection = "InkSets";
inline constexpr std::size_t kSummaryLineChars = 55;
inline constexpr std::size_t kSummaryLabelChars = 14;
// A remembered list longer than this is cut when it is read.
inline constexpr std::int32_t kMaxWizardListItems = 500;

class ProfileWizard final : public ui::ProfileWizardModel {
 public:
  // `memory`: the "profilewiz.ini" file with the remembered lists and details.
  ProfileWizard(profile_service::ProfileSheetInfo &record, std::filesystem::path memory);

  std::vector<std::string> Pages() const override;
  std::string Explanation() const override;
  std::vector<std::string> Fields() const override;
  ui::WizardLists Lists() const override { return lists_; }
  std::vector<std::string> Resolutions() const override;
  int ResolutionChoice() const override;
  std::string ResolutionLabel(int choice) const override;
  ui::WizardSummary Summarise(const std::vector<std::string> &fields) override;
  void Accept(const std::vector<std::string> &fields) override;

  bool Accepted() const { return accepted_; }

 private:
  profile_service::ProfileSheetInfo &record_;
  profile_service::ProfileSheetInfo typed_;
  std::filesystem::path memory_;
  ui::WizardLists lists_;
  std::vector<std::string> details_;  // the remembered personal details (fields 0..7)
  bool accepted_ = false;
};

// The summary label of a field ("Name", "Contact", ...), empty for the ink set.
const char *SummaryLabel(int field);
// One summary line: the label padded to 14, a tab, the value, at most 55
// characters in all.
std::string SummaryLine(int field, const std::string &value);

// The wizard's file beside the store.
std::filesystem::path ProfileWizardMemory();

// Shows the wizard for the record; true when accepted (the record then holds
// the entered values). Headless or without the module: false, the record
// unchanged.
bool RunProfileWizard(profile_service::ProfileSheetInfo &record);

}  // namespace kv::dialogs
