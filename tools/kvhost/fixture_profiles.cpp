// The profile browser's picture over a folder of the bundled sample profile
// and one fixture profile that is not compiled yet, and
// `kvhost dialog profiles` choosing from the real profiles folder.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "Drivers/dialogs/profiles/profile_browser.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

// Both pictures browse one temporary folder, made on first use, that holds the sample profile with
// its LUT and this text saved as a second .icc without one. Fixture() points a real ProfileBrowser
// at that folder, replaces its external commands with stubs and preselects one of the two
// profiles. The dialog command uses none of that and prints the chosen profile.
constexpr const char *kDraftProfile =
    "[Profile Info]\nProfile_Desc=Vantor TX40 Wax CMYK, Clear Film, 300 dpi (draft)\n"
    "[Search Info]\nProfile_Catagory=CLR\nPRN_Catagory=VANTOR_TX\nINK_Set=CMYK\n"
    "INK_Catagory=WAX\nMEDIA_Catagory=FILM\nOutput_Catagory=DRAFT\n"
    "[Printer Model]\nModel=YNSN\nInks=KCMY\n";

// A private folder for the pictures, removed when kvhost ends.
struct FixtureFolder {
  // The process id in the name keeps two running copies of kvhost apart. Overwriting lets the copy
  // succeed when a folder with the same id was left behind.
  FixtureFolder()
      : path(std::filesystem::temp_directory_path() /
             ("kvhost-profiles-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
    const std::filesystem::path samples = KV_SAMPLE_PROFILE_DIR;
    for (const char *f : {"TX40_CMYK_Resin_Paper_600.icc", "TX40_CMYK_Resin_Paper_600.LUT"})
      std::filesystem::copy_file(samples / f, path / f,
                                 std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a browser can read the file.
    std::ofstream(path / "TX40_CMYK_Wax_Film_300.icc") << kDraftProfile;
  }
  // The error_code overload reports a failed delete through ec instead of throwing out of a
  // destructor.
  ~FixtureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

const FixtureFolder &Folder() {
  // Built on the first call, so commands that show no profile picture create no folder. As a
  // static it is destroyed at normal program exit, after the pictures are done.
  static const FixtureFolder folder;
  return folder;
}

std::unique_ptr<kv::ui::WindowModel> Fixture(bool draft) {
  kv::dialogs::ProfileBrowserServices s;
  s.profileDir = Folder().path;
  // Reports exit code 1 and empty output without starting a program, so a command run through this
  // service counts as failed.
  s.run = [](const std::vector<std::string> &, int *exitCode) {
    *exitCode = 1;
    return std::string();
  };
  s.launch = [](const std::vector<std::string> &, std::string *) { return true; };
  auto b = std::make_unique<kv::dialogs::ProfileBrowser>(std::move(s));
  b->Preselect(
      kv::dialogs::kPrinterTypeName,
      Folder().path / (draft ? "TX40_CMYK_Wax_Film_300.icc" : "TX40_CMYK_Resin_Paper_600.icc"));
  return b;
}

int ChooseForReal(Context &ctx, const Args &args) {
  if (!args.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog profiles\n");
    return 2;
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  // An empty result stands for a cancel, which is why it is printed as a word and not as a blank
  // line.
  const std::string chosen = kv::dialogs::ChooseProfileDialog("", kv::dialogs::kPrinterTypeName);
  std::printf("%s\n", chosen.empty() ? "cancelled" : chosen.c_str());
  return 0;
}

const RegisterPicture picture{{"profiles", "profiles", "", [] { return Fixture(false); }}};
const RegisterPicture draft{{"profiles-uncompiled", "profiles", "", [] { return Fixture(true); }}};
const RegisterDialog dialog{{"profiles", "", ChooseForReal}};

}  // namespace
}  // namespace kvhost
