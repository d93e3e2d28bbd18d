// The path editor's driver half: what OK stores, what it tells, and that
// nothing is stored before the user says Yes.
#include "Drivers/dialogs/paths/path_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Drivers/platform/paths/paths.h"
#include "Drivers/print_core/common/host_folder.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

namespace fs = std::filesystem;

// Gives each test its own host folder and settings store in a temporary directory, so that nothing
// outside is read or written as a setting.
class PathEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Joining an empty name adds the closing separator that the host folder is given with.
    SetHostFolder((host / "").string());
    fs::create_directories(host / "Profiles");
  }
  void TearDown() override { SetHostFolder(""); }
  // The order of these members matters: host and store are built from dir, and editor from store.
  // Destruction runs the other way, so dir goes last.
  kvtest::TempDir dir;
  fs::path host = dir / "host";
  platform::Store store{dir / "store"};
  kvtest::ScopedScriptedUi ui;
  PathEditor editor{store};
};

// Keeps a value that was never stored, "(none)", apart from one stored as empty. The tests for No
// and for failed folders each rely on one of the two.
std::string Stored(const platform::Store &store, const char *name) {
  return store.ReadString(platform::kKelvastorKey, name).value_or("(none)");
}

TEST_F(PathEditorTest, TenFieldsInThreeGroupsInValueOrder) {
  const auto fields = editor.Fields();
  ASSERT_EQ(fields.size(), 10u);
  EXPECT_EQ(fields[0].label, "Documents:");
  EXPECT_EQ(fields[0].group, "Work files");
  EXPECT_EQ(fields[3].label, "Profiles:");
  EXPECT_EQ(fields[3].group, "System Files");
  EXPECT_EQ(fields[9].label, "Spool Files:");
  EXPECT_EQ(fields[9].group, "Output");
  // Current and Defaults follow the same order.
  EXPECT_EQ(editor.Current()[3], (host / "Profiles/").string());
  // Nothing has been stored yet, so the current folder and the default are the same.
  EXPECT_EQ(editor.Defaults()[3], (host / "Profiles/").string());
}

TEST_F(PathEditorTest, YesStoresEveryFieldAbsoluteAndCreatesMissingLevels) {
  ui->answers = {Answer::Yes};
  std::vector<std::string> values = editor.Defaults();
  // Neither a nor b exists, so creating only the last level would fail.
  values[3] = (dir / "a" / "b").string();  // two levels below an existing folder
  values[5] = "Cache2";                    // relative: beside the host program
  editor.Accept(values);
  EXPECT_EQ(ui->questions, std::vector<std::string>{"Update System Paths?"});
  EXPECT_TRUE(editor.Stored());
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_EQ(Stored(store, "ProfileDir"), (dir / "a" / "b").string() + "/");
  EXPECT_EQ(Stored(store, "CacheDir"), (host / "Cache2/").string());
  EXPECT_TRUE(fs::is_directory(host / "Cache2"));
  // Reading back through ReadFolder shows that the stored form is one the rest of the driver can
  // use unchanged.
  EXPECT_EQ(platform::ReadFolder("CacheDir", store), (host / "Cache2/").string());
  EXPECT_TRUE(ui->messages.empty());
}

TEST_F(PathEditorTest, NoStoresNothing) {
  ui->answers = {Answer::No};
  std::vector<std::string> values = editor.Defaults();
  // A folder that does not exist yet, so its absence afterwards shows that No also prevents
  // creation, not just storing.
  values[3] = (dir / "elsewhere").string();
  editor.Accept(values);
  EXPECT_FALSE(editor.Stored());
  EXPECT_EQ(Stored(store, "ProfileDir"), "(none)");
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(PathEditorTest, FoldersThatCannotBeCreatedAreNamed) {
  ui->answers = {Answer::Yes};
  // A regular file in the middle of the path makes creation fail whatever rights the test runs
  // with, which a read-only folder would not do for root.
  kvtest::WriteFile(dir / "plain-file", "x");
  std::vector<std::string> values = editor.Defaults();
  values[1] = (dir / "plain-file" / "Images").string();
  values[8] = (dir / "plain-file" / "Cut").string();
  editor.Accept(values);
  // Both failures are gathered into one message, each on its own part that starts with a carriage
  // return, the field's label and the absolute path.
  ASSERT_EQ(ui->messages.size(), 1u);
  const std::string &m = ui->messages[0];
  EXPECT_NE(m.find("\rImages: " + (dir / "plain-file" / "Images/").string()), std::string::npos)
      << m;
  EXPECT_NE(m.find("\rCutfiles: " + (dir / "plain-file" / "Cut/").string()), std::string::npos)
      << m;
  EXPECT_EQ(m.find("Profiles:"), std::string::npos) << "only the failed folders are named";
  // Stored empty, so reads fall back to the default.
  EXPECT_EQ(Stored(store, "ImageDir"), "");
  EXPECT_EQ(platform::ReadFolder("ImageDir", store), platform::DefaultFolder("ImageDir"));
}

TEST_F(PathEditorTest, HeadlessEditingChangesNothing) {
  // No module is loaded in this test binary: the editor cannot appear.
  EXPECT_FALSE(EditSystemPaths(store));
  // Without a window the call returns before the question, so no answer needs to be queued.
  EXPECT_TRUE(ui->questions.empty());
}

}  // namespace
}  // namespace kv::dialogs
