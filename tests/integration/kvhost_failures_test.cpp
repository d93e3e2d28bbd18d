// kvhost as a careless or hostile user runs it: outputs that cannot be
// written, jobs stopped by a signal or a full disk, planted links, strangers'
// files as profiles, concurrent setters, endless inputs. Whatever happens, no
// file is destroyed or left half-written, no failure exits 0, nothing hangs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/cups_capture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct HostRun {
  int exitCode = -1;  // -1: killed by a signal or by the time limit
  int signal = 0;
  std::string out, err;
};

struct RunOptions {
  std::vector<std::pair<std::string, std::string>> env;
  long long fileSizeLimit = -1;  // bytes a file may grow to (RLIMIT_FSIZE)
  int umask = 022;
  // Runs while the child does (it may signal it); the child's pid.
  std::function<void(pid_t)> during;
  std::chrono::seconds timeout{120};
  fs::path cwd;  // the working folder (default: the test's)
};

RunOptions FileSizeLimit(long long bytes) {
  RunOptions o;
  o.fileSizeLimit = bytes;
  return o;
}
RunOptions Umask(int mask) {
  RunOptions o;
  o.umask = mask;
  return o;
}
RunOptions TimeLimit(int seconds) {
  RunOptions o;
  o.timeout = std::chrono::seconds(seconds);
  return o;
}
RunOptions StoreIn(const fs::path &config) {
  RunOptions o;
  o.env = {{"XDG_CONFIG_HOME", config.string()}};
  return o;
}

// Everything a descriptor delivers until its end.
std::string Drain(int fd) {
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

HostRun Kvhost(const kvtest::TempDir &dir, const std::vector<std::string> &args,
               const RunOptions &o = {}) {
  // Pipes, not files: a file size limit on the child must not cut its words.
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    close(out[1]);
    close(err[1]);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    unsetenv("KV_DRIVER");
    for (const auto &[k, v] : o.env) setenv(k.c_str(), v.c_str(), 1);
    ::umask(static_cast<mode_t>(o.umask));
    if (!o.cwd.empty() && chdir(o.cwd.c_str()) != 0) _exit(125);
    if (o.fileSizeLimit >= 0) {
      // A full disk at a byte of our choosing: writes past it fail (EFBIG).
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(o.fileSizeLimit),
                         static_cast<rlim_t>(o.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> all = {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  HostRun r;
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return r;
  }
  std::string outText, errText;
  std::thread outReader([&] { outText = Drain(out[0]); });
  std::thread errReader([&] { errText = Drain(err[0]); });
  if (o.during) o.during(pid);
  const auto deadline = Clock::now() + o.timeout;
  int status = 0;
  bool timedOut = false;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  outReader.join();
  errReader.join();
  if (!timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (!timedOut && WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = outText;
  r.err = (timedOut ? "(timed out)\n" : "") + errText;
  return r;
}

// Waits until pred holds (polling), at most the given time.
bool WaitFor(const std::function<bool()> &pred, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pred();
}

// The temporary files a writer made beside a target.
std::vector<std::string> Temporaries(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".kvtmp.") != std::string::npos)
      names.push_back(e.path().filename().string());
  return names;
}

std::string Profile() {
  return (kvtest::SourceDir() / "samples/profiles/TX40_CMYK_Resin_Paper_600.icc").string();
}

// A small RGB picture of random pixels (binary PPM).
fs::path NoisyImage(const kvtest::TempDir &dir, int width, int height) {
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::mt19937 gen(7);
  for (int i = 0; i < width * height * 3; ++i) ppm.push_back(static_cast<char>(gen()));
  const fs::path p = dir / "noise.ppm";
  kvtest::WriteFile(p, ppm);
  return p;
}

std::vector<std::string> BlankJob(const fs::path &out) {
  return {"job", "--size", "600x200", "--passes", "2", "--out", out.string()};
}

// A failed job never removes what --out names: a device node or a FIFO in
// its place is written in place (and fails), and stays.
TEST(KvhostFailures, OutputThatIsNoFileIsNeverRemoved) {
  struct Case {
    const char *name;
    bool needsRoot;
    std::function<bool(const fs::path &)> make;
  };
  const Case cases[] = {
      {"device node that is always full", true,
       [](const fs::path &p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }},
      {"FIFO nobody reads", false, [](const fs::path &p) { return mkfifo(p.c_str(), 0644) == 0; }},
  };
  for (const Case &c : cases) {
    if (c.needsRoot && geteuid() != 0) continue;
    kvtest::TempDir dir;
    const fs::path target = dir / "out.prn";
    ASSERT_TRUE(c.make(target)) << c.name;
    const fs::file_type type = fs::symlink_status(target).type();
    for (const auto &args :
         {BlankJob(target), std::vector<std::string>{"print", NoisyImage(dir, 8, 4).string(),
                                                     "--out", target.string()}}) {
      const HostRun r = Kvhost(dir, args, TimeLimit(60));
      EXPECT_NE(r.exitCode, 0) << c.name << " " << args[0] << ": " << r.err;
      EXPECT_EQ(r.signal, 0) << c.name;
      EXPECT_EQ(fs::symlink_status(target).type(), type) << c.name << " " << args[0];
    }
    EXPECT_TRUE(Temporaries(dir.path()).empty()) << c.name;
  }
}

// The disk fills up in the very last bytes, the trailer: the job fails (it
// did not print) and the previous spool file is still there, whole.
TEST(KvhostFailures, AFullDiskAtTheTrailerFailsAndKeepsThePreviousFile) {
  kvtest::TempDir dir;
  const fs::path image = NoisyImage(dir, 16, 8);
  const fs::path target = dir / "job.prn";
  for (const auto &args : {BlankJob(target), std::vector<std::string>{"print", image.string(),
                                                                      "--out", target.string()}}) {
    const HostRun whole = Kvhost(dir, args);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const auto size = static_cast<long long>(fs::file_size(target));
    // The last bytes, and the middle of the rows.
    for (const long long limit : {size - 3, size / 2}) {
      kvtest::WriteFile(target, "the previous spool file");
      const HostRun r = Kvhost(dir, args, FileSizeLimit(limit));
      EXPECT_NE(r.exitCode, 0) << args[0] << " reported a job cut at " << limit << " as printed";
      EXPECT_NE(r.err.find("File too large"), std::string::npos)
          << args[0] << " " << limit << ": " << r.err;
      EXPECT_EQ(kvtest::ReadFile(target), "the previous spool file") << args[0] << " " << limit;
      EXPECT_TRUE(Temporaries(dir.path()).empty()) << args[0];
    }
  }
}

// In a shared sticky folder, a link another user planted under the output's
// name must not make the job overwrite what it points to.
TEST(KvhostFailures, APlantedLinkIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  kvtest::TempDir dir;
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path victim = dir / "victim";
  kvtest::WriteFile(victim, "precious");
  const fs::path link = shared / "job.prn";
  fs::create_symlink(victim, link);
  ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
  const HostRun r = Kvhost(dir, BlankJob(link));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("link"), std::string::npos) << r.err;
  EXPECT_EQ(kvtest::ReadFile(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(link));
}

// Ctrl-C, a kill or a closed terminal mid-job: the job stops with a reason,
// the previous file stays whole, no temporary file is left.
TEST(KvhostFailures, AStoppedJobLeavesThePreviousFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    kvtest::TempDir dir;
    const fs::path target = dir / "job.prn";
    kvtest::WriteFile(target, "the previous spool file");
    RunOptions o;
    o.during = [&](pid_t pid) {
      // Once the job writes its temporary file, it is under way.
      WaitFor([&] { return !Temporaries(dir.path()).empty(); }, std::chrono::seconds(60));
      kill(pid, sig);
    };
    const HostRun r =
        Kvhost(dir, {"job", "--size", "2000x20000", "--passes", "4", "--out", target.string()}, o);
    EXPECT_EQ(r.signal, 0) << strsignal(sig) << " killed kvhost instead of stopping the job";
    EXPECT_EQ(r.exitCode, 1) << strsignal(sig) << ": " << r.err;
    EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
    EXPECT_EQ(kvtest::ReadFile(target), "the previous spool file") << strsignal(sig);
    EXPECT_TRUE(Temporaries(dir.path()).empty()) << strsignal(sig);
  }
}

// The tools' own outputs (a picture, an exported blob) are never left half
// written under their names.
TEST(KvhostFailures, ToolOutputsAreWholeOrThePreviousOnes) {
  kvtest::TempDir dir;
  const fs::path prn = dir / "job.prn";
  ASSERT_EQ(Kvhost(dir, BlankJob(prn)).exitCode, 0);
  struct Case {
    const char *name;
    std::vector<std::string> args;
    fs::path target;
  };
  const Case cases[] = {
      {"explain --png",
       {"explain", prn.string(), "--png", (dir / "job.png").string()},
       dir / "job.png"},
      {"settings export", {"settings", "export", (dir / "blob.bin").string()}, dir / "blob.bin"},
  };
  const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  for (const Case &c : cases) {
    kvtest::WriteFile(c.target, "previous");
    fs::permissions(c.target, kept);
    // Room for the job file that exists, not for a new picture or blob.
    const HostRun r = Kvhost(dir, c.args, FileSizeLimit(200));
    EXPECT_NE(r.exitCode, 0) << c.name;
    EXPECT_EQ(kvtest::ReadFile(c.target), "previous") << c.name;
    EXPECT_TRUE(Temporaries(dir.path()).empty()) << c.name;
    const HostRun ok = Kvhost(dir, c.args);
    EXPECT_EQ(ok.exitCode, 0) << c.name << ": " << ok.err;
    EXPECT_NE(kvtest::ReadFile(c.target), "previous") << c.name;
    EXPECT_EQ(fs::status(c.target).permissions() & fs::perms::all, kept)
        << c.name << ": a replaced file keeps its owner's permissions";
  }
  // A new output file is the owner's alone.
  const fs::path fresh = dir / "fresh.prn";
  ASSERT_EQ(Kvhost(dir, BlankJob(fresh), Umask(0)).exitCode, 0);
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Setters of different fields, all at once: every one's field is kept.
TEST(KvhostFailures, ConcurrentSettersKeepEachOthersFields) {
  kvtest::TempDir dir;
  constexpr int kRounds = 6;
  constexpr int kSetters = 4;
  const char *fields[kSetters] = {"InkSet", "Passes", "NoiseLevel", "CutForce"};
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_EQ(Kvhost(dir, {"settings", "reset"}).exitCode, 0);
    std::vector<std::thread> setters;
    std::vector<int> codes(kSetters, -1);
    for (int s = 0; s < kSetters; ++s) {
      setters.emplace_back([&, s] {
        kvtest::TempDir own;  // each its own output files, one shared store
        const std::string value = std::to_string(s == 0 ? 1 : s == 1 ? 3 : 7 + round);
        codes[s] = Kvhost(own, {"settings", "set", std::string(fields[s]) + "=" + value},
                          StoreIn(dir / "config"))
                       .exitCode;
      });
    }
    for (auto &t : setters) t.join();
    for (int s = 0; s < kSetters; ++s) ASSERT_EQ(codes[s], 0) << fields[s];
    const std::string shown = Kvhost(dir, {"settings", "show"}).out;
    EXPECT_NE(shown.find("InkSet = 1\n"), std::string::npos) << "round " << round << "\n" << shown;
    EXPECT_NE(shown.find("Passes = 3\n"), std::string::npos) << "round " << round;
    EXPECT_NE(shown.find("NoiseLevel = " + std::to_string(7 + round) + "\n"), std::string::npos)
        << "round " << round;
    EXPECT_NE(shown.find("CutForce = " + std::to_string(7 + round) + "\n"), std::string::npos)
        << "round " << round;
  }
}

// A store folder made under umask 000 is still the owner's alone, and the
// temporary files of killed writers do not pile up.
TEST(KvhostFailures, StoreFolderIsPrivateAndLeftoversAreCleared) {
  kvtest::TempDir dir;
  const fs::path config = dir / "config";
  ASSERT_EQ(Kvhost(dir, {"settings", "set", "InkSet=1"}, Umask(0)).exitCode, 0);
  for (const fs::path &f : {config, config / "Kelvastor"})
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_all) << f;
  const fs::path store = config / "Kelvastor";
  // What killed writers leave: the current form (its process long gone) and
  // the older one.
  kvtest::WriteFile(store / ".store.reg.kvtmp.999999999.0badf00d", "half");
  kvtest::WriteFile(store / "store.reg.Ab12Cd", "half");
  ASSERT_EQ(Kvhost(dir, {"settings", "set", "InkSet=2"}).exitCode, 0);
  EXPECT_FALSE(fs::exists(store / ".store.reg.kvtmp.999999999.0badf00d"));
  EXPECT_FALSE(fs::exists(store / "store.reg.Ab12Cd"));
  EXPECT_TRUE(fs::exists(store / "store.reg"));
}

// Files that are not profiles, and profiles that cannot print, are refused
// with a reason instead of printing a blank job reported as printed.
TEST(KvhostFailures, NoProfileNoPrint) {
  kvtest::TempDir dir;
  const fs::path image = NoisyImage(dir, 8, 4);
  std::string random(4096, '\0');
  std::mt19937 gen(3);
  for (char &c : random) c = static_cast<char>(gen());
  kvtest::WriteFile(dir / "random.icc", random);
  kvtest::WriteFile(dir / "desktop.icc", "[Desktop Entry]\nName=Editor\nExec=editor\n");
  fs::create_directory(dir / "nolut");
  fs::copy_file(Profile(), dir / "nolut" / "p.icc");
  fs::create_directory(dir / "badlut");
  fs::copy_file(Profile(), dir / "badlut" / "p.icc");
  kvtest::WriteFile(dir / "badlut" / "p.LUT", std::string(104, '\0'));
  struct Case {
    const char *name;
    fs::path profile;
    const char *said;
  };
  const Case cases[] = {
      {"random bytes", dir / "random.icc", "not a profile"},
      {"another program's INI", dir / "desktop.icc", "not a profile"},
      {"no compiled table", dir / "nolut" / "p.icc", "CompileProfile"},
      {"an unusable compiled table", dir / "badlut" / "p.icc", "CompileProfile"},
  };
  for (const Case &c : cases) {
    const fs::path out = dir / "out.prn";
    const HostRun r = Kvhost(
        dir, {"print", image.string(), "--profile", c.profile.string(), "--out", out.string()});
    EXPECT_NE(r.exitCode, 0) << c.name << ": " << r.out;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.name;
  }
}

// A table named with a relative folder part is the profile's, wherever the
// job runs; the job prints the same from every working folder.
TEST(KvhostFailures, RelativeTableNamesFollowTheProfile) {
  kvtest::TempDir dir;
  const fs::path image = NoisyImage(dir, 8, 4);
  fs::create_directories(dir / "p" / "tables");
  std::string text = kvtest::ReadFile(Profile());
  const std::string key = "CIECAM97LUT=";
  const auto at = text.find(key);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, key + "tables/sample.LUT\r");
  kvtest::WriteFile(dir / "p" / "moved.icc", text);
  fs::copy_file(fs::path(Profile()).replace_extension(".LUT"), dir / "p" / "tables" / "sample.LUT");
  fs::create_directories(dir / "elsewhere" / "tables");  // an empty decoy
  std::string first;
  for (const fs::path &cwd : {dir / "p", dir / "elsewhere"}) {
    const fs::path out = dir / "out.prn";
    RunOptions o;
    o.cwd = cwd;
    const HostRun r = Kvhost(dir,
                             {"print", image.string(), "--profile",
                              (dir / "p" / "moved.icc").string(), "--out", out.string()},
                             o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (first.empty())
      first = kvtest::ReadFile(out);
    else
      EXPECT_EQ(kvtest::ReadFile(out), first);
  }
}

// A spot colour whose radius is 2^31 is the whole colour cube: the job ends
// in the time of any other.
TEST(KvhostFailures, AHugeSpotRadiusIsTheWholeCube) {
  kvtest::TempDir dir;
  const fs::path image = NoisyImage(dir, 8, 4);
  const auto t0 = Clock::now();
  const HostRun r = Kvhost(dir,
                           {"print", image.string(), "--spot", "10,20,30,2147483647,50,0,0",
                            "--out", (dir / "out.prn").string()},
                           TimeLimit(100));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 90.0);
}

// An endless input is read a piece at a time and given up on, not loaded.
TEST(KvhostFailures, ExplainStreamsItsInput) {
  kvtest::TempDir dir;
  const HostRun r = Kvhost(dir, {"explain", "/dev/zero"}, TimeLimit(60));
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.signal, 0);
  EXPECT_NE(r.out.find("not a device stream"), std::string::npos) << r.out;
}

// A job stopped while it prints to a queue is cancelled on the server, never
// finished as a document: nothing of it prints, now or when a stopped
// server resumes; a silent server is given up with a message naming it.
class KvhostQueueFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "starting a cupsd needs root";
    folder_ = "/tmp/kv-stop-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    server_ = std::make_unique<kvtest::PrivateCupsServer>(folder_, "stopq");
    if (!server_->Running()) GTEST_SKIP() << "no cupsd to start";
  }
  void TearDown() override {
    if (!server_) return;
    // A server this test stopped must not outlive it, stopped or not.
    const int pid = server_->Pid();
    if (pid > 0) kill(pid, SIGCONT);
    server_->Stop();
    if (pid > 0 && kill(pid, 0) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, WNOHANG);
    }
    server_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  RunOptions OnServer() const {
    RunOptions o;
    o.env = {{"CUPS_SERVER", server_->Server()}, {"CUPS_SERVERROOT", server_->ServerRoot()}};
    return o;
  }
  // True once the server holds a job of ours, finished or not.
  bool JobCreated() const {
    const std::string cmd = "CUPS_SERVER='" + server_->Server() + "' CUPS_SERVERROOT='" +
                            server_->ServerRoot() + "' lpstat -W all -o stopq 2>/dev/null";
    std::FILE *p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[256];
    bool any = false;
    while (std::fgets(buf, sizeof buf, p)) any = true;
    pclose(p);
    return any;
  }
  bool AnythingPrinted() const {
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(server_->CaptureFolder(), ec))
      if (e.path().extension() == ".bin") return true;
    return false;
  }
  std::vector<std::string> BigJob() const {
    return {"job", "--size", "6000x30000", "--passes", "4", "--queue", "stopq"};
  }

  kvtest::TempDir dir_;
  std::string folder_;
  std::unique_ptr<kvtest::PrivateCupsServer> server_;
};

TEST_F(KvhostQueueFailures, AnInterruptedJobIsCancelledNotPrinted) {
  RunOptions o = OnServer();
  o.during = [&](pid_t pid) {
    ASSERT_TRUE(WaitFor([&] { return JobCreated(); }, std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGINT);
  };
  const HostRun r = Kvhost(dir_, BigJob(), o);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_FALSE(AnythingPrinted()) << "the truncated job printed";
}

TEST_F(KvhostQueueFailures, CtrlCEndsTheWaitForAStoppedServer) {
  RunOptions o = OnServer();
  double secondsAfterSignal = -1;
  Clock::time_point signalled;
  o.during = [&](pid_t pid) {
    ASSERT_TRUE(WaitFor([&] { return JobCreated(); }, std::chrono::seconds(60)));
    ASSERT_EQ(kill(server_->Pid(), SIGSTOP), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    signalled = Clock::now();
    kill(pid, SIGINT);
  };
  const HostRun r = Kvhost(dir_, BigJob(), o);
  secondsAfterSignal = std::chrono::duration<double>(Clock::now() - signalled).count();
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_LT(secondsAfterSignal, 15.0) << "Ctrl-C was swallowed by the wait";
  EXPECT_NE(r.err.find(server_->Server()), std::string::npos) << r.err;
  kill(server_->Pid(), SIGCONT);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_FALSE(AnythingPrinted()) << "the truncated job printed when the server resumed";
}

TEST_F(KvhostQueueFailures, AStoppedServerIsGivenUpNamingIt) {
  RunOptions o = OnServer();
  o.during = [&](pid_t) {
    ASSERT_TRUE(WaitFor([&] { return JobCreated(); }, std::chrono::seconds(60)));
    ASSERT_EQ(kill(server_->Pid(), SIGSTOP), 0);
  };
  const auto t0 = Clock::now();
  const HostRun r = Kvhost(dir_, BigJob(), o);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 90.0);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("did not answer"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(server_->Server()), std::string::npos) << r.err;
  kill(server_->Pid(), SIGCONT);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_FALSE(AnythingPrinted());
}

}  // namespace
