// A host written in C opens the settings dialog on a real X server, the
// user presses OK, and the record the dialog saved is the one the next
// start of the driver loads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/test_support.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string &program) {
  const char *path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// A child with its own environment, not waited for until asked.
class Child {
 public:
  Child(const std::vector<std::string> &argv, const std::vector<std::string> &env,
        const fs::path &out) {
    std::vector<char *> args, envp;
    for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    for (const auto &e : env) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      Wait();
    }
  }
  bool Started() const { return pid_ > 0; }
  int Wait() {
    int status = 0;
    if (pid_ <= 0) return -1;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

std::vector<std::string> Environment(const std::vector<std::string> &set,
                                     const std::vector<std::string> &drop) {
  std::vector<std::string> env;
  for (char **e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto &s : set) replaced |= s.substr(0, s.find('=')) == name;
    for (const auto &d : drop) replaced |= d == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

TEST(SettingsDialogOnX, CHostPressesOkAndTheSavedBlobLoadsAgain) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  // A profile that fits the defaults, so OK saves without asking.
  const fs::path profile = dir / "fits.icc";
  kvtest::WriteFile(profile,
                    "[Search Info]\r\nProfile_Catagory=CLR\r\nPRN_Catagory=VANTOR_TX\r\n"
                    "INK_Set=CMYK\r\nOutput_Catagory=NORMAL\r\n[PrintedSettings]\r\n"
                    "XResolution=600\r\nInkset=0\r\n");

  const std::string display = ":" + std::to_string(100 + ::getpid() % 800);
  Child xvfb({"Xvfb", display, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
             Environment({}, {}), dir / "xvfb.log");
  ASSERT_TRUE(xvfb.Started());
  const std::vector<std::string> gui = {"DISPLAY=" + display,
                                        "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                        "XDG_RUNTIME_DIR=" + (dir / "runtime").string()};
  const std::vector<std::string> drop = {"QT_QPA_PLATFORM", "KV_NO_WINDOWS", "WAYLAND_DISPLAY",
                                         "KV_DRIVER"};
  const fs::path blob = dir / "after-ok.bin";
  Child host({KV_C_HOST_PATH, KV_DRIVER_PATH, "open", profile.string(), blob.string()},
             Environment(gui, drop), dir / "host.log");
  ASSERT_TRUE(host.Started());

  // The user: wait for the window, give it the focus, press Enter (OK is
  // the dialog's default button).
  const fs::path out = dir / "xdotool.log";
  const std::string script =
      "w=$(timeout 60 xdotool search --sync --name 'Printer Settings' "
      "| head -n 1) && xdotool windowfocus --sync \"$w\" && sleep 0.5 && "
      "xdotool key Return";
  Child user({"sh", "-c", script}, Environment({"DISPLAY=" + display}, {}), out);
  EXPECT_EQ(user.Wait(), 0) << kvtest::ReadFile(out);
  const int rc = host.Wait();
  const std::string log = kvtest::ReadFile(dir / "host.log");
  ASSERT_EQ(rc, 0) << log;
  EXPECT_NE(log.find("Choose_Plugin_Data(1) = true"), std::string::npos) << log;

  const std::string saved = kvtest::ReadFile(blob);
  ASSERT_EQ(saved.size(), 2336u);
  EXPECT_EQ(saved.substr(122 + 1, static_cast<unsigned char>(saved[122])), profile.string());
  // A new start of the driver loads exactly what OK saved.
  const fs::path loaded = dir / "loaded.bin";
  kvtest::RunResult show = kvtest::RunProgram(
      {KV_C_HOST_PATH, KV_DRIVER_PATH, "show", loaded.string()}, dir / "config", dir.path());
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_EQ(kvtest::ReadFile(loaded), saved);
}

}  // namespace
