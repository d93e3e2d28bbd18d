#pragma once
// Named presets of the whole settings record, kept as binary values under
// "\software\Kelvastor\Vantor_TX40". Names compare without regard to case, so
// a list never holds two entries the store would keep as one.
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/platform/store/store.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

// The stored preset names, in the store's order.
std::vector<std::string> PresetNames(const platform::Store &store);

// The index of name in names (case-insensitive), -1 when absent.
int FindPresetName(const std::vector<std::string> &names, std::string_view name);
// Adds name unless the list has it already; returns its index. An existing
// entry keeps its spelling.
int AddPresetName(std::vector<std::string> &names, std::string_view name);

enum class PresetRead { Loaded, Missing, WrongSize, ForeignRecord };

// Reads a preset into settings. A preset is outside input (the store is a
// text file anyone can edit): it is taken only when it holds exactly one
// record with this driver's signature, and its short strings' length bytes
// are cut to their capacities. Anything else leaves settings as they were
// and puts the reason into *message.
PresetRead ReadPreset(TDriverSettings &settings, std::string_view name,
                      const platform::Store &store, std::string *message);

// Writes the record under name (replacing a value of the same name).
bool StorePreset(const TDriverSettings &settings, std::string_view name, platform::Store &store);
bool RemovePreset(std::string_view name, platform::Store &store);

// Cuts every short string's length byte in the record to its capacity.
void ClampShortStrings(TDriverSettings &settings);

}  // namespace kv::dialogs
