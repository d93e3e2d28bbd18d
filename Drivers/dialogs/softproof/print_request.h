#pragma once
// The print request handler the driver registers while its soft-proof window
// is open, and the registration that lasts exactly as long as the window.
#include <cstdint>
#include <functional>

#include "Drivers/job/driver_state.h"

namespace kv::dialogs {

struct PrintRequestActions {
  // A picture printed as a job of image type 2 at the resolution; true when
  // it printed.
  std::function<bool(const KvBitmap *bitmap, std::int32_t xres, std::int32_t yres)> printPicture;
  std::function<bool()> openSettings;
  // Puts the settings' profile back into the engine, as the host's
  // Plugin_Load_Profile does.
  std::function<void()> reloadProfile;
};

// Kind 2 prints, kind 3 opens the settings dialog, both then reload the
// profile; any other kind does nothing and gives false, and so does a request
// made while the handler is still busy with one.
PrintRequestHandler MakePrintRequestHandler(PrintRequestActions actions);
// The driver's own: RipBitmap through the job calls, the settings dialog,
// the settings' profile and record.
PrintRequestActions DriverPrintRequestActions();

// Installs a handler in Driver().PrintRequest and puts the previous one back
// when it goes.
class PrintRequestRegistration {
 public:
  explicit PrintRequestRegistration(PrintRequestHandler handler);
  ~PrintRequestRegistration();
  PrintRequestRegistration(const PrintRequestRegistration &) = delete;
  PrintRequestRegistration &operator=(const PrintRequestRegistration &) = delete;

 private:
  PrintRequestHandler previous_;
};

// The page in micrometres, rounded half to even, as the preview keeps it.
std::int64_t PageMicrons(float millimetres);

}  // namespace kv::dialogs
