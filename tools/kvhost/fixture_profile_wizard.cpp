// The profile wizard's pictures, one per page, filled with a sample
// customer; and `kvhost dialog profilewizard`, which runs the wizard for
// real and prints what was entered.
#include <cstdio>
#include <memory>

#include "Drivers/dialogs/profile_service/profile_sheet_info.h"
#include "Drivers/dialogs/profile_wizard/profile_wizard.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

namespace ps = kv::dialogs::profile_service;

// The wizard keeps a reference to its record: the fixture owns both.
class FixtureWizard final : public kv::ui::ProfileWizardModel {
 public:
  // The path names a file that is not expected to exist, so that no real wizard settings get into
  // the pictures. The calls below pass straight to wizard_, which works on record_ and not on a
  // copy made here.
  FixtureWizard() : record_(Sample()), wizard_(record_, "/nonexistent/profilewiz.ini") {}
  std::vector<std::string> Pages() const override { return wizard_.Pages(); }
  std::string Explanation() const override { return wizard_.Explanation(); }
  std::vector<std::string> Fields() const override { return wizard_.Fields(); }
  kv::ui::WizardLists Lists() const override { return wizard_.Lists(); }
  std::vector<std::string> Resolutions() const override { return wizard_.Resolutions(); }
  int ResolutionChoice() const override { return wizard_.ResolutionChoice(); }
  std::string ResolutionLabel(int c) const override { return wizard_.ResolutionLabel(c); }
  kv::ui::WizardSummary Summarise(const std::vector<std::string> &f) override {
    return wizard_.Summarise(f);
  }
  // The entered fields are dropped here instead of being passed to wizard_, so accepting leaves
  // the sample record as it was.
  void Accept(const std::vector<std::string> &) override {}

 private:
  // Starts from preset 0 and overwrites the customer, ink and media fields; a field not assigned
  // here keeps its preset value. It is static because it runs while the members are still being
  // initialised.
  static ps::ProfileSheetInfo Sample() {
    ps::ProfileSheetInfo r = ps::PresetProfileSheetInfo(0);
    r[ps::kBusinessName] = "Harbour Signs Ltd";
    r[ps::kContact] = "M. Jensen";
    r[ps::kStreetAddress] = "12 Quay Street";
    r[ps::kAddressLine2] = "Denmark, 8000";
    r[ps::kCityState] = "Aarhus";
    r[ps::kPhone] = "+45 86 00 00 00";
    r[ps::kEmail] = "print@harbour-signs.example";
    r[ps::kInkType] = "Resin";
    r[ps::kMediaType] = "MATTE";
    r[ps::kInkMaker] = "Vantor";
    r[ps::kInkBrand] = "Resin Process";
    r[ps::kInkCode] = "TX-R4";
    r[ps::kMediaMaker] = "Nordic Films";
    r[ps::kMediaDesc] = "Vinyl - Matte";
    r[ps::kMediaBrand] = "NF Matte 80";
    r[ps::kMediaCode] = "NF-M80";
    return r;
  }
  // Must stay declared before wizard_: members are built in declaration order, and wizard_ takes a
  // reference to this record. Destruction runs in reverse, so the wizard also goes first.
  ps::ProfileSheetInfo record_;
  kv::dialogs::ProfileWizard wizard_;
};

std::unique_ptr<kv::ui::WindowModel> Fixture() {
  // A new wizard for every call, so one page's picture cannot carry state into the next.
  return std::make_unique<FixtureWizard>();
}

int RunForReal(Context &ctx, const Args &args) {
  if (!args.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog profilewizard\n");
    return 2;
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  ps::ProfileSheetInfo record = ps::PresetProfileSheetInfo(0);
  // The record goes in holding preset 0 and is read back after the call. On a cancel no field is
  // printed, yet the exit code is 0.
  if (!kv::dialogs::RunProfileWizard(record)) {
    std::printf("cancelled\n");
    return 0;
  }
  // The same index picks the label and the value, so the two must keep one numbering. Labels are
  // padded to 12 columns; a longer one is not cut but pushes its value to the right.
  for (int f = 0; f < static_cast<int>(ps::kInfoFieldCount); ++f)
    std::printf("%-12s %s\n", kv::dialogs::SummaryLabel(f), record[f].c_str());
  return 0;
}

// The six pictures share one window and one factory; the third string, the page, is what tells
// them apart.
const RegisterPicture information{
    {"profilewizard-information", "profilewizard", "Information", Fixture}};
const RegisterPicture details{{"profilewizard-details", "profilewizard", "Your Details", Fixture}};
const RegisterPicture printer{{"profilewizard-printer", "profilewizard", "Printer Model", Fixture}};
const RegisterPicture ink{{"profilewizard-ink", "profilewizard", "Ink/Ribbon", Fixture}};
const RegisterPicture media{{"profilewizard-media", "profilewizard", "Media", Fixture}};
const RegisterPicture submit{{"profilewizard-submit", "profilewizard", "Submit", Fixture}};
const RegisterDialog dialog{{"profilewizard", "", RunForReal}};

}  // namespace
}  // namespace kvhost
