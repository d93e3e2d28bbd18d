#pragma once
// The settings blob as kvhost handles it: fetched and handed back through
// Get_Plugin_Data / Set_Plugin_Data, decoded field by field for display and
// editing, and saved where the driver loads it from.
//
// Saving: the driver itself saves only in Initialize_Plugin and on the OK of
// its settings dialog, and kvhost may use nothing but the exports to talk to
// it. So kvhost takes the blob the driver reports after a change and writes
// it into the store with the same store code the driver uses (linked from
// the platform layer): the next Initialize_Plugin, in kvhost or any host,
// loads exactly those bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/kvhost/driver.h"

namespace kvhost {

std::vector<std::uint8_t> FetchSettings(const Exports &fn);
// Hands the blob to the driver; true when the driver then holds it.
bool OfferSettings(const Exports &fn, const std::vector<std::uint8_t> &blob);
// Writes the driver's current blob into the store; false with a message on
// standard error when the store cannot be written.
bool SaveSettingsToStore(const Exports &fn);
// A change of the stored settings that loses no one else's: under the
// store's lock the stored record is read, handed to edit as a blob, offered
// to the driver and the blob the driver then holds is stored. False with a
// message on standard error when the edit, the driver or the store refuses.
bool UpdateStoredSettings(const Exports &fn,
                          const std::function<bool(std::vector<std::uint8_t> &blob)> &edit);

// Field-level view of the blob.
std::vector<std::string> SettingsFieldNames();
// "Name = value" lines for every field.
std::vector<std::string> DescribeSettings(const std::vector<std::uint8_t> &blob);
// Sets one field from text; false with a reason when the name or the value
// does not fit.
bool SetSettingsField(std::vector<std::uint8_t> &blob, const std::string &name,
                      const std::string &value, std::string &error);

}  // namespace kvhost
