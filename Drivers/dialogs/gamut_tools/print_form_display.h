#pragma once
// A picture in the L*a*b* print form shown as people see it: what the gamut
// tools put on the clipboard, so that a pasted sheet looks like the sheet
// and not like its encoding.
#include <cstdint>
#include <vector>

#include "vantor_tx40.h"

namespace kv::dialogs::gamut_tools {

// Display RGB, rows top down, 3 bytes a pixel, no padding; empty for a
// bitmap that is no three-byte picture.
std::vector<std::uint8_t> PrintFormToDisplayRgb(const KvBitmap &printForm);

}  // namespace kv::dialogs::gamut_tools
