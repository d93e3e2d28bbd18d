#pragma once
// Part of the colour engine's state: the loaded profile and its compiled table.
#include <memory>
#include <string>

#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "vantor_tx40.h"

namespace kv::gamut {

struct ProfileState {
  // Full path of the loaded profile (at most 255 characters); empty before any load.
  std::string ProfilePath;
  // True after LoadProfile, false at start-up and after FreeProfile.
  bool ProfileLoaded = false;

  // The compiled separation table in use, or empty. Held only while a job's
  // tables are built (the 2-megabyte block is not kept between jobs).
  std::unique_ptr<TSeparationLut> CurrentLut;
};

}  // namespace kv::gamut
