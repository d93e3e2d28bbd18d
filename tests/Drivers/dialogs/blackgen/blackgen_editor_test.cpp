/*
 * Drives the black generation editor without a window. The editor works directly on the caller's
 * settings, so each edit or preset shows in bg at once, while View gives the texts and the chosen
 * preset. Cancel undoes the edits and Accept leaves them in place.
 */
#include "Drivers/dialogs/blackgen/blackgen_editor.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

TEST(BlackGenEditor, EditsPresetsResetAcceptAndCancel) {
  TBlackGenSettings bg{0.1, 0.2, 0.9, 0.8, 900, 1};
  {
    BlackGenEditor editor(bg, IdentityBlackGenTables());
    ui::BlackGenView v = editor.View();
    EXPECT_EQ(v.title, "Black Generation Options");
    ASSERT_EQ(v.presets.size(), 6u);
    EXPECT_EQ(v.presets[0], "Current Settings");
    EXPECT_EQ(v.presets[1], "Standard Mode");
    EXPECT_EQ(v.maxInkText, "352.9");
    EXPECT_EQ(v.status, "Black Generation Module V1.0");

    // 100 percent is 255, so 352.9 gives 899.9, which rounds to 900. The displayed text thus
    // brings back the value it came from.
    editor.SetValue(ui::BlackGenValue::MaxInkPercent, 352.9);
    EXPECT_EQ(bg.MaxInk, 900);
    editor.SetValue(ui::BlackGenValue::MaxInkPercent, 400.0);
    EXPECT_EQ(bg.MaxInk, 1020);
    editor.ChoosePreset(1);  // Standard keeps MaxInk
    EXPECT_EQ(bg.X1, 0.4);
    EXPECT_EQ(bg.Y2, 1.0);
    EXPECT_EQ(bg.MaxInk, 1020);
    EXPECT_EQ(editor.View().preset, 1);
    editor.SetValue(ui::BlackGenValue::X2, 1.5);  // spin edits hold 0..1
    EXPECT_EQ(bg.X2, 1.0);
    EXPECT_EQ(editor.View().preset, -1);
    editor.ChoosePreset(0);  // the values it opened with, MaxInk kept
    EXPECT_EQ(bg.X1, 0.1);
    EXPECT_EQ(bg.MaxInk, 1020);
    editor.Hover(0, 255);
    EXPECT_EQ(editor.View().status, "Black Channel Value: 100.00%  Ink Value: 0.00%");
    editor.Hover(-1, -1);
    EXPECT_EQ(editor.View().status, "Black Generation Module V1.0");
    // Unlike preset 0, Reset brings back the opening MaxInk too.
    editor.Reset();
    EXPECT_EQ(bg.MaxInk, 900);
    editor.ChoosePreset(5);
    editor.Cancel();
    EXPECT_FALSE(editor.Accepted());
  }
  EXPECT_EQ(bg.X1, 0.1);  // Cancel put the opening values back
  EXPECT_EQ(bg.X2, 0.9);
  {
    // This second editor opens on the values that Cancel restored, so MaxInk is 900 again and
    // preset 5 must keep it.
    BlackGenEditor editor(bg, IdentityBlackGenTables());
    editor.ChoosePreset(5);  // Total BG
    editor.Accept();
    EXPECT_TRUE(editor.Accepted());
  }
  EXPECT_EQ(bg.X1, 0.0);
  EXPECT_EQ(bg.X2, 0.0);
  EXPECT_EQ(bg.MaxInk, 900);
}

}  // namespace
}  // namespace kv::dialogs
