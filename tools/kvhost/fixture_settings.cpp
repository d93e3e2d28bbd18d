// The settings dialog and the black generation editor: every page from fixed
// fixture data for `kvhost windows`, and `kvhost dialog settings | pagesize |
// blackgen`, which open them for real through Choose_Plugin_Data.
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/blackgen/blackgen_editor.h"
#include "Drivers/dialogs/settings/settings_dialog.h"
#include "Drivers/platform/store/settings_store.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/settings_blob.h"
#include "tools/kvhost/window_fixtures.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

// A 600 dpi four-colour profile with a little dot gain in its curves.
constexpr const char *kFixtureProfile =
    "[Search Info]\r\nDesc=TX40 CMYK Resin on Paper, 600 dpi\r\nProfile_Catagory=CLR\r\n"
    "PRN_Catagory=VANTOR_TX\r\nINK_Set=CMYK\r\nINK_Catagory=RESIN\r\nMEDIA_Catagory=PAPER\r\n"
    "Output_Catagory=NORMAL\r\nGeneric_Profile=0\r\n"
    "[PrintedSettings]\r\nXResolution=600\r\nUCR_X1=0.4\r\nUCR_Y1=0.5\r\nUCR_X2=0.7\r\n"
    "UCR_Y2=1\r\nUCR_MaxInk=900\r\nUCR_MODE=1\r\nInkset=0\r\n"
    "[Profile Info]\r\nProfile_Desc=TX40 resin CMYK on coated paper\r\nInk_Set=CMYK\r\n"
    "Ink_Type=Resin\r\nInk_Code=R4\r\nInk_Name=TX Resin Process\r\nMedia_Type=Paper\r\n"
    "Media_Desc=Coated label stock\r\nMedia_Name=Gloss 80\r\nRes=Normal\r\nDPI=600 x 600\r\n";

// Builds a curve as 256 comma-separated levels from 0 to 255. The ends stay at 0 and 255, and an
// exponent below 1 lifts the middle: with 0.8, entry 128 becomes 147. Adding 0.5 rounds to the
// nearest whole number.
std::string Curve(double gamma) {
  std::string line;
  for (int i = 0; i < 256; ++i) {
    const double v = 255.0 * std::pow(i / 255.0, gamma);
    line += (i ? "," : "") + std::to_string(static_cast<int>(v + 0.5));
  }
  return line;
}

// The fixture's model: a settings dialog on its own record and switches,
// with a profile in a private folder that lives as long as the model.
class FixtureSettings final : public kv::ui::SettingsModel {
 public:
  // The steps build on each other: folder, profile, settings, host folder, presets and finally the
  // dialog, which reads what the earlier ones set up. The arguments vary one or two settings and
  // the first page.
  FixtureSettings(bool profileProblem, std::int32_t dither, bool roll, kv::ui::SettingsPage page) {
    std::string tmpl = (fs::temp_directory_path() / "kvhost-fixture-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so tmpl must be writable and holds the real
    // name afterwards. On failure folder_ stays empty, which the destructor checks.
    if (::mkdtemp(tmpl.data()) != nullptr) folder_ = tmpl;
    fs::create_directories(folder_ / "Profiles");
    const fs::path profile = folder_ / "Profiles" / "TX40_CMYK_Resin_Paper_600.icc";
    if (FILE *f = std::fopen(profile.c_str(), "wb")) {
      std::string text = kFixtureProfile;
      // Every ink gets its own exponent, from 0.8 for black to 0.95 for yellow, so the four curves
      // can be told apart.
      text += "[Curves]\r\nBlack=" + Curve(0.8) + "\r\nCyan=" + Curve(0.9) +
              "\r\nMagenta=" + Curve(0.85) + "\r\nYellow=" + Curve(0.95) + "\r\n";
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    // Comes first, because it fills the record with defaults and would undo the values set below.
    kv::SetFixedDefaults(driver_.Settings);
    // The same six values as the UCR_ keys in the fixture profile, so settings and profile agree
    // on black generation.
    driver_.Settings.BlackGen = TBlackGenSettings{0.4, 0.5, 0.7, 1.0, 900, 1};
    driver_.Settings.DitherMethod = dither;
    driver_.Settings.NoiseLevel = 8;
    driver_.Settings.Passes = 4;
    driver_.Settings.PrinterIndex = 1;
    driver_.Settings.RollMedia = roll ? 1 : 0;
    driver_.Settings.PageWidth = 215.9f;
    driver_.Settings.PageHeight = 279.4f;
    driver_.Settings.CutVelocity = 2.5f;
    driver_.Settings.CutForce = 120;
    driver_.GmaDisabledForJobs = true;  // the menu shows the real state
    kv::SetShortString(driver_.Settings.Header, "Studio 3");
    for (int i = 0; i < 8; ++i)
      driver_.Settings.ScreenAngles[i] = std::array{45, 15, 75, 90, 15, 45, 55, 75}[i];
    // The profile is made for 600 dpi, so 1200 here is the mismatch that the problem picture
    // shows. Without the flag the default resolution stays.
    if (profileProblem) driver_.Settings.ResolutionX = 1200;
    // A bare name is found in "Profiles/" beside the host, here the fixture's.
    kv::SetHostFolder(folder_.string());
    kv::SetShortString(driver_.Settings.ProfileName, profile.filename().string());
    store_ = std::make_unique<kv::platform::Store>(folder_ / "config");
    // Saved from the record as it stands here, so a setting that a preset should hold has to be
    // assigned above. The two presets differ just in name.
    kv::platform::SavePreset(driver_.Settings, "Glossy labels", *store_);
    kv::platform::SavePreset(driver_.Settings, "Matte 1200 dpi", *store_);
    kv::dialogs::SettingsDialogContext c;
    // A bare pointer: store_ keeps the ownership and has to outlive the dialog.
    c.store = store_.get();
    c.profileFolder = folder_ / "Profiles";
    c.dataFolder = folder_;
    c.tempFolder = folder_;
    // Buttons the driver's own dialog has; here they lead nowhere.
    c.printTestPage = [] {};
    c.editPaths = [] {};
    c.printSheet = [](kv::ui::SettingsButton) {};
    c.showHelp = [](const std::string &, int, int) {};
    // A fixed list, so the picture does not show the printers of the machine it is made on. Index
    // 1, the roll queue, is the default.
    c.listQueues = [] {
      kv::platform::QueueListing l;
      l.ok = true;
      l.queues = {{"Office_Laser", "", false, true},
                  {"TX40_Roll", "Vantor TX40 by the door", true, true},
                  {"TX40_Sheet", "", false, true}};
      l.defaultIndex = 1;
      return l;
    };
    dialog_ = std::make_unique<kv::dialogs::SettingsDialog>(driver_, c, page);
    // Done after construction, so every settings picture starts with channel 1 selected.
    dialog_->Choose(kv::ui::SettingsChoice::Channel, 1);
  }
  // The dialog goes first, since it was given the driver state and the store. The host folder is
  // global to the process and is put back to empty before the directory it named is removed. The
  // test for an empty folder_ covers a failed mkdtemp, and ec keeps a failed delete from throwing.
  ~FixtureSettings() override {
    dialog_.reset();
    kv::SetHostFolder("");
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }

  kv::ui::SettingsView View() override { return dialog_->View(); }
  // Accept and Cancel are not passed on, unlike the editing calls below, so a fixture can be
  // changed in the window but its settings are not committed.
  bool Accept() override { return false; }
  void Cancel() override {}
  void Press(kv::ui::SettingsButton b) override { dialog_->Press(b); }
  void SetText(kv::ui::SettingsText t, const std::string &s) override { dialog_->SetText(t, s); }
  void SetFlag(kv::ui::SettingsFlag f, bool on) override { dialog_->SetFlag(f, on); }
  void Choose(kv::ui::SettingsChoice c, int v) override { dialog_->Choose(c, v); }
  void SetAngle(double a) override { dialog_->SetAngle(a); }
  void SetSolidSample(int r, int g, int b) override { dialog_->SetSolidSample(r, g, b); }
  void MoreInfo(const std::string &t, int r, int top) override { dialog_->MoreInfo(t, r, top); }

 private:
  // The order of the members matters: the dialog is declared last because it uses the ones above
  // it, and reverse destruction ends it before them.
  fs::path folder_;
  std::unique_ptr<kv::platform::Store> store_;
  kv::DriverState driver_;
  std::unique_ptr<kv::dialogs::SettingsDialog> dialog_;
};

class FixtureBlackGen final : public kv::ui::BlackGenModel {
 public:
  // Choosing a preset comes before the hover, so the hover works on the values that are shown. The
  // identity tables leave out the influence of a profile's curves.
  FixtureBlackGen() : editor_(record_, kv::dialogs::IdentityBlackGenTables()) {
    editor_.ChoosePreset(1);
    editor_.Hover(90, 120);
  }
  kv::ui::BlackGenView View() override { return editor_.View(); }
  void SetValue(kv::ui::BlackGenValue w, double v) override { editor_.SetValue(w, v); }
  void ChoosePreset(int i) override { editor_.ChoosePreset(i); }
  void Reset() override { editor_.Reset(); }
  void Hover(int x, int y) override { editor_.Hover(x, y); }
  // Nothing to commit: the record belongs to the fixture and ends with it.
  void Accept() override {}
  void Cancel() override {}

 private:
  // Declared before editor_, which is constructed from it; swapping the two would hand the editor
  // a record that is not initialised yet.
  TBlackGenSettings record_{0.4, 0.5, 0.7, 1.0, 900, 1};
  kv::dialogs::BlackGenEditor editor_;
};

using Page = kv::ui::SettingsPage;

// Packs one settings picture. The page string names the page for the window, while start goes to
// the dialog's constructor; the page size pictures need both. The lambda copies its values, as it
// runs long after this call has returned, and the temporary folder is made just then.
RegisterPicture Settings(std::string file, std::string page, bool problem, std::int32_t dither,
                         bool roll, Page start = Page::General) {
  return RegisterPicture({std::move(file), "settings", std::move(page), [=] {
                            return std::make_unique<FixtureSettings>(problem, dither, roll, start);
                          }});
}

// Constructing a row registers its picture, so adding a row is enough to add one. Dither method 5
// is the common value, and the dither rows step through 0 to 5. The two page size rows differ just
// in sheet against roll media.
const RegisterPicture kPictures[] = {
    Settings("settings-general", "General", false, 5, true),
    Settings("settings-general-problem", "General", true, 5, true),
    Settings("settings-output", "Output", false, 5, true),
    Settings("settings-profiles", "Profiles", false, 5, true),
    Settings("settings-advanced-menu", "Advanced", false, 5, true),
    Settings("settings-dither-0", "Dither", false, 0, true),
    Settings("settings-dither-1", "Dither", false, 1, true),
    Settings("settings-dither-2", "Dither", false, 2, true),
    Settings("settings-dither-3", "Dither", false, 3, true),
    Settings("settings-dither-4", "Dither", false, 4, true),
    Settings("settings-dither-5", "Dither", false, 5, true),
    Settings("settings-gcr", "GCR", false, 5, true),
    Settings("settings-properties", "Properties", false, 5, true),
    Settings("settings-pagesize", "Page Size", false, 5, false, Page::PageSize),
    Settings("settings-pagesize-roll", "Page Size", false, 5, true, Page::PageSize),
    RegisterPicture(
        {"blackgen", "blackgen", "", [] { return std::make_unique<FixtureBlackGen>(); }}),
};

// Opens a dialog through the driver's exports, as a host's button does.
int OpenThroughExports(Context &ctx, const Args &args, std::int32_t code, bool saveAfter) {
  // Checked before the driver is loaded, so a mistyped command has no side effects.
  if (!args.empty()) {
    std::fprintf(stderr, "kvhost: this dialog takes no arguments\n");
    return 2;
  }
  // Stored in the context and not in a local, so the driver stays loaded after this function
  // returns; fn refers into it.
  ctx.driver = std::make_unique<kvhost::Driver>(ctx.driverPath);
  const Exports &fn = ctx.driver->fn();
  // The driver has to be initialised before it is asked to open a dialog.
  fn.Initialize_Plugin();
  const bool ok = fn.Choose_Plugin_Data(code);
  // Printed before the save, so "OK" tells how the dialog ended and not that the store was
  // written; a failed save shows in the exit code.
  std::printf("%s\n", ok ? "OK" : "cancelled");
  // The settings dialog saves on OK itself; the editor leaves that to the host.
  if (ok && saveAfter && !SaveSettingsToStore(fn)) return 1;
  // A cancel gives 1 here, so a script can tell it from an OK by the exit code alone.
  return ok ? 0 : 1;
}

// The number is the code passed to Choose_Plugin_Data: 1 for settings, 22 for page size and 12 for
// black generation. The last flag is true just for black generation, whose result is saved from
// here.
const RegisterDialog kDialogs[] = {
    RegisterDialog({"settings", "",
                    [](Context &c, const Args &a) { return OpenThroughExports(c, a, 1, false); }}),
    RegisterDialog({"pagesize", "",
                    [](Context &c, const Args &a) { return OpenThroughExports(c, a, 22, false); }}),
    RegisterDialog({"blackgen", "",
                    [](Context &c, const Args &a) { return OpenThroughExports(c, a, 12, true); }}),
};

}  // namespace
}  // namespace kvhost
