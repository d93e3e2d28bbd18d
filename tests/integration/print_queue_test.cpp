// A whole job through the driver's exports, as a host runs it, printed once to
// the private test queue and once ripped to a file: the queue must receive
// exactly the bytes of the file.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/cups_capture.h"
#include "support/test_support.h"
#include "vantor_tx40.h"

namespace {

struct DriverLib {
  DriverLib() {
    handle = dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
#define KV_BIND(name) name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name))
    KV_BIND(Initialize_Plugin);
    KV_BIND(Finalize_Plugin);
    KV_BIND(Get_Plugin_Data);
    KV_BIND(Set_Plugin_Data);
    KV_BIND(Get_Plugin_Settings);
    KV_BIND(Prepare_PrintJob);
    KV_BIND(Finalize_PrintJob);
    KV_BIND(Plugin_OpenPrinter);
    KV_BIND(Plugin_StartDoc);
    KV_BIND(Plugin_StartPage);
    KV_BIND(Plugin_EndPage);
    KV_BIND(Plugin_StartCut);
    KV_BIND(Plugin_PrintVector);
    KV_BIND(Plugin_EndCut);
    KV_BIND(Plugin_EndDoc);
    KV_BIND(Plugin_ClosePrinter);
    KV_BIND(Plugin_PrintRow);
    KV_BIND(Plugin_Status);
#undef KV_BIND
  }
  // The driver stays loaded, as a host keeps it: libcups holds per-thread
  // state that it frees only when the thread ends, so unloading it after a
  // queue job would strand that memory.
  ~DriverLib() = default;
  void *handle = nullptr;
  decltype(&::Initialize_Plugin) Initialize_Plugin = nullptr;
  decltype(&::Finalize_Plugin) Finalize_Plugin = nullptr;
  decltype(&::Get_Plugin_Data) Get_Plugin_Data = nullptr;
  decltype(&::Set_Plugin_Data) Set_Plugin_Data = nullptr;
  decltype(&::Get_Plugin_Settings) Get_Plugin_Settings = nullptr;
  decltype(&::Prepare_PrintJob) Prepare_PrintJob = nullptr;
  decltype(&::Finalize_PrintJob) Finalize_PrintJob = nullptr;
  decltype(&::Plugin_OpenPrinter) Plugin_OpenPrinter = nullptr;
  decltype(&::Plugin_StartDoc) Plugin_StartDoc = nullptr;
  decltype(&::Plugin_StartPage) Plugin_StartPage = nullptr;
  decltype(&::Plugin_EndPage) Plugin_EndPage = nullptr;
  decltype(&::Plugin_StartCut) Plugin_StartCut = nullptr;
  decltype(&::Plugin_PrintVector) Plugin_PrintVector = nullptr;
  decltype(&::Plugin_EndCut) Plugin_EndCut = nullptr;
  decltype(&::Plugin_EndDoc) Plugin_EndDoc = nullptr;
  decltype(&::Plugin_ClosePrinter) Plugin_ClosePrinter = nullptr;
  decltype(&::Plugin_PrintRow) Plugin_PrintRow = nullptr;
  decltype(&::Plugin_Status) Plugin_Status = nullptr;
};

std::vector<std::uint8_t> ShortString(const std::string &s) {
  std::vector<std::uint8_t> v(256, 0);
  v[0] = static_cast<std::uint8_t>(s.size());
  std::memcpy(v.data() + 1, s.data(), s.size());
  return v;
}

// The queue's index in the driver's list: destinations sorted by name.
int QueueIndex(const std::string &name) {
  std::string cmd = "lpstat -e 2>/dev/null";
  std::FILE *p = popen(cmd.c_str(), "r");
  if (!p) return -2;
  std::vector<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string n(line);
    while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
    if (!n.empty() && n.find('/') == std::string::npos) names.push_back(n);
  }
  pclose(p);
  std::sort(names.begin(), names.end());
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -2 : static_cast<int>(it - names.begin());
}

class PrintQueueJob : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    // This test's own store, never the user's.
    setenv("XDG_CONFIG_HOME", (config.path() / "config").c_str(), 1);
    lib.Initialize_Plugin();
  }
  void TearDown() override {
    if (lib.handle && lib.Finalize_Plugin) lib.Finalize_Plugin();
  }

  // Ink set 0 with Bayer screens and no noise, so two runs of the same job
  // produce the same bytes.
  void Configure(std::int32_t printerIndex, const std::string &outputFile) {
    std::array<std::uint8_t, 2336> blob{};
    ASSERT_EQ(lib.Get_Plugin_Data(blob.data()), 2336);
    auto put32 = [&](std::size_t off, std::int32_t v) { std::memcpy(blob.data() + off, &v, 4); };
    put32(1976, 1);  // DitherMethod
    put32(1980, 0);  // NoiseLevel
    put32(2056, 0);  // InkSet
    put32(2060, 0);  // DotStyle
    put32(2068, printerIndex);
    blob[81] = 0;  // no Footer file
    std::vector<std::uint8_t> out = ShortString(outputFile);
    std::memcpy(blob.data() + 2072, out.data(), 256);
    lib.Set_Plugin_Data(blob.data(), 2336);
  }

  // A multi-pass job with cut paths whose coordinates make it unique.
  void RunJob(int seed) {
    TJobRecord record{};
    lib.Get_Plugin_Settings(&record);
    ASSERT_EQ(record.RibbonPasses, 4);
    constexpr std::int32_t kSourceWidth = 40, kSourceHeight = 12;
    constexpr std::int32_t kWidth = 320, kHeight = 24;
    auto name = ShortString("queue test");
    ASSERT_FALSE(
        lib.Prepare_PrintJob(kSourceWidth, kSourceHeight, kWidth, kHeight, 1, name.data()));
    ASSERT_EQ(lib.Plugin_OpenPrinter(), 0);
    auto doc = ShortString("queue test document");
    ASSERT_FALSE(lib.Plugin_StartDoc(doc.data()));
    std::vector<std::uint8_t> white(kSourceWidth, 255);
    for (std::int32_t pass = 1; pass <= record.RibbonPasses; ++pass) {
      lib.Plugin_StartPage(pass);
      for (std::int32_t row = 0; row < kHeight; ++row) {
        if (row % 2 == 0) {
          ASSERT_FALSE(lib.Plugin_PrintRow(white.data(), white.data(), white.data(), white.data(),
                                           kSourceWidth, 0, -1));
        }
        ASSERT_FALSE(lib.Plugin_PrintRow(white.data(), white.data(), white.data(), white.data(),
                                         kSourceWidth, 0, row));
        ASSERT_EQ(lib.Plugin_Status(), 0);
      }
      lib.Plugin_EndPage();
    }
    lib.Plugin_StartCut();
    for (int contour = 0; contour < 3; ++contour) {
      const double x0 = 5.0 + contour * 20.0 + (seed % 1000) * 0.025;
      const double y0 = 7.5 + (seed / 1000 % 1000) * 0.025;
      lib.Plugin_PrintVector(6, x0, y0);
      lib.Plugin_PrintVector(0, x0 + 10.0, y0);
      lib.Plugin_PrintVector(0, x0 + 10.0, y0 + 10.0);
      lib.Plugin_PrintVector(0, x0, y0);
    }
    lib.Plugin_EndCut();
    lib.Plugin_EndDoc();
    lib.Plugin_ClosePrinter();
    EXPECT_EQ(lib.Plugin_Status(), 1);
    lib.Finalize_PrintJob();
  }

  DriverLib lib;
  kvtest::TempDir config;
};

TEST_F(PrintQueueJob, QueueReceivesExactlyTheRippedStream) {
  const int index = QueueIndex(kvtest::TestQueueName());
  ASSERT_GE(index, 0) << "queue " << kvtest::TestQueueName() << " not listed";
  const int seed = static_cast<int>(getpid() * 7919 +
                                    std::chrono::steady_clock::now().time_since_epoch().count()) &
                   0x7FFFFFFF;

  const auto ripped = config / "job.prn";
  Configure(index, ripped.string());
  RunJob(seed);
  const std::string fileBytes = kvtest::ReadFile(ripped);
  ASSERT_GT(fileBytes.size(), 1000u);
  EXPECT_NE(fileBytes.find("PU;PA"), std::string::npos);

  Configure(index, "");
  RunJob(seed);
  EXPECT_TRUE(kvtest::WaitForCapturedJob(fileBytes, std::chrono::seconds(60)))
      << "no captured job in " << kvtest::CaptureFolder() << " holds the " << fileBytes.size()
      << " bytes of the ripped file";
}

// The same job when its print server dies in the middle: through the exports
// the host sees the row call stop the job, and the rest of the job's calls
// return at once.
TEST_F(PrintQueueJob, ServerThatDiesMidJobStopsTheRowsWithoutHanging) {
  if (geteuid() != 0) GTEST_SKIP() << "starting a cupsd needs root";
  kvtest::PrivateCupsServer second("/tmp/kv-dies-" + std::to_string(getpid()), "diesq");
  ASSERT_TRUE(second.Running()) << "could not start a second test server";
  kvtest::ScopedEnv server("CUPS_SERVER", second.Server());
  kvtest::ScopedEnv root("CUPS_SERVERROOT", second.ServerRoot());
  Configure(-1, "");  // the second server's default, its only queue

  bool stopped = false;
  std::int32_t rows = 0;
  double closeSeconds = -1;
  // libcups reads CUPS_SERVER once per thread: a new thread sees the second
  // server whatever this process printed to before.
  std::thread host([&] {
    auto name = ShortString("dies");
    ASSERT_FALSE(lib.Prepare_PrintJob(50, 50, 3000, 5000, 1, name.data()));
    ASSERT_EQ(lib.Plugin_OpenPrinter(), 0);
    ASSERT_FALSE(lib.Plugin_StartDoc(name.data()));
    std::vector<std::uint8_t> white(50, 255);
    const std::uint8_t *w = white.data();
    for (std::int32_t pass = 1; pass <= 4 && !stopped; ++pass) {
      lib.Plugin_StartPage(pass);
      for (std::int32_t row = 0; row < 5000; ++row) {
        if (pass == 1 && row == 10) {
          ASSERT_TRUE(second.Stop());
        }
        ASSERT_FALSE(lib.Plugin_PrintRow(w, w, w, w, 50, 0, -1));
        if (lib.Plugin_PrintRow(w, w, w, w, 50, 0, row)) {
          stopped = true;
          break;
        }
        ++rows;
      }
    }
    auto t0 = std::chrono::steady_clock::now();
    lib.Plugin_EndPage();
    lib.Plugin_EndDoc();
    lib.Plugin_ClosePrinter();
    lib.Finalize_PrintJob();
    closeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  });
  host.join();
  EXPECT_TRUE(stopped) << "all " << rows << " rows claimed success";
  EXPECT_GE(rows, 10);
  EXPECT_GE(closeSeconds, 0.0);
  EXPECT_LT(closeSeconds, 20.0);
  // Non-zero asks the host to stop; 2 tells it that the job did not print.
  EXPECT_EQ(lib.Plugin_Status(), 2) << "the failed job must not look printed";
}

}  // namespace
