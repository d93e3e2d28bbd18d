#pragma once
// "More Info..." buttons: the help pop-up for one topic.
#include <string>
#include <string_view>

#include "Drivers/platform/ui/models/help_model.h"

namespace kv::dialogs {

inline constexpr std::string_view kHelpWindowName = "help";
inline constexpr std::string_view kDefaultHelpFileName = "helpfile.ini";

// The help file in use: the one the settings dialog names
// (Driver().HelpFilePath), else "helpfile.ini" beside the host program.
std::string HelpFilePath();

// The pop-up's content for a topic of `file`; false (and the message
// topic + " not found!") when the file has no such topic or cannot be read.
bool LoadHelp(const std::string &file, std::string_view topic, ui::HelpModel *model);

// Shows the pop-up beside `anchor`; false when the topic is missing or no
// window can appear.
bool ShowHelp(std::string_view topic, const ui::HelpAnchor &anchor);

}  // namespace kv::dialogs
