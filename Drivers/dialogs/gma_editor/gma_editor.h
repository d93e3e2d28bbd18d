#pragma once
// The "Gamut Mapping Editor V1.0", the factory tool in which a profile's
// mapping sets are designed. It edits the colour engine's CurrentGma in
// place and shows the engine's preview picture.
#include <string>

namespace kv::dialogs {

// Opens the editor modally on the profile. False when no window could be
// shown (headless): nothing changes.
bool RunGmaEditor(const std::string &profilePath);

}  // namespace kv::dialogs
