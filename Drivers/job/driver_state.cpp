#include "Drivers/job/driver_state.h"

namespace kv {

DriverState &Driver() {
  static DriverState state;
  return state;
}

}  // namespace kv
