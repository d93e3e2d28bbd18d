// Configuration exports: capability record, settings blob, data types.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/common/rounding.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/job_record.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/settings/settings_open.h"
#include "Drivers/dialogs/softproof/softproof_window.h"
#include "Drivers/exports/export_guard.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/preview/monitor_file.h"
#include "Drivers/dialogs/profiles/profile_browser.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/store/settings_store.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/dialogs/status/status_window.h"
#include "vantor_tx40.h"

using kv::exports::Guarded;
using kv::exports::GuardedVoid;

namespace {

std::string TextOf(const uint8_t *value) {
  return kv::ShortStringAt(value);
}

// Text to number as the data-type codes convert it; the full stop is the
// decimal separator whatever the locale, as in profiles.
std::optional<int32_t> ToInteger(const uint8_t *value) {
  return kv::ini::ParseInteger(TextOf(value));
}

// A length in millimetres, rounded half to even; nullopt when the text is no
// number or the value has no whole-number form.
std::optional<float> ToWholeMillimetres(const uint8_t *value) {
  auto v = kv::ini::ParseFloat(TextOf(value));
  if (!v) return std::nullopt;
  // Halves go to the even neighbour: 210.5 becomes 210 and 211.5 becomes 212.
  double r = kv::RoundHalfEven(*v);
  // Written as a negated "less than" so that NaN is refused too, since a comparison with NaN is
  // false. Infinities fail the test as well. The limit lies just below 2^63, about 9.22e18, so
  // what passes would fit a signed 64-bit integer.
  if (!(std::fabs(r) < 9.2e18)) return std::nullopt;
  return static_cast<float>(r);
}

// The host's main window (data type 23), which owns the driver's dialogs.
int32_t &ApplicationWindow() {
  // Returned by reference so that setInt in Set_Plugin_Datatype can write to it like a settings
  // field.
  return kv::Driver().ApplicationWindow;
}

}  // namespace

extern "C" {

void Query_Printer(TPrinterInfo *info) {
  GuardedVoid("Query_Printer", [&] {
    if (info == nullptr) return;
    const TDriverSettings &s = kv::Driver().Settings;
    info->InfoVersion = 101;
    kv::SetShortString(info->PrinterName, "Vantor TX40");
    kv::SetShortString(info->EngineName, "TX Series RIP Engine");
    kv::SetShortString(info->DriverName, "Vantor_TX40");
    kv::SetShortString(info->ProfilePrefix, "VANTOR_TX");
    info->HostFlags1 = 5;
    info->HostFlags2 = 215;
    // Roll media reports a fixed width of 323.0 and a length of 0, whatever page size is set.
    // Otherwise the stored page size is reported, so a 210 x 297 page gives 210.0 and 297.0.
    info->MediaWidth = s.RollMedia ? 323.0 : static_cast<double>(s.PageWidth);
    info->MediaLength = s.RollMedia ? 0.0 : static_cast<double>(s.PageHeight);
    info->ResolutionX = 1200;
    info->ResolutionY = 600;
    // The same constant that Get_Plugin_Data returns, so a caller can size its buffer from either.
    info->SettingsSize = kv::kSettingsRecordSize;
  });
}

// The steps build on each other: message windows come first, then the store's folder, then the
// files written through that store. An exception ends the body at that point, and the guard logs
// it without undoing the steps already done.
void Initialize_Plugin(void) {
  GuardedVoid("Initialize_Plugin", [] {
    // Messages and questions go to windows once a display is usable (the
    // interface module is loaded on the first of them), else to stderr.
    kv::ui::InstallModuleUiServices();
    // The print status window appears once a job opens its queue (and only
    // when the module can show it).
    kv::SetStatusDisplay(std::make_unique<kv::dialogs::StatusWindow>(kv::ui::Module, nullptr));
    kv::platform::Store store = kv::platform::Store::Default();
    store.CreateFolder();
    // Hosts find the profile loader through this entry; a pointer on a
    // 64-bit build takes 16 hexadecimal digits.
    char address[2 * sizeof(std::uintptr_t) + 1];
    // The star takes the field width from the next argument, which gives zero padding to two
    // digits per byte. With 8-byte pointers that is 16 digits plus the terminator, filling the
    // 17-byte array exactly.
    std::snprintf(address, sizeof address, "%0*" PRIXPTR,
                  static_cast<int>(2 * sizeof(std::uintptr_t)),
                  reinterpret_cast<std::uintptr_t>(&kv::gamut::LoadProfile));
    kv::ini::WriteIniString(kv::platform::LogIniPath(store), "ADDRESS", "@GMA_LOAD_PROFILE",
                            address);

    TDriverSettings &settings = kv::Driver().Settings;
    // When no settings can be loaded, the defaults are set and saved at once, so the next start
    // has a stored record to load.
    if (!kv::platform::LoadSettings(settings, store)) {
      kv::ResetSettings(settings);
      kv::platform::SaveSettings(settings, store);
    }
    kv::preview::LoadMonitorSettings();
  });
}

void Set_Plugin_Data(const void *source, int32_t length) {
  GuardedVoid("Set_Plugin_Data", [&] {
    // A null source is refused only with a positive length. Null with a length of zero or less
    // still goes on to AcceptSettingsBlob, which decides what that means.
    if (source == nullptr && length > 0) return;
    kv::AcceptSettingsBlob(kv::Driver().Settings, source, length);
  });
}

// A null destination makes this a pure size query. Otherwise the caller must provide at least
// kSettingsRecordSize bytes, because the encoder is given no buffer length.
int32_t Get_Plugin_Data(void *destination) {
  return Guarded("Get_Plugin_Data", kv::kSettingsRecordSize, [&] {
    if (destination != nullptr)
      kv::EncodeSettings(kv::Driver().Settings, static_cast<std::uint8_t *>(destination));
    return kv::kSettingsRecordSize;
  });
}

// These codes name actions and are separate from the data-type codes below: 22 opens the page-size
// settings here but has no effect in Set_Plugin_Datatype. An unknown code gives false.
bool Choose_Plugin_Data(int32_t code) {
  return Guarded("Choose_Plugin_Data", false, [&] {
    TDriverSettings &s = kv::Driver().Settings;
    switch (code) {
      case 1:
        return kv::dialogs::RunSettingsDialog(kv::ui::SettingsPage::General);
      case 22:
        return kv::dialogs::RunSettingsDialog(kv::ui::SettingsPage::PageSize);
      case 11:
        return kv::dialogs::RunSoftProofWindow();
      case 12:
        return kv::dialogs::RunBlackGenEditor();
      case 24: {
        // The browser reads profiles only; the chosen one becomes the
        // settings' profile as "apply profile" makes it.
        const std::string chosen = kv::dialogs::ChooseProfileDialog(
            kv::GetShortString(s.ProfileName), kv::dialogs::kPrinterTypeName);
        // An empty name means nothing was chosen, and the settings stay as they were.
        if (chosen.empty()) return false;
        kv::ApplyProfile(s, chosen);
        return true;
      }
      case 25:
        // The profile name stays; only s.Gma is handed over to be filled. Plugin_Load_Profile
        // later makes that record the current one.
        kv::gamut::ReadProfileGma(kv::GetShortString(s.ProfileName), s.Gma);
        return true;
      default:
        return false;
    }
  });
}

// False means that the text could not be converted, or that an exception was caught. Unknown codes
// give true, so the result does not tell whether a code is supported.
bool Set_Plugin_Datatype(int32_t code, const uint8_t *value) {
  return Guarded("Set_Plugin_Datatype", false, [&] {
    TDriverSettings &s = kv::Driver().Settings;
    auto setInt = [&](int32_t &field) {
      // The field is assigned only after a successful parse, so bad text leaves the old value in
      // place.
      auto v = ToInteger(value);
      if (v) field = *v;
      return v.has_value();
    };
    auto setLength = [&](float &field) {
      auto v = ToWholeMillimetres(value);
      if (v) field = *v;
      return v.has_value();
    };
    switch (code) {
      case 10:
        // Only the name is stored, and s.Gma is left alone. Code 25 of Choose_Plugin_Data is the
        // call that reads it from the named profile.
        kv::SetShortString(s.ProfileName, TextOf(value));
        return true;
      case 14:
        kv::SetShortString(s.OutputFile, TextOf(value));
        return true;
      case 15:
        return setInt(s.PrinterIndex);
      case 17:
        return setInt(s.ResolutionX);
      case 18:
        return setInt(s.ResolutionY);
      case 19:
        // Goes through the rounding above, so "209.6" is stored as 210.
        return setLength(s.PageWidth);
      case 20:
        return setLength(s.PageHeight);
      case 21: {
        // The number picks a gamut mapping instead of being stored itself, which is why setInt
        // does not serve here.
        auto v = ToInteger(value);
        if (!v) return false;
        kv::gamut::SelectGmaByIntent(s.Gma, *v);
        return true;
      }
      case 23:
        return setInt(ApplicationWindow());
      default:
        return true;  // 11, 12, 13, 16, 22 and unknown codes: no effect
    }
  });
}

// Codes without a case, among them 21 and 23 that the setter accepts, write an empty text rather
// than leaving the buffer untouched. No buffer size is passed, so the caller must provide enough
// room.
void Get_Plugin_Datatype(int32_t code, uint8_t *value) {
  GuardedVoid("Get_Plugin_Datatype", [&] {
    if (value == nullptr) return;
    const TDriverSettings &s = kv::Driver().Settings;
    std::string text;
    switch (code) {
      case 10:
        text = kv::GetShortString(s.ProfileName);
        break;
      case 14:
        text = kv::GetShortString(s.OutputFile);
        break;
      case 15:
        text = std::to_string(s.PrinterIndex);
        break;
      case 17:
        text = std::to_string(s.ResolutionX);
        break;
      case 18:
        text = std::to_string(s.ResolutionY);
        break;
      case 19:
        // FormatGeneral is used for the float fields because std::to_string would give six
        // decimals, such as 210.000000.
        text = kv::ini::FormatGeneral(s.PageWidth);
        break;
      case 20:
        text = kv::ini::FormatGeneral(s.PageHeight);
        break;
      default:
        break;
    }
    kv::WriteShortStringAt(value, text);
  });
}

void Get_GMA_Desc(int32_t, uint8_t *description) {
  GuardedVoid("Get_GMA_Desc", [&] { kv::WriteShortStringAt(description, "Not implimented yet"); });
}

void Get_Plugin_Settings(TJobRecord *destination) {
  GuardedVoid("Get_Plugin_Settings", [&] {
    kv::DriverState &d = kv::Driver();
    // The driver's own record is reset from the settings even when destination is null. The job
    // calls and Plugin_Status use this same record, so a call here affects them too.
    kv::ResetJobRecord(d.JobRecord, d.Settings);
    if (destination != nullptr) std::memcpy(destination, &d.JobRecord, sizeof(TJobRecord));
  });
}

// Reads the status that the job calls leave behind: ClosePrinter sets 1, or kJobStatusOutputFailed
// (2) when the output failed. Non-zero asks the host to stop, so the guard's error result is 1.
int32_t Plugin_Status(void) {
  return Guarded("Plugin_Status", 1, [] { return kv::Driver().JobRecord.Status; });
}

int32_t Plugin_CustomEvent(int32_t, int32_t) {
  return 0;
}

}  // extern "C"
