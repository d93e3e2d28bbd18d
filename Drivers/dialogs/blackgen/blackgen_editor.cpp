/*
 * Edits the caller's black generation record directly and builds each view from its present
 * values, so a change shows in the next View. The copy made at construction serves preset 0, Reset
 * and Cancel. A preset index of -1 means that no list entry describes the record, and a hover
 * position of -1 means that the mouse is off the graph.
 */
#include "Drivers/dialogs/blackgen/blackgen_editor.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"
#include "Drivers/dialogs/blackgen/blackgen_texts.h"

namespace kv::dialogs {

// The record is held by reference and must outlive the editor.
BlackGenEditor::BlackGenEditor(TBlackGenSettings &edited, BlackGenTables tables)
    : edited_(edited), original_(edited), tables_(tables) {}

ui::BlackGenView BlackGenEditor::View() {
  ui::BlackGenView v;
  v.title = "Black Generation Options";
  v.graph = BlackGenGraph(edited_, tables_);
  v.presets.emplace_back("Current Settings");
  for (const auto &p : gamut::kBlackGenPresets) v.presets.emplace_back(p.name);
  v.preset = preset_;
  v.x1 = edited_.X1;
  v.y1 = edited_.Y1;
  v.x2 = edited_.X2;
  v.y2 = edited_.Y2;
  // Rounds to one decimal: 900 gives 3529.4, then 3529, then 352.9.
  v.maxInkPercent = std::round(edited_.MaxInk * 1000.0 / 255.0) / 10.0;
  v.maxInkText = MaxInkPercentText(edited_.MaxInk);
  v.status = hoverX_ >= 0 ? GraphStatusText(hoverX_, hoverY_) : std::string(kGraphIdleStatus);
  return v;
}

void BlackGenEditor::SetValue(ui::BlackGenValue which, double value) {
  // A NaN would pass through the clamps and make the integer conversion below undefined.
  if (!std::isfinite(value)) return;
  const double unit = std::clamp(value, 0.0, 1.0);
  switch (which) {
    case ui::BlackGenValue::X1:
      edited_.X1 = unit;
      break;
    case ui::BlackGenValue::Y1:
      edited_.Y1 = unit;
      break;
    case ui::BlackGenValue::X2:
      edited_.X2 = unit;
      break;
    case ui::BlackGenValue::Y2:
      edited_.Y2 = unit;
      break;
    case ui::BlackGenValue::MaxInkPercent: {
      const double pct = std::clamp(value, kMaxInkPercentMin, kMaxInkPercentMax);
      // Rounding is needed to get back the value shown: 352.9 x 2.55 is 899.895, which becomes
      // 900.
      edited_.MaxInk = static_cast<std::int32_t>(std::nearbyint(pct * 2.55));
      break;
    }
  }
  preset_ = -1;
}

void BlackGenEditor::ChoosePreset(int index) {
  // Entry 0 is "Current Settings": it restores the opening values but keeps the ink limit edited
  // since. Later entries are shifted by one, so index 1 is the first built-in preset.
  if (index == 0) {
    const std::int32_t maxInk = edited_.MaxInk;
    edited_ = original_;
    edited_.MaxInk = maxInk;
  } else if (index >= 1 && index <= static_cast<int>(gamut::kBlackGenPresets.size())) {
    gamut::ApplyBlackGenPreset(edited_,
                               gamut::kBlackGenPresets[static_cast<std::size_t>(index - 1)]);
  } else {
    return;
  }
  preset_ = index;
}

// Unlike preset 0, this restores MaxInk as well.
void BlackGenEditor::Reset() {
  edited_ = original_;
  preset_ = -1;
}

void BlackGenEditor::Hover(int x, int y) {
  if (x < 0 || y < 0 || x >= kGraphWidth || y >= kGraphHeight) {
    hoverX_ = hoverY_ = -1;
    return;
  }
  hoverX_ = x;
  hoverY_ = y;
}

void BlackGenEditor::Accept() {
  // Nothing needs copying, since the edits are already in the caller's record.
  accepted_ = true;
}

void BlackGenEditor::Cancel() {
  accepted_ = false;
  edited_ = original_;
}

}  // namespace kv::dialogs
