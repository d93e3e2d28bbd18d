/*
 * Builds the one shared driver state on first use, with its engine and spooler channel factories
 * already set, and hands out references to it.
 */
#include "Drivers/job/driver_state.h"

#include "Drivers/platform/spooler/spooler_channel.h"

namespace kv {

namespace {

DriverState MakeState() {
  DriverState state;
  state.MakeEngine = [](const TDriverSettings *settings) {
    return std::make_unique<TPrintEngine_Multi>(settings);
  };
  state.MakeChannel = platform::MakeSpoolerChannel;
  return state;
}

}  // namespace

DriverState &Driver() {
  static DriverState state = MakeState();
  return state;
}

}  // namespace kv
