#pragma once
// What the user typed into a folder field, made into the absolute folder
// that is stored: folder values are read by other processes later, whose
// current folder is anything.
#include <string>
#include <string_view>

namespace kv::dialogs {

// "" stays "" (the value is cleared). Leading and trailing blanks go; "~" and
// "~/..." start at `home`; any other relative text is taken from `base` (the
// host program's folder, where the defaults are). "." and ".." parts are
// resolved by name and the result ends in "/".
std::string AbsoluteFolderText(std::string_view text, std::string_view base, std::string_view home);

}  // namespace kv::dialogs
