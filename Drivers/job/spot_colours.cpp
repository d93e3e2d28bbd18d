/*
 * Changes the prepared job's separation tables in place, for a spot colour or for forced inks.
 * Edits wait for the engine to finish its rows first, since a table must not change under a
 * reader. ForceInkColor also answers plain questions about selectors, which need no prepared job.
 */
#include "Drivers/job/spot_colours.h"

#include <string>

#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/raster/spot_colours.h"

namespace kv {
namespace {

// The spot colour is separated through the profile's table without gamut
// mapping; afterwards the settings' mapping and the table-less profile return,
// also when the fill fails.
struct SpotColourScope {
  TDriverSettings &s;
  std::string profile;
  std::uint8_t disabled;
  // The initialisers save the profile name and the mapping flag before the body overwrites the
  // flag, so the destructor can put back the caller's values.
  SpotColourScope(TDriverSettings &settings)
      : s(settings),
        profile(GetShortString(settings.ProfileName)),
        disabled(settings.Gma.Disabled) {
    gamut::LoadProfile(profile, true, 0);
    s.Gma.Disabled = 1;
    gamut::SetCurrentGma(s.Gma);
  }
  ~SpotColourScope() {
    // A destructor that lets an exception out ends the program, so failures while restoring stop
    // here.
    try {
      s.Gma.Disabled = disabled;
      gamut::SetCurrentGma(s.Gma);
      gamut::LoadProfile(profile, false, 0);
    } catch (...) {
    }
  }
};

}  // namespace

void InsertSpotColor(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t radius,
                     std::int32_t lightness, std::int32_t a, std::int32_t bStar) {
  DriverState &d = Driver();
  if (!d.Job.Prepared || !d.Job.SeparationTables.Exists()) return;
  // Rows still being separated on the engine's workers read the table.
  if (d.Job.Engine) d.Job.Engine->FinishRows();
  // Must stay alive across the fill: its end brings the usual mapping back.
  SpotColourScope scope(d.Settings);
  raster::FillSpotColour(d.Job.SeparationTables, r, g, b, radius, lightness, a, bStar);
}

// Only kinds 1 and 2 answer through the result. Kinds 3, 4 and 5 act on the job and return false
// even when they did their work, so false does not mean failure there.
bool ForceInkColor(std::int32_t kind, std::int32_t selector, std::int32_t r, std::int32_t g,
                   std::int32_t b, std::int32_t radius) {
  DriverState &d = Driver();
  if ((kind == 3 || kind == 4) && d.Job.Prepared && d.Job.Engine) d.Job.Engine->FinishRows();
  switch (kind) {
    case 1:
      return raster::IsRibbonSelector(selector);
    case 2:
      return raster::IsInkOfInkSet(selector, d.Settings.InkSet);
    case 3:
      if (d.Job.Prepared) raster::FillForcedInk(d.Job.SeparationTables, selector, r, g, b, radius);
      return false;
    case 4:
      if (d.Job.Prepared) raster::IsolateRange(d.Job.SeparationTables, r, g, b, radius);
      return false;
    case 5:
      if (d.Job.Prepared && d.Job.Engine) d.Job.Engine->ForceSingleRibbon(selector);
      return false;
    default:
      return false;
  }
}

}  // namespace kv
