// Without a display the clipboard is the process's own: a copy and a paste
// within one run meet, and nothing is there before the first copy.
#include "Drivers/print_core/common/ui_services.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessClipboard, HoldsWhatWasLastCopied) {
  kv::HeadlessUi ui;
  EXPECT_FALSE(ui.ClipboardText().has_value());
  EXPECT_FALSE(ui.GetClipboardImage().has_value());
  ui.SetClipboardText("RGB  : 1 , 2 , 3\r\n");
  ui.SetClipboardText("RGB  : 4 , 5 , 6\r\n");
  EXPECT_EQ(ui.ClipboardText(), "RGB  : 4 , 5 , 6\r\n");
  ui.SetClipboardImage({1, 1, {9, 8, 7}});
  auto image = ui.GetClipboardImage();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->rgb, (std::vector<std::uint8_t>{9, 8, 7}));
  EXPECT_EQ(ui.ClipboardText(), "RGB  : 4 , 5 , 6\r\n") << "text and picture are kept apart";
}

}  // namespace
