#pragma once
// The "Profile Maker Wizard" ("profilewizard"): the customer's details for
// a profile request, page by page, with a summary that tells whether the
// request can be sent.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

// The 21 fields of the request in their record order: the window and the
// stored record both index them by these names.
namespace wizard_field {
enum : int {
  kBusinessName,
  kContact,
  kStreet,
  kAddress2,
  kCity,
  kPhone,
  kFax,
  kEmail,
  kPrinterModel,
  kPrinterType,
  kResolution,
  kInkType,
  kInkSet,
  kMediaType,
  kInkMaker,
  kInkBrand,
  kInkCode,
  kMediaMaker,
  kMediaDesc,
  kMediaBrand,
  kMediaCode,
  kCount
};
}  // namespace wizard_field

inline constexpr int kWizardFieldCount = wizard_field::kCount;

struct WizardLists {
  std::vector<std::string> printerModels, inkTypes, inkMakers, mediaTypes, mediaMakers,
      mediaDescriptions;
};

struct WizardSummary {
  std::vector<std::string> lines;  // "Name          \tAcme", or the missing-fields text
  bool canAccept = false;
};

class ProfileWizardModel : public WindowModel {
 public:
  virtual std::vector<std::string> Pages() const = 0;   // "Information", ..., "Submit"
  virtual std::string Explanation() const = 0;          // the first page's text
  virtual std::vector<std::string> Fields() const = 0;  // the record as it opens
  virtual WizardLists Lists() const = 0;
  // The four resolution choices ("Draft", "Normal", "Hi-Res", "Custom") and
  // the one the record's resolution label names.
  virtual std::vector<std::string> Resolutions() const = 0;
  virtual int ResolutionChoice() const = 0;
  // The label a choice writes into the record ("DRAFT" ...).
  virtual std::string ResolutionLabel(int choice) const = 0;
  // Reaching the last page with the values in the controls.
  virtual WizardSummary Summarise(const std::vector<std::string> &fields) = 0;
  // OK: the record takes the values; the lists and the details are kept
  // for the next time.
  virtual void Accept(const std::vector<std::string> &fields) = 0;
};

}  // namespace kv::ui
