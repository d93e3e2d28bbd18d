#pragma once
// Part of the colour engine's state: the loaded profile and its compiled table.
#include <memory>

#include "Drivers/Gamut/core/profile/lut_file.h"
#include "vantor_tx40.h"

namespace kv::gamut {

struct ProfileState {
  // The compiled separation table in use, or empty. Held only while a job's
  // tables are built (the 2-megabyte block is not kept between jobs).
  std::unique_ptr<TSeparationLut> CurrentLut;
};

}  // namespace kv::gamut
