/*
 * Tests how text typed for a folder becomes the absolute form that is stored, with the host folder
 * as base for relative names.
 */
#include "Drivers/dialogs/paths/folder_text.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

// Blank input stays empty and does not turn into the host folder. Dot segments are resolved as
// text, so none of these folders has to exist.
TEST(FolderText, TypedFoldersBecomeAbsoluteWithASeparator) {
  struct Case {
    const char *typed, *stored;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"/srv/rip", "/srv/rip/"},
      {"/srv/rip/", "/srv/rip/"},
      {"  /srv/rip  ", "/srv/rip/"},
      {"Profiles2", "/opt/host/Profiles2/"},
      {"./Cache/../Data", "/opt/host/Data/"},
      {"../shared", "/opt/shared/"},
      {"~", "/home/ann/"},
      {"~/Cut files", "/home/ann/Cut files/"},
      {"~ann", "/opt/host/~ann/"},  // another user's home is not looked up
      {"/a//b/./c/", "/a/b/c/"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AbsoluteFolderText(c.typed, "/opt/host/", "/home/ann"), c.stored) << c.typed;
}

}  // namespace
}  // namespace kv::dialogs
