#include "Drivers/dialogs/softproof/print_request.h"

#include <cmath>
#include <memory>

#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/settings/settings_open.h"
#include "Drivers/job/sheets/job_calls.h"
#include "Drivers/job/sheets/rip_bitmap.h"
#include "Drivers/print_core/common/rounding.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {
namespace {

// The picture form the gamut tools hand over: L*a*b* in the print form.
constexpr std::int32_t kLabImageType = 2;

}  // namespace

PrintRequestHandler MakePrintRequestHandler(PrintRequestActions actions) {
  // A job shows its status window and lets events through while it runs: a
  // click on another Print then would start a second job inside the first
  // one, which frees the running job under its own feet. It is refused.
  auto busy = std::make_shared<bool>(false);
  return [a = std::move(actions), busy](std::int32_t kind, const KvBitmap *bitmap,
                                        std::int32_t xres, std::int32_t yres) {
    if (*busy) return false;
    struct Busy {
      bool &flag;
      explicit Busy(bool &f) : flag(f) { flag = true; }
      ~Busy() { flag = false; }
    } running(*busy);
    bool done = false;
    if (kind == kPrintRequestPicture) {
      done = a.printPicture && a.printPicture(bitmap, xres, yres);
    } else if (kind == kPrintRequestSettings) {
      done = a.openSettings && a.openSettings();
    } else {
      return false;
    }
    if (a.reloadProfile) a.reloadProfile();
    return done;
  };
}

PrintRequestActions DriverPrintRequestActions() {
  PrintRequestActions a;
  a.printPicture = [](const KvBitmap *bitmap, std::int32_t xres, std::int32_t yres) {
    const std::int32_t resolution[2] = {xres, yres};
    return !sheets::RipBitmap(sheets::DriverJobCalls(), bitmap, kLabImageType, resolution, false,
                              "", "");
  };
  a.openSettings = [] { return RunSettingsDialog(ui::SettingsPage::General); };
  a.reloadProfile = [] {
    const TDriverSettings &s = Driver().Settings;
    gamut::LoadProfile(GetShortString(s.ProfileName), false, 0);
    gamut::SetCurrentGma(s.Gma);
  };
  return a;
}

PrintRequestRegistration::PrintRequestRegistration(PrintRequestHandler handler)
    : previous_(std::move(Driver().PrintRequest)) {
  Driver().PrintRequest = std::move(handler);
}

PrintRequestRegistration::~PrintRequestRegistration() {
  Driver().PrintRequest = std::move(previous_);
}

std::int64_t PageMicrons(float millimetres) {
  const double microns = RoundHalfEven(static_cast<double>(millimetres) * 1000.0);
  if (!std::isfinite(microns) || std::fabs(microns) > 9.0e15) return 0;
  return static_cast<std::int64_t>(microns);
}

}  // namespace kv::dialogs
