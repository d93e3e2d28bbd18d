#pragma once
// The page-size page's list of standard sizes and what choosing one does.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs {

struct StandardSize {
  std::string_view name;
  double width;
  double height;
  char unit;  // 'i' inches, 'm' millimetres, 0 for "Custom"
};

// In list order; the last entry is "Custom".
std::span<const StandardSize> StandardSizes();

// A list entry as the list stores it: name, tab, width, tab, height, tab,
// unit letter; "Custom" is the name alone.
std::string StandardSizeEntry(const StandardSize &size);

struct PageSizeMm {
  float width;
  float height;
};

// The size an entry stands for in millimetres (the text after the first tab,
// split at commas and white space; inches when the third field is "i"),
// exchanged for landscape. nullopt for "Custom" or an entry without three
// fields.
std::optional<PageSizeMm> StandardSizeMillimetres(std::string_view entry, bool landscape);

// The paper picture of a list cell: a sheet of the size's shape, white with
// a dark edge and a folded corner, on the list's background.
ui::Picture PaperPicture(const StandardSize &size, int side);

}  // namespace kv::dialogs
