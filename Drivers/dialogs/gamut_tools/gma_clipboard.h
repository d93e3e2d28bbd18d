#pragma once
// What the mapping editor hands on: the record as clipboard text, and the
// profile sections "Write to Profile" may change.
#include <optional>
#include <string>
#include <string_view>

#include "vantor_tx40.h"

namespace kv::dialogs::gamut_tools {

// "[GMA_0]", "DESC=", "RI#=", "GMA=" and "H#0=" ... "H#11=", each line
// ended by CR LF; the head is "[GMA_0]" whichever section is chosen, so the
// text pastes as a profile's default set.
std::string GmaClipboardText(const TGmaRecord &record);

// The section number of "GMA_0" ... "GMA_20" (any case), else nullopt.
std::optional<int> WritableGmaSection(std::string_view section);

// "Write to Profile": the description (at most 40 characters) and the
// intent go into the record, which is written as the chosen section. False,
// writing nothing, for a section that is no mapping set of a profile.
bool WriteGmaToProfile(TGmaRecord &record, std::string_view description, int intent,
                       std::string_view section, const std::string &profilePath);

}  // namespace kv::dialogs::gamut_tools
