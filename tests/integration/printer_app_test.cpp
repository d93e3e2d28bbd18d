// The printer application end to end: a tx40-app server on a loopback port
// with its own state, spool, store and socket folders, no mDNS and no TLS,
// a printer on a file: device, jobs sent with ipptool and with the
// application's own submit, and the device bytes compared with what
// kvhost print writes for the same picture and options. Then the printer is
// added to a private cupsd as a driverless queue and printed to with lp.
#include <arpa/inet.h>
#include <cups/raster.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/cups_capture.h"
#include "support/test_support.h"
#include "tools/kvhost/jpeg_headers.h"

// POSIX leaves it to the program to declare environ. Environment() reads it as the base of each
// child's environment.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Env = std::map<std::string, std::string>;

// A default Result already reads as a failure, so RunChild() can hand it back when the spawn fails
// and a check for exit code 0 does not pass on a program that never ran.
struct Result {
  int exitCode = -1;  // -1: did not start, killed, or timed out
  std::string out, err;
};

// Copies the test's own environment without the overridden names, then appends the overrides, so
// an overridden name does not appear twice. With HOME=/root and TMPDIR=/var/tmp inherited and an
// override of TMPDIR=/x, the child sees HOME=/root and TMPDIR=/x.
std::vector<std::string> Environment(const Env &overrides) {
  std::vector<std::string> env;
  for (char **e = environ; *e; ++e) {
    const std::string kv = *e;
    const std::string name = kv.substr(0, kv.find('='));
    // KV_DRIVER is left out even when nobody overrides it, so a value set in the shell that runs
    // the tests cannot reach the child. An override of that name would still be added by the loop
    // below.
    if (!overrides.count(name) && name != "KV_DRIVER") env.push_back(kv);
  }
  for (const auto &[k, v] : overrides) env.push_back(k + "=" + v);
  return env;
}

// Starts the program and returns at once with its pid, or -1 when it could not be started. The
// caller has to reap the child, which WaitBounded() does. posix_spawnp() searches PATH, so bare
// names such as "ipptool" and "lp" work as args[0].
pid_t Spawn(const std::vector<std::string> &args, const Env &env, const fs::path &out,
            const fs::path &err) {
  // The exec arrays want mutable char pointers, so the strings are copied here. Both vectors are
  // complete before a pointer into them is taken, and they must stay unchanged until
  // posix_spawnp() returns, or the pointers would dangle.
  std::vector<std::string> envs = Environment(env), all = args;
  std::vector<char *> envp, argv;
  for (auto &e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (auto &a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its standard input gets end of file instead of hanging. Output goes to
  // files and not to pipes, so a talkative child cannot block on a full pipe while the test is
  // only waiting for it.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so a test's end takes every child with it.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's own pid. That is what lets other code here
  // signal the child and its descendants with kill(-pid, ...).
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  // posix_spawnp() returns the error number itself, so the test is for 0 and not for a negative
  // value.
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

// Waits at most `timeout` for the child; kills it when it does not end.
int WaitBounded(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  for (;;) {
    // With WNOHANG the call returns 0 while the child runs, the pid once it has ended and been
    // reaped, and a negative value when there is no such child to wait for.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // Death by a signal gives -1, the same as a timeout, so callers can tell neither from the
    // other but do tell both from an exit code, which is 0 to 255.
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (Clock::now() >= deadline) {
      // The negative pid kills the whole process group. The blocking waitpid() after it then
      // collects the child, so no zombie is left behind.
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Runs a program to its end and returns its exit code with what it wrote. The two output files
// have fixed names in `scratch` and are truncated by the next run there, so runs that share a
// folder must follow one another. The texts are read only after the child has ended or been
// killed.
Result RunChild(const std::vector<std::string> &args, const Env &env, const fs::path &scratch,
                std::chrono::seconds timeout = std::chrono::seconds(120)) {
  Result r;
  const fs::path out = scratch / "run.out", err = scratch / "run.err";
  const pid_t pid = Spawn(args, env, out, err);
  if (pid < 0) return r;
  r.exitCode = WaitBounded(pid, timeout);
  r.out = kvtest::ReadFile(out);
  r.err = kvtest::ReadFile(err);
  return r;
}

// Binds to port 0, which makes the kernel choose an unused port, and reads the choice back with
// getsockname(). The socket is closed before returning because the server has to bind that port
// itself. Returns -1 when either call fails.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = -1;
  if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

// Probes for a listener by connecting and hanging up at once. It sends nothing, so success says
// that something listens on the port and not that it answers requests.
bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// One HTTP/1.0 GET on the loopback port, every wait bounded by a receive
// timeout; the whole response, or what came before the timeout.
std::string HttpGet(int port, const std::string &path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The ten seconds apply to each blocking send or receive, not to the whole exchange, so a server
  // that keeps sending small pieces can take longer in total.
  timeval tv{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string response;
  if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
    const std::string req = "GET " + path + " HTTP/1.0\r\nHost: localhost\r\n\r\n";
    if (send(fd, req.data(), req.size(), 0) == static_cast<ssize_t>(req.size())) {
      char buf[4096];
      ssize_t n;
      // The request is HTTP/1.0 without keep-alive, so the server marks the end of the response by
      // closing the connection and recv() returns 0. A timeout or an error returns -1 and ends the
      // loop too, keeping what has arrived. A failed connect gives an empty string.
      while ((n = recv(fd, buf, sizeof buf, 0)) > 0)
        response.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return response;
}

// Polls `done` about every 50 ms. The limit is checked between calls, so a slow `done` can carry
// the wait past it.
bool WaitFor(const std::function<bool()> &done, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last look after the deadline, for a condition that became true during the final sleep. It
  // also means that `done` runs at least once, even with a timeout of zero.
  return done();
}

bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

// A tx40-app server of the test's own. Stopped (SIGTERM, then SIGKILL after
// a bounded wait) when the object goes.
class AppServer {
 public:
  // Makes the folders, starts the server and blocks for up to 30 seconds until it can be used. A
  // server that does not come up is not an exception: Ready() is then false and Why() gives its
  // error output and log.
  explicit AppServer(const fs::path &root) : root_(root) {
    for (const char *d : {"run", "spool", "out", "config", "tmp"}) fs::create_directories(root / d);
    port_ = FreePort();
    // App() passes this same map to the application's client commands, so they share the server's
    // SNAP_COMMON folder, where the socket appears. The bus address names a path that does not
    // exist, which keeps the server off the system bus.
    env_ = {{"SNAP_COMMON", (root / "run").string()},
            {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent"},
            {"TX40_APP_NO_AUTOSTART", "1"},
            {"XDG_CONFIG_HOME", (root / "config").string()},
            {"TMPDIR", (root / "tmp").string()}};
    pid_ =
        Spawn({KV_TX40_APP_PATH, "server", "-o", "log-file=" + Log().string(), "-o",
               "log-level=info", "-o", "server-port=" + std::to_string(port_), "-o",
               "listen-hostname=localhost", "-o", "spool-directory=" + (root / "spool").string(),
               "-o", "state-file=" + (root / "app.state").string(), "-o", "server-options=no-tls",
               "-o", "profiles=" + (kvtest::SourceDir() / "samples/profiles").string()},
              env_, root / "server.out", root / "server.err");
    // Both ways in must be open, since App() commands use the domain socket and ipptool uses the
    // TCP port. Testing pid_ first avoids a pointless 30 second wait when the spawn has failed.
    ready_ = pid_ > 0 &&
             WaitFor([&] { return fs::exists(root / "run/tx40-app.sock") && Accepts(port_); },
                     std::chrono::seconds(30));
  }
  ~AppServer() {
    // This check matters beyond saving work: pid_ is -1 after a failed spawn, and kill(-1, ...)
    // would signal every process the user is allowed to signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // WaitBounded() returns a negative value after its own timeout and also when the server died
    // of a signal. In the second case nobody has signalled the group yet, so this reaches children
    // that outlived the server.
    if (WaitBounded(pid_, std::chrono::seconds(20)) < 0) kill(-pid_, SIGKILL);
  }
  // The object owns the process. A copy's destructor would stop the server while the first object
  // was still using it.
  AppServer(const AppServer &) = delete;
  AppServer &operator=(const AppServer &) = delete;

  bool Ready() const { return ready_; }
  std::string Why() const {
    return "server did not come up: " + kvtest::ReadFile(root_ / "server.err") +
           (fs::exists(Log()) ? kvtest::ReadFile(Log()) : "");
  }
  int Port() const { return port_; }
  const Env &Environ() const { return env_; }
  fs::path Log() const { return root_ / "app.log"; }
  fs::path Out() const { return root_ / "out"; }
  std::string PrinterUri(const std::string &name) const {
    return "ipp://localhost:" + std::to_string(port_) + "/ipp/print/" + name;
  }
  // Runs one of the application's own commands against this server, for example {"cancel", "-d",
  // "tx", "-j", "7"}. Its output files, run.out and run.err, lie next to the server's server.out
  // and server.err without touching them.
  Result App(std::vector<std::string> args) const {
    args.insert(args.begin(), KV_TX40_APP_PATH);
    return RunChild(args, env_, root_, std::chrono::seconds(60));
  }

 private:
  fs::path root_;
  Env env_;
  int port_ = -1;
  pid_t pid_ = -1;
  bool ready_ = false;
};

// An ipptool script: Print-Job with the given job attributes, then a
// bounded wait until the job has ended, then its final state.
std::string PrintJobTest(const std::string &format, const std::vector<std::string> &attrs) {
  // The names with a dollar sign are filled in by ipptool: $uri, $user and $filename from its
  // command line and surroundings, $jobname and $state from the -d options that IppPrint() passes,
  // and $job-id from the reply to Print-Job.
  std::string t =
      "{\n NAME \"Print-Job\"\n OPERATION Print-Job\n GROUP operation-attributes-tag\n"
      " ATTR charset attributes-charset utf-8\n ATTR language attributes-natural-language en\n"
      " ATTR uri printer-uri $uri\n ATTR name requesting-user-name $user\n"
      " ATTR name job-name $jobname\n ATTR mimeMediaType document-format " +
      format + "\n GROUP job-attributes-tag\n";
  // An entry holds the tag, the name and the value in ipptool's own syntax, so "integer copies 2"
  // becomes the line "ATTR integer copies 2" in the job attributes group.
  for (const auto &a : attrs) t += " ATTR " + a + "\n";
  // IPP job states above 6 are the final ones: 7 canceled, 8 aborted, 9 completed. The wait
  // accepts whichever comes and polls every 0.2 seconds up to 400 times, about 80 seconds. Asking
  // for $state in a separate step lets a job that ends the wrong way fail at once instead of being
  // polled to the limit.
  t += " FILE $filename\n STATUS successful-ok\n EXPECT job-id\n}\n"
       "{\n NAME \"Wait\"\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
       " ATTR charset attributes-charset utf-8\n ATTR language attributes-natural-language en\n"
       " ATTR uri printer-uri $uri\n ATTR integer job-id $job-id\n"
       " ATTR name requesting-user-name $user\n STATUS successful-ok\n DELAY 0.2\n"
       " EXPECT job-state WITH-VALUE >6 REPEAT-NO-MATCH REPEAT-LIMIT 400\n}\n"
       "{\n NAME \"Final state\"\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
       " ATTR charset attributes-charset utf-8\n ATTR language attributes-natural-language en\n"
       " ATTR uri printer-uri $uri\n ATTR integer job-id $job-id\n"
       " ATTR name requesting-user-name $user\n STATUS successful-ok\n"
       " EXPECT job-state WITH-VALUE $state\n}\n";
  return t;
}

// kvhost print of the same picture with its own fresh store: the settings
// edits first (as `kvhost settings set`), then the print.
Result KvhostPrint(const fs::path &dir, const std::vector<std::string> &settings,
                   std::vector<std::string> printArgs) {
  fs::create_directories(dir / "config");
  // The store lies under `dir`, so a second call with the same folder would start from the
  // settings of the first. The tests give each call a folder of its own.
  const Env env{{"XDG_CONFIG_HOME", (dir / "config").string()}};
  if (!settings.empty()) {
    std::vector<std::string> set{KV_KVHOST_PATH, "settings", "set"};
    set.insert(set.end(), settings.begin(), settings.end());
    const Result r = RunChild(set, env, dir);
    // The failed settings run is returned in place of a print, so the caller's check of the exit
    // code fails and shows the error text of the step that went wrong.
    if (r.exitCode != 0) return r;
  }
  printArgs.insert(printArgs.begin(), {KV_KVHOST_PATH, "print"});
  return RunChild(printArgs, env, dir);
}

// A picture with edges, ramps and flat areas in every channel.
std::uint8_t Pixel(int x, int y, int c) {
  // The three file writers share this function, which is what makes a PPM and a PWG raster of the
  // same size hold identical pixels.
  switch (c) {
    case 0:
      // Red climbs by 7 a column and by 1 a row and wraps at 256: at x=36, y=3 it is 255, and one
      // row further down it is 0, a hard edge.
      return static_cast<std::uint8_t>((x * 7 + y) & 255);
    case 1:
      // Green is a checkerboard of 16 pixel squares: (16, 0) gives 1 + 0, odd, so 230, and (16,
      // 16) gives 1 + 1, even, so 20.
      return static_cast<std::uint8_t>(((x / 16 + y / 16) & 1) ? 230 : 20);
    default:
      // Blue falls by 5 a row, from 255 at y=0 to 0 at y=51, then jumps to 251 at y=52, where 260
      // wraps to 4.
      return static_cast<std::uint8_t>(255 - ((y * 5) & 255));
  }
}

void WritePpm(const fs::path &path, int w, int h) {
  std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) s.push_back(static_cast<char>(Pixel(x, y, c)));
  kvtest::WriteFile(path, s);
}

// The same picture as one page of PWG raster, sRGB 8-bit at 600 dpi.
bool WritePwg(const fs::path &path, int w, int h) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  cups_raster_t *ras = cupsRasterOpen(fd, CUPS_RASTER_WRITE_PWG);
  cups_page_header2_t header;
  // pwgMediaForSize() takes hundredths of a millimetre. For 300 x 140 pixels at 600 dpi the
  // integer division gives 1270 x 592, that is 12.70 x 5.92 mm.
  pwg_media_t *media = pwgMediaForSize(w * 2540 / 600, h * 2540 / 600);
  bool ok = ras && media &&
            cupsRasterInitPWGHeader(&header, media, "srgb_8", 600, 600, "one-sided", nullptr);
  if (ok) {
    // The height was rounded down to a media size, and 5.92 mm converts back to a little under 140
    // rows. The exact pixel counts are therefore written over whatever the initialiser worked out,
    // or the header might not match the rows that follow.
    header.cupsWidth = static_cast<unsigned>(w);
    header.cupsHeight = static_cast<unsigned>(h);
    header.cupsBytesPerLine = static_cast<unsigned>(3 * w);
    ok = cupsRasterWriteHeader2(ras, &header) != 0;
  }
  std::vector<unsigned char> row(static_cast<std::size_t>(3 * w));
  for (int y = 0; ok && y < h; ++y) {
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) row[static_cast<std::size_t>(3 * x + c)] = Pixel(x, y, c);
    // The call returns the number of bytes it took, so a short write counts as a failure and ends
    // the outer loop.
    ok = cupsRasterWritePixels(ras, row.data(), static_cast<unsigned>(row.size())) == row.size();
  }
  // cupsRasterClose() frees the stream but leaves the descriptor open, so the two are closed
  // separately, the stream first.
  if (ras) cupsRasterClose(ras);
  close(fd);
  return ok;
}

// The same picture as a baseline RGB JPEG.
void WriteJpeg(const fs::path &path, int w, int h) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error handler has to be in place before jpeg_create_compress(), which already reports
  // problems through it. The standard handler ends the whole process on a fatal error, so no
  // return codes are checked below.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char *mem = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as needed.
  // `mem` and `size` are final only after jpeg_finish_compress().
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults are derived from in_color_space, so the input format must be set before this
  // call.
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(3 * w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(3 * x + k)] = Pixel(x, y, k);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  kvtest::WriteFile(path, std::string(reinterpret_cast<const char *>(mem), size));
  jpeg_destroy_compress(&c);
  // jpeg_destroy_compress() does not release the output buffer. It came from malloc() and belongs
  // to the caller.
  std::free(mem);
}

// One server and one printer named "tx" serve the whole suite, so what a test prints stays visible
// to the later ones. JobReport() and DeviceFile() find a job by its name alone, so each job name
// must be used once in the suite.
class PrinterApp : public ::testing::Test {
 protected:
  // Whatever goes wrong here is only recorded, in a null server_, a server that is not ready or
  // the exit code in added_. SetUp() turns that into a skip or a failure for each test.
  static void SetUpTestSuite() {
    if (std::string(KV_TX40_APP_PATH).empty()) return;
    root_ = std::make_unique<kvtest::TempDir>();
    server_ = std::make_unique<AppServer>(root_->path() / "app");
    if (!server_->Ready()) return;
    // The device is a folder, not a single file. Each job shows up in it as a file of its own,
    // named after the job, which DeviceFile() reads back.
    added_ = server_->App(
        {"add", "-d", "tx", "-m", "vantor_tx40", "-v", "file://" + server_->Out().string()});
  }
  static void TearDownTestSuite() {
    // The server must be stopped before its folder is removed, as it writes its log, spool and
    // state there while it runs.
    server_.reset();
    root_.reset();
  }
  void SetUp() override {
    // This comes first because server_ is null when the application was not built, and the checks
    // below dereference it.
    if (std::string(KV_TX40_APP_PATH).empty())
      GTEST_SKIP() << "tx40-app is not built (no libpappl-dev)";
    if (!fs::exists("/usr/bin/ipptool")) GTEST_SKIP() << "no ipptool (cups-ipp-utils)";
    ASSERT_TRUE(server_->Ready()) << server_->Why();
    ASSERT_EQ(added_.exitCode, 0) << added_.err;
  }

  static fs::path Dir(const std::string &name) {
    const fs::path d = root_->path() / name;
    fs::create_directories(d);
    return d;
  }
  // Sends `file` with ipptool; true when the job ended in `state`.
  static Result IppPrint(const fs::path &dir, const fs::path &file, const std::string &format,
                         const std::string &jobName, const std::vector<std::string> &attrs,
                         int state = 9) {
    // ipptool exits with 0 when every step of the script passed, so the exit code of the returned
    // Result is the verdict. The default state 9 means completed. The call returns after the job
    // has ended, so the device file can be read straight away.
    const fs::path test = dir / ("print-" + jobName + ".test");
    kvtest::WriteFile(test, PrintJobTest(format, attrs));
    return RunChild({"ipptool", "-t", "-f", file.string(), "-d", "jobname=" + jobName, "-d",
                     "state=" + std::to_string(state), server_->PrinterUri("tx"), test.string()},
                    {}, dir);
  }
  // What the server logged of a job's worker, from its first line on.
  static std::string JobReport(const std::string &jobName) {
    const std::string log = kvtest::ReadFile(server_->Log());
    // The log writes the quotes around a job name with a backslash before them, so the text
    // searched for is job \"name\": with the backslashes in it. The closing quote keeps "pdf" from
    // matching "pdf-cut".
    const std::size_t at = log.find("job \\\"" + jobName + "\\\": ");
    // The first match counts. The 1200 characters must reach the figures the tests look for, such
    // as the byte count and the peak memory, and may run on into the lines of a later job. Empty
    // means nothing has been logged for that name.
    return at == std::string::npos ? std::string() : log.substr(at, 1200);
  }
  // A job sent through CUPS has no job id of ours: it has ended when the
  // server has logged what its worker sent to the device.
  static bool WaitForJobEnd(const std::string &jobName, std::chrono::seconds timeout) {
    return WaitFor([&] { return Contains(JobReport(jobName), "bytes to the device"); }, timeout);
  }
  static std::string DeviceFile(const std::string &jobName) {
    // A missing file and an empty one both give an empty string. The test of refused jobs relies
    // on that, and the comparing tests therefore need an expected text that is not empty.
    const fs::path p = server_->Out() / (jobName + ".prn");
    return fs::exists(p) ? kvtest::ReadFile(p) : std::string();
  }

  // These are static because googletest builds a new fixture object for each test, while the
  // server has to live from the first test to the last.
  static std::unique_ptr<kvtest::TempDir> root_;
  static std::unique_ptr<AppServer> server_;
  static Result added_;
};
std::unique_ptr<kvtest::TempDir> PrinterApp::root_;
std::unique_ptr<AppServer> PrinterApp::server_;
Result PrinterApp::added_;

TEST_F(PrinterApp, AdvertisesTheDriversFormatsAndOptions) {
  const fs::path dir = Dir("attrs");
  const fs::path test = dir / "get.test";
  // WITH-VALUE on an attribute with several values passes when one of them matches, so the printer
  // may offer more formats and resolutions than are listed here. The tx40 attributes are asked for
  // by name beside the group "all".
  kvtest::WriteFile(
      test,
      "{\n OPERATION Get-Printer-Attributes\n GROUP operation-attributes-tag\n"
      " ATTR charset attributes-charset utf-8\n"
      " ATTR language attributes-natural-language en\n"
      " ATTR uri printer-uri $uri\n"
      " ATTR keyword requested-attributes all,tx40-ink-set-supported,"
      "tx40-dither-supported,tx40-profile-supported,print-rendering-intent-supported\n"
      " STATUS successful-ok\n"
      " EXPECT printer-make-and-model WITH-VALUE \"Vantor TX40\"\n"
      " EXPECT document-format-supported WITH-VALUE image/pwg-raster\n"
      " EXPECT document-format-supported WITH-VALUE image/urf\n"
      " EXPECT document-format-supported WITH-VALUE image/png\n"
      " EXPECT document-format-supported WITH-VALUE image/jpeg\n"
      " EXPECT printer-resolution-supported WITH-VALUE 300x600dpi\n"
      " EXPECT printer-resolution-supported WITH-VALUE 1200x600dpi\n"
      " EXPECT tx40-ink-set-supported WITH-VALUE cmyk-orgrrb\n"
      " EXPECT tx40-dither-supported WITH-VALUE error-diffusion\n"
      " EXPECT tx40-profile-supported WITH-VALUE tx40_cmyk_resin_paper_600\n"
      " EXPECT print-rendering-intent-supported WITH-VALUE saturation\n"
      "}\n");
  const Result r = RunChild({"ipptool", "-t", server_->PrinterUri("tx"), test.string()}, {}, dir);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

  // The web pages answer on the same port: the printers, and the printing
  // defaults with the driver's own options. (PAPPL 1.3.1's "Add Printer"
  // page browses DNS-SD and aborts without an Avahi daemon, so it is not
  // fetched here.)
  const std::string home = HttpGet(server_->Port(), "/");
  EXPECT_TRUE(Contains(home, " 200 ")) << home.substr(0, 200);
  EXPECT_TRUE(Contains(home, "Vantor TX40 printer application"));
  const std::string defaults = HttpGet(server_->Port(), "/tx/printing");
  for (const char *option : {"tx40-ink-set", "tx40-dither", "tx40-profile", "tx40-cut"})
    EXPECT_TRUE(Contains(defaults, option)) << option;
}

// One choice said in two vocabularies, which must agree: the IPP attributes for the application,
// the stored settings and extra arguments for kvhost. For instance "keyword tx40-dither
// error-diffusion" goes with "DitherMethod=0". A new case needs both sides.
struct MatchCase {
  const char *name;
  std::vector<std::string> ippAttrs;    // the job's attributes
  std::vector<std::string> settings;    // kvhost settings set ...
  std::vector<std::string> kvhostArgs;  // kvhost print ... extras
};

TEST_F(PrinterApp, PngJobsWriteTheBytesKvhostPrintWrites) {
  const fs::path png = kvtest::SourceDir() / "samples/chart.png";
  const std::string profile =
      (kvtest::SourceDir() / "samples/profiles/TX40_CMYK_Resin_Paper_600.icc").string();
  // The empty "defaults" case checks that both programs start from the same defaults.
  // "high-quality" names no resolution on the IPP side: print quality 5, high, has to select 1200
  // x 600 by itself.
  const std::vector<MatchCase> cases = {
      {"defaults", {}, {}, {}},
      {"draft-ed-6ink",
       {"resolution printer-resolution 300x600dpi", "keyword tx40-dither error-diffusion",
        "keyword tx40-ink-set cmyk-orgr"},
       {"ResolutionX=300", "ResolutionY=600", "DitherMethod=0", "InkSet=1"},
       {}},
      {"high-quality", {"enum print-quality 5"}, {"ResolutionX=1200", "ResolutionY=600"}, {}},
      {"bayer-8ink",
       {"keyword tx40-dither bayer", "keyword tx40-ink-set cmyk-orgrrb"},
       {"DitherMethod=1", "InkSet=5"},
       {}},
      {"profile", {"keyword tx40-profile tx40_cmyk_resin_paper_600"}, {}, {"--profile", profile}},
  };
  for (const MatchCase &c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = Dir(std::string("png-") + c.name);
    // kvhost gets the same name through --job, so the job name cannot be what makes the two
    // outputs differ.
    const std::string job = std::string("png-") + c.name;
    const Result sent = IppPrint(dir, png, "image/png", job, c.ippAttrs);
    ASSERT_EQ(sent.exitCode, 0) << sent.out << sent.err;
    std::vector<std::string> args{png.string(), "--job", job, "--out", (dir / "kv.prn").string()};
    args.insert(args.end(), c.kvhostArgs.begin(), c.kvhostArgs.end());
    const Result kv = KvhostPrint(dir, c.settings, args);
    ASSERT_EQ(kv.exitCode, 0) << kv.err;
    const std::string expected = kvtest::ReadFile(dir / "kv.prn");
    const std::string got = DeviceFile(job);
    // Without this, a print that wrote nothing would match a missing device file and the case
    // would pass.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(got.size(), expected.size());
    // The comparison sits inside EXPECT_TRUE so that a mismatch does not print both binary
    // streams. The size check above still gives numbers to start from.
    EXPECT_TRUE(got == expected) << "device output differs from kvhost print";
  }
}

TEST_F(PrinterApp, JpegAndCopiesPrintAsKvhostPrintDoes) {
  const fs::path dir = Dir("jpeg");
  WriteJpeg(dir / "pic.jpg", 320, 200);
  // Two copies: the driver job twice, one after the other.
  const Result sent =
      IppPrint(dir, dir / "pic.jpg", "image/jpeg", "jpeg-job", {"integer copies 2"});
  ASSERT_EQ(sent.exitCode, 0) << sent.out << sent.err;
  const Result kv = KvhostPrint(
      dir, {},
      {(dir / "pic.jpg").string(), "--job", "jpeg-job", "--out", (dir / "kv.prn").string()});
  ASSERT_EQ(kv.exitCode, 0) << kv.err;
  const std::string once = kvtest::ReadFile(dir / "kv.prn");
  ASSERT_FALSE(once.empty());
  // kvhost prints a single copy, so the device file of the two-copy job must be that output twice
  // over, with nothing between the two or around them.
  EXPECT_TRUE(DeviceFile("jpeg-job") == once + once) << "JPEG job differs from kvhost print";
}

// The pids of tx40-job workers printing the job of that name.
std::vector<pid_t> Workers(const std::string &jobName) {
  std::vector<pid_t> pids;
  // The kernel separates the arguments in /proc/PID/cmdline with zero bytes. Including them makes
  // the name match as a whole argument, so "cancel-me" does not find "cancel-me-2". The zero is
  // appended as a char because a string literal would end at it.
  const std::string want = std::string("--name") + '\0' + jobName + '\0';
  std::error_code ec;
  // With the error code the iterator does not throw when the folder cannot be opened; the loop is
  // then empty.
  for (const auto &entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string cmdline;
    // A process can end between the directory listing and this read. Such an entry is passed over.
    try {
      cmdline = kvtest::ReadFile(entry.path() / "cmdline");
    } catch (const std::exception &) {
      continue;
    }
    // An ended but not yet reaped worker has an empty command line in /proc, so it does not count
    // as running.
    if (Contains(cmdline, "tx40-job") && Contains(cmdline, want)) pids.push_back(std::stoi(name));
  }
  return pids;
}

TEST_F(PrinterApp, CancellingAJobStopsItsWorker) {
  const fs::path dir = Dir("cancel");
  // Long enough (a minute under the sanitizers) to be printing still when the
  // cancel arrives, and to be still printing at the end of the wait if the
  // worker were not stopped.
  WriteJpeg(dir / "long.jpg", 1500, 30000);
  // submit returns once the job is queued, whereas IppPrint() would wait for its end and leave
  // nothing to cancel.
  const Result sent =
      server_->App({"submit", "-d", "tx", "-t", "cancel-me", (dir / "long.jpg").string()});
  ASSERT_EQ(sent.exitCode, 0) << sent.err;
  // submit prints the job's id.
  const std::string id = sent.out.substr(sent.out.find_first_of("0123456789"));
  // The worker has to be seen running first. Otherwise the empty list awaited after the cancel
  // could just mean that it had not started yet.
  ASSERT_TRUE(WaitFor([] { return !Workers("cancel-me").empty(); }, std::chrono::seconds(60)));
  const Result cancel = server_->App({"cancel", "-d", "tx", "-j", std::to_string(std::stoi(id))});
  ASSERT_EQ(cancel.exitCode, 0) << cancel.err;
  EXPECT_TRUE(WaitFor([] { return Workers("cancel-me").empty(); }, std::chrono::seconds(10)))
      << "the worker of a cancelled job is still running";
  // The job ends cancelled (only job-state is asked for: a job made by
  // PAPPL 1.3's submit carries its job-name twice, which ipptool refuses),
  // and the server prints the next job.
  const fs::path test = dir / "state.test";
  kvtest::WriteFile(test,
                    "{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                    " ATTR charset attributes-charset utf-8\n"
                    " ATTR language attributes-natural-language en\n"
                    " ATTR uri printer-uri $uri\n ATTR integer job-id " +
                        std::to_string(std::stoi(id)) +
                        "\n ATTR keyword requested-attributes job-state\n"
                        " STATUS successful-ok\n DELAY 0.2\n"
                        " EXPECT job-state WITH-VALUE 7 REPEAT-NO-MATCH REPEAT-LIMIT 100\n}\n");
  // The script polls for state 7, canceled, every 0.2 seconds up to 100 times, so the job has
  // about 20 seconds to get there.
  const Result state =
      RunChild({"ipptool", "-t", server_->PrinterUri("tx"), test.string()}, {}, dir);
  EXPECT_EQ(state.exitCode, 0) << state.out;
  const fs::path png = kvtest::SourceDir() / "samples/chart.png";
  const Result next = IppPrint(dir, png, "image/png", "after-cancel", {});
  EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
}

TEST_F(PrinterApp, SubmitCommandPrintsThroughTheDomainSocket) {
  const fs::path dir = Dir("submit");
  const fs::path png = kvtest::SourceDir() / "samples/chart.png";
  // The option is given as name=value here and not as an IPP attribute line. Its counterpart in
  // the kvhost settings is DitherMethod=3.
  const Result sent = server_->App(
      {"submit", "-d", "tx", "-t", "submitted", "-o", "tx40-dither=clustered-dot", png.string()});
  ASSERT_EQ(sent.exitCode, 0) << sent.err;
  const Result kv =
      KvhostPrint(dir, {"DitherMethod=3"},
                  {png.string(), "--job", "submitted", "--out", (dir / "kv.prn").string()});
  ASSERT_EQ(kv.exitCode, 0) << kv.err;
  const std::string expected = kvtest::ReadFile(dir / "kv.prn");
  // submit returns once the job is queued.
  EXPECT_TRUE(WaitForJobEnd("submitted", std::chrono::seconds(120)));
  EXPECT_TRUE(DeviceFile("submitted") == expected);
}

TEST_F(PrinterApp, PwgRasterPrintsAsTheSamePixelsFromAFile) {
  const fs::path dir = Dir("pwg");
  constexpr int kW = 300, kH = 140;
  // Both formats store the pixels without loss, so the application's raster path and kvhost's file
  // path start from the same values and their output can be compared byte for byte.
  WritePpm(dir / "pic.ppm", kW, kH);
  ASSERT_TRUE(WritePwg(dir / "pic.pwg", kW, kH));
  const Result sent = IppPrint(dir, dir / "pic.pwg", "image/pwg-raster", "pwg-job", {});
  ASSERT_EQ(sent.exitCode, 0) << sent.out << sent.err;
  const Result kv = KvhostPrint(
      dir, {},
      {(dir / "pic.ppm").string(), "--job", "pwg-job", "--out", (dir / "kv.prn").string()});
  ASSERT_EQ(kv.exitCode, 0) << kv.err;
  const std::string expected = kvtest::ReadFile(dir / "kv.prn");
  EXPECT_TRUE(DeviceFile("pwg-job") == expected) << "raster page printed differently";
}

// The worker's peak memory from its report, 0 when it is not there.
long PeakMemoryKb(const std::string &report) {
  const std::string key = "peak memory ";
  const std::size_t at = report.find(key);
  // std::atol() reads the digits after the key and stops at the next other character: "peak memory
  // 51200 kB" gives 51200. Text that is not a number gives 0 as well, which the caller rejects.
  return at == std::string::npos ? 0 : std::atol(report.c_str() + at + key.size());
}

TEST_F(PrinterApp, MemoryDoesNotGrowWithThePagesLength) {
  // A raster page is spooled to a file and read again for every pass: a page
  // ten times as long takes the job's worker no more memory.
  const fs::path dir = Dir("memory");
  struct Page {
    const char *name;
    int rows;
    long kb = 0;
  };
  // At 600 pixels of 3 bytes a row, the pages hold 720,000 and 7,200,000 bytes of raw pixels.
  Page pages[] = {{"short-page", 400}, {"long-page", 4000}};
  for (Page &p : pages) {
    const fs::path file = dir / (std::string(p.name) + ".pwg");
    ASSERT_TRUE(WritePwg(file, 600, p.rows));
    const Result sent = IppPrint(dir, file, "image/pwg-raster", p.name, {});
    ASSERT_EQ(sent.exitCode, 0) << sent.out << sent.err;
    p.kb = PeakMemoryKb(JobReport(p.name));
    ASSERT_GT(p.kb, 0) << JobReport(p.name);
  }
  // The long page may take up to 10 percent more, so small differences between runs do not fail
  // the test: with 20,000 kB for the short page, the long one must stay under 22,000 kB.
  EXPECT_LT(static_cast<double>(pages[1].kb), 1.10 * static_cast<double>(pages[0].kb))
      << pages[0].kb << " kB for " << pages[0].rows << " rows, " << pages[1].kb << " kB for "
      << pages[1].rows;
}

// Callers pass temporary strings and go on using the result afterwards, so this relies on the
// decoded stream not pointing back into `bytes`.
kv::device::DecodedStream Decode(const std::string &bytes) {
  return kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}

const fs::path kCutShapes = kvtest::SourceDir() / "tests/tools/artwork/data/cut-shapes.pdf";

TEST_F(PrinterApp, PdfJobsPrintAndCutAsKvhostPrintDoes) {
  const fs::path dir = Dir("pdf");
  const Result sent = IppPrint(dir, kCutShapes, "application/pdf", "pdf-cut", {});
  ASSERT_EQ(sent.exitCode, 0) << sent.out << sent.err;
  const Result kv = KvhostPrint(
      dir, {}, {kCutShapes.string(), "--job", "pdf-cut", "--out", (dir / "kv.prn").string()});
  ASSERT_EQ(kv.exitCode, 0) << kv.err;
  const std::string expected = kvtest::ReadFile(dir / "kv.prn");
  const std::string got = DeviceFile("pdf-cut");
  EXPECT_TRUE(got == expected) << "PDF job differs from kvhost print";
  const auto stream = Decode(got);
  EXPECT_FALSE(stream.cuts.empty()) << "the CutContour paths were not cut";

  // With the knife off the same picture prints (the cut paths still do not)
  // and no cut block follows.
  const Result off =
      IppPrint(dir, kCutShapes, "application/pdf", "pdf-nocut", {"keyword tx40-cut off"});
  ASSERT_EQ(off.exitCode, 0) << off.out << off.err;
  const auto uncut = Decode(DeviceFile("pdf-nocut"));
  EXPECT_TRUE(uncut.cuts.empty());
  // The counts are asserted before the loops because both streams are indexed with the same
  // numbers.
  ASSERT_EQ(uncut.passes.size(), stream.passes.size());
  for (std::size_t i = 0; i < uncut.passes.size(); ++i) {
    ASSERT_EQ(uncut.passes[i].rows.size(), stream.passes[i].rows.size());
    // Only the packed rows are compared, since the complete streams cannot be equal: one has a cut
    // block and the job names differ.
    for (std::size_t y = 0; y < uncut.passes[i].rows.size(); ++y)
      ASSERT_EQ(uncut.passes[i].rows[y].packed, stream.passes[i].rows[y].packed)
          << "pass " << i << " row " << y;
  }
}

TEST_F(PrinterApp, RefusedJobsAbortWithoutPrinting) {
  const fs::path dir = Dir("refused");
  // The correct 8 byte PNG signature makes the file look like a PNG, and what follows is not a
  // valid chunk. The PDF below stops in the middle of its first object, before any cross-reference
  // table.
  kvtest::WriteFile(dir / "broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
  kvtest::WriteFile(dir / "broken.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog");
  const fs::path png = kvtest::SourceDir() / "samples/chart.png";
  struct Bad {
    const char *name;
    fs::path file;
    std::vector<std::string> attrs;
    const char *format = "image/png";
  };
  // Two cases have a damaged file, the other two a good picture with an option value that the
  // driver does not offer.
  const std::vector<Bad> cases = {
      {"bad-png", dir / "broken.png", {}},
      {"bad-pdf", dir / "broken.pdf", {}, "application/pdf"},
      {"bad-profile", png, {"keyword tx40-profile no-such-profile"}},
      {"bad-cut", png, {"keyword tx40-cut sometimes"}},
  };
  for (const Bad &c : cases) {
    SCOPED_TRACE(c.name);
    // Job state 8: aborted.
    const Result r = IppPrint(dir, c.file, c.format, c.name, c.attrs, 8);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(DeviceFile(c.name).size(), 0u);
  }
}

TEST_F(PrinterApp, DriverlessCupsQueuePrintsPngAsItIsAndPdfWithItsCut) {
  if (geteuid() != 0) GTEST_SKIP() << "starting a cupsd needs root";
  if (!fs::exists("/usr/sbin/cupsd")) GTEST_SKIP() << "no cupsd";
  if (!fs::exists("/usr/lib/cups/backend/ipp")) GTEST_SKIP() << "no CUPS ipp backend";
  const fs::path dir = Dir("cups");
  // The pid in the name keeps test runs going on at the same time out of each other's folder.
  const std::string cupsDir = "/tmp/kv-app-cups-" + std::to_string(getpid());
  // Declared before the cupsd object, so the variable is set when that server starts and is still
  // set when it is torn down.
  kvtest::ScopedEnv backends("CUPS_TEST_BACKENDS", "ipp");
  kvtest::PrivateCupsServer cups(cupsDir, "rawq");
  ASSERT_TRUE(cups.Running()) << "the private cupsd did not start";
  // Sends lpadmin and lp to the private cupsd instead of the machine's own.
  const Env env{{"CUPS_SERVER", cups.Server()}, {"CUPS_SERVERROOT", cups.ServerRoot()}};

  // The model "everywhere" makes CUPS build the queue from what the printer reports over IPP, so
  // the application must be answering at this point. The -E after -p enables the queue and lets it
  // accept jobs.
  const Result added =
      RunChild({"lpadmin", "-p", "tx40", "-v", server_->PrinterUri("tx"), "-m", "everywhere", "-E"},
               env, dir);
  ASSERT_EQ(added.exitCode, 0) << added.err;
  // cupsd writes the PPD after lpadmin returns.
  const fs::path ppd = fs::path(cupsDir) / "etc/ppd/tx40.ppd";
  // Existence alone is not enough, as the file could be seen half written. The wait goes on until
  // an entry the test needs is in it.
  ASSERT_TRUE(WaitFor(
      [&] { return fs::exists(ppd) && Contains(kvtest::ReadFile(ppd), "cupsIPPFinishings"); },
      std::chrono::seconds(30)));
  const std::string ppdText = kvtest::ReadFile(ppd);
  EXPECT_TRUE(Contains(ppdText, "*Manufacturer: \"Vantor\"")) << ppdText.substr(0, 600);
  // The printer takes PDF itself, so CUPS sends PDF rather than raster.
  EXPECT_TRUE(Contains(ppdText, "application/pdf")) << ppdText.substr(0, 900);
  EXPECT_TRUE(Contains(ppdText, "*CutMedia Auto"));

  // CUPS hands a PNG on untouched, so the application prints it as kvhost
  // does.
  const fs::path png = kvtest::SourceDir() / "samples/chart.png";
  // The -t title arrives as the job name, which is how the report and the device file are found
  // afterwards. lp returns when the job is queued, so its end is awaited separately.
  const Result lp = RunChild({"lp", "-d", "tx40", "-t", "cups-png", png.string()}, env, dir);
  ASSERT_EQ(lp.exitCode, 0) << lp.err;
  const Result kv =
      KvhostPrint(dir, {}, {png.string(), "--job", "cups-png", "--out", (dir / "kv.prn").string()});
  ASSERT_EQ(kv.exitCode, 0) << kv.err;
  const std::string expected = kvtest::ReadFile(dir / "kv.prn");
  EXPECT_TRUE(WaitForJobEnd("cups-png", std::chrono::seconds(120)));
  EXPECT_TRUE(DeviceFile("cups-png") == expected);

  // A PDF goes to the printer as PDF (with its cut colour intact), but
  // CUPS's pdftopdf first lays the page onto the queue's media (A4 here),
  // so the print is that page and not kvhost's 100 x 60 mm one: the same
  // cut paths arrive, at the artwork's place on the A4 page.
  const Result lpPdf =
      RunChild({"lp", "-d", "tx40", "-t", "cups-pdf", kCutShapes.string()}, env, dir);
  ASSERT_EQ(lpPdf.exitCode, 0) << lpPdf.err;
  ASSERT_TRUE(WaitForJobEnd("cups-pdf", std::chrono::seconds(300)));
  // A4 is 210 x 297 mm. At 600 dpi that is 210 / 25.4 * 600 = 4960.6 and 297 / 25.4 * 600 =
  // 7015.7, rounded to 4961 x 7016 dots.
  EXPECT_TRUE(Contains(JobReport("cups-pdf"),
                       "4961 x 7016 dots at 600 x 600 dpi, 4 passes, 3 cut contours"))
      << JobReport("cups-pdf");
  const auto viaCups = Decode(DeviceFile("cups-pdf"));
  EXPECT_EQ(viaCups.passes.size(), 4u);
  // The three contours of the report travel in a single cut block, so the count here is 1 and not
  // 3.
  ASSERT_EQ(viaCups.cuts.size(), 1u);
  EXPECT_FALSE(viaCups.cuts[0].points.empty());
  EXPECT_TRUE(viaCups.problems.empty());
}

}  // namespace
