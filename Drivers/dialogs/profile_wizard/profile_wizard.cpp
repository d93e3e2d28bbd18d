/*
 * Supplies the rules behind the profile wizard's window and remembers what was typed for the next
 * run. The constructor starts from built-in lists and overlays the remembered file; the window
 * then asks for the fields and has them summarised as the user types. Typed values collect in
 * typed_, separate from the caller's record, which changes only in Accept. Accept also writes the
 * lists and the personal details back to the file, so the next wizard offers them.
 */
#include "Drivers/dialogs/profile_wizard/profile_wizard.h"

#include <algorithm>

#include "Drivers/platform/store/store.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {

namespace {

namespace ps = profile_service;

// The window indexes the fields by the model's names, the record by its own:
// the two orders are one.
static_assert(ps::kInfoFieldCount == static_cast<std::size_t>(ui::kWizardFieldCount));
// The two sides come from different declarations, so they are compared as plain integers.
constexpr bool SameField(ps::InfoField record, int window) {
  return static_cast<int>(record) == window;
}
// Samples from the start, middle and end. A field inserted on one side alone already fails the
// count check above; a new field has to go into both orders at the same position.
static_assert(SameField(ps::kBusinessName, ui::wizard_field::kBusinessName) &&
              SameField(ps::kAddressLine2, ui::wizard_field::kAddress2) &&
              SameField(ps::kEmail, ui::wizard_field::kEmail) &&
              SameField(ps::kInkSet, ui::wizard_field::kInkSet) &&
              SameField(ps::kMediaCode, ui::wizard_field::kMediaCode));

// The texts stored in the record, in the same order as the display names from Resolutions():
// choice 2 shows "Hi-Res" and stores "HIRES".
constexpr const char *kResolutionLabels[4] = {"DRAFT", "NORMAL", "HIRES", "CUSTOM"};
constexpr int kDetailFields = 8;  // business name .. e-mail

// Kept in byte order, the order Learn sorts into, so learning a new model does not rearrange
// these.
std::vector<std::string> DefaultPrinterModels() {
  return {"Agfa Anapurna",
          "Canon imagePROGRAF",
          "Epson Stylus Pro 4000",
          "Epson Stylus Pro 7600",
          "Epson Stylus Pro 9600",
          "Epson SureColor",
          "Gerber Edge",
          "HP DesignJet 5000",
          "HP DesignJet 5500",
          "HP Latex",
          "Kodak 5260",
          "Mimaki CJV30",
          "Mimaki JV3",
          "Mimaki JV33",
          "Mutoh Falcon",
          "Mutoh ValueJet",
          "Roland CJ-500",
          "Roland SOLJET",
          "Roland VersaCAMM",
          "Summa DC4",
          "Vantor TX40 V2.10",
          "Vutek UltraVu",
          "Xerox ColorgrafX"};
}

// Replaces a default list with the remembered one. A missing count reads as -1 and keeps the
// defaults, while a saved count of 0 really empties the list. A count of 900 is cut to 500, which
// bounds the loop whatever the file says.
void ReadList(const ini::IniFile &doc, const std::string &name, std::vector<std::string> &list) {
  const std::int32_t n = std::clamp(doc.ReadInteger(kProfileWizardSection, name + "Count", -1), -1,
                                    kMaxWizardListItems);
  if (n < 0) return;  // never saved: the defaults
  list.clear();
  for (std::int32_t i = 0; i < n; ++i) {
    std::string v = doc.ReadString(kProfileWizardSection, name + std::to_string(i), "");
    // Missing or blank entries are dropped, so the list may end up shorter than its count.
    if (!v.empty()) list.push_back(v.substr(0, ps::kInfoFieldChars));
  }
}

// The counterpart of ReadList: a count, then one key per entry, such as InkMakersCount, InkMakers0
// and InkMakers1. Both must build the key names the same way.
void WriteList(ini::IniFile &doc, const std::string &name, const std::vector<std::string> &list) {
  doc.WriteString(kProfileWizardSection, name + "Count", std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i)
    doc.WriteString(kProfileWizardSection, name + std::to_string(i), list[i]);
}

// A typed text joins its list when new; the lists stay sorted.
void Learn(std::vector<std::string> &list, const std::string &text) {
  // The comparison is exact, so the same name in different case is learned as a second entry.
  if (text.empty() || std::find(list.begin(), list.end(), text) != list.end()) return;
  list.push_back(text);
  std::sort(list.begin(), list.end());
}

}  // namespace

const char *SummaryLabel(int field) {
  static constexpr const char *kLabels[ps::kInfoFieldCount] = {
      "Name",     "Contact",  "Address", "Address",    "City,Zip",  "Phone",      "Fax",
      "Email",    "Printer",  "PrnType", "Resolution", "InkType",   "",           "MediaType",
      "InkMaker", "InkBrand", "InkCode", "MediaMaker", "MediaDesc", "MediaBrand", "MediaCode"};
  if (field < 0 || field >= static_cast<int>(ps::kInfoFieldCount)) return "";
  return kLabels[field];
}

std::string SummaryLine(int field, const std::string &value) {
  std::string label = SummaryLabel(field);
  // The max keeps a label longer than the column from being cut by resize. With 14 characters of
  // label and one tab, the limit of 55 leaves 40 for the value, exactly one full field.
  label.resize(std::max(label.size(), kSummaryLabelChars), ' ');
  return (label + "\t" + value).substr(0, kSummaryLineChars);
}

std::filesystem::path ProfileWizardMemory() {
  return platform::Store::DefaultFolder() / "profilewiz.ini";
}

// Keeps a reference to the caller's record, which must outlive the wizard. typed_ starts as a
// copy, so fields the window does not pass back keep their old values.
ProfileWizard::ProfileWizard(ps::ProfileSheetInfo &record, std::filesystem::path memory)
    : record_(record), typed_(record), memory_(std::move(memory)) {
  lists_.printerModels = DefaultPrinterModels();
  lists_.inkTypes = {"Custom", "Pigment", "Dye", "Resin", "Toner"};
  lists_.mediaTypes = {"GLOSS", "SEMIGLOSS", "MATTE"};
  lists_.mediaDescriptions = {"Acrylic",          "Banner",
                              "Canvas",           "Cloth",
                              "Cotton",           "Foam",
                              "Paper - Gloss",    "Paper - Hi-Gloss",
                              "Paper - Matte",    "Paper - Semi-Gloss",
                              "Polyester",        "Silk",
                              "Tarpaulin",        "Vinyl - Clear",
                              "Vinyl - Gloss",    "Vinyl - Matte",
                              "Wet Strength Bond"};
  std::error_code ec;
  // On a first run the defaults stand and details_ stays empty, which Fields allows for. Ink types
  // and media types are not remembered, so they keep the built-in choices.
  if (!std::filesystem::is_regular_file(memory_, ec)) return;
  const ini::IniFile doc = ini::IniFile::Load(memory_);
  ReadList(doc, "PrinterModels", lists_.printerModels);
  ReadList(doc, "InkMakers", lists_.inkMakers);
  ReadList(doc, "MediaMakers", lists_.mediaMakers);
  ReadList(doc, "MediaDescs", lists_.mediaDescriptions);
  for (int f = 0; f < kDetailFields; ++f)
    details_.push_back(doc.ReadString(kProfileWizardSection, "Detail" + std::to_string(f), "")
                           .substr(0, ps::kInfoFieldChars));
}

std::vector<std::string> ProfileWizard::Pages() const {
  return {"Information", "Your Details", "Printer Model", "Ink/Ribbon", "Media", "Submit"};
}

std::string ProfileWizard::Explanation() const {
  return "This wizard collects what the profile service needs to make a colour profile for "
         "your ribbons and media: who you are, the printer, the ribbons and the media.\r\r"
         "Afterwards a profile sheet prints with these details on it. Measure it or send it "
         "to the profile service as it asks.";
}

// A value already in the record wins; a remembered detail fills in only where one of the first
// eight fields is empty.
std::vector<std::string> ProfileWizard::Fields() const {
  std::vector<std::string> f(record_.fields.begin(), record_.fields.end());
  for (int i = 0; i < kDetailFields && i < static_cast<int>(details_.size()); ++i)
    if (f[static_cast<std::size_t>(i)].empty())
      f[static_cast<std::size_t>(i)] = details_[static_cast<std::size_t>(i)];
  return f;
}

std::vector<std::string> ProfileWizard::Resolutions() const {
  return {"Draft", "Normal", "Hi-Res", "Custom"};
}

// Gives -1 when the record holds none of the four stored labels, for example an empty one.
int ProfileWizard::ResolutionChoice() const {
  for (int i = 0; i < 4; ++i)
    if (record_[ps::kResolution] == kResolutionLabels[i]) return i;
  return -1;
}

std::string ProfileWizard::ResolutionLabel(int choice) const {
  return choice >= 0 && choice < 4 ? kResolutionLabels[choice] : "";
}

// Takes over the window's texts and checks them. Apart from typed_, it changes the lists in
// memory, but only once the required fields are filled, so text from an incomplete form is not
// learned. The record and the file are left alone.
ui::WizardSummary ProfileWizard::Summarise(const std::vector<std::string> &fields) {
  for (std::size_t i = 0; i < ps::kInfoFieldCount && i < fields.size(); ++i)
    typed_.fields[i] = fields[i].substr(0, ps::kInfoFieldChars);
  ui::WizardSummary s;
  if (typed_[ps::kBusinessName].empty() || typed_[ps::kEmail].empty()) {
    s.lines = {"Not all the required fields have been completed."};
    return s;
  }
  for (int f = 0; f < static_cast<int>(ps::kInfoFieldCount); ++f)
    if (f != ps::kInkSet) s.lines.push_back(SummaryLine(f, typed_[f]));
  s.canAccept = true;
  Learn(lists_.printerModels, typed_[ps::kPrinterModel]);
  Learn(lists_.inkMakers, typed_[ps::kInkMaker]);
  Learn(lists_.mediaMakers, typed_[ps::kMediaMaker]);
  Learn(lists_.mediaDescriptions, typed_[ps::kMediaDesc]);
  return s;
}

void ProfileWizard::Accept(const std::vector<std::string> &fields) {
  // Summarising again checks exactly the fields being accepted and brings typed_ up to date. The
  // lists do not gain duplicates from the second pass, as Learn skips known texts.
  if (!Summarise(fields).canAccept) return;
  record_ = typed_;
  accepted_ = true;
  ini::IniFile doc = ini::IniFile::Load(memory_);
  WriteList(doc, "PrinterModels", lists_.printerModels);
  WriteList(doc, "InkMakers", lists_.inkMakers);
  WriteList(doc, "MediaMakers", lists_.mediaMakers);
  WriteList(doc, "MediaDescs", lists_.mediaDescriptions);
  for (int f = 0; f < kDetailFields; ++f)
    doc.WriteString(kProfileWizardSection, "Detail" + std::to_string(f), record_[f]);
  std::error_code ec;
  // The folder may not exist yet on a first run and has to be there before the save.
  std::filesystem::create_directories(memory_.parent_path(), ec);
  doc.Save(memory_);
}

bool RunProfileWizard(ps::ProfileSheetInfo &record) {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr) return false;
  // The wizard writes through its reference into the caller's record, and does so in Accept alone,
  // so a cancelled dialog leaves the record as it was.
  ProfileWizard wizard(record, ProfileWizardMemory());
  // Both conditions are needed: Accept returns without effect when a required field is empty, so
  // the dialog's own result does not prove that the record was filled.
  return module->exec(kProfileWizardWindowName, &wizard) == ui::DialogResult::Accepted &&
         wizard.Accepted();
}

}  // namespace kv::dialogs
