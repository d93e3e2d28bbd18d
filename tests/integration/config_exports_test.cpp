// The configuration exports through the C ABI, as a host sees them: the
// driver is loaded with dlopen and reached only through its 32 names.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/child_process.h"
#include "support/env_scope.h"
#include "support/test_support.h"
#include "vantor_tx40.h"

// Checks the driver's binary interface from the outside: the exported names, the layout of the
// settings blob byte by byte, and what each call changes or leaves alone. LoadedDriver wraps one
// loaded copy of the library, and small helpers read and write values at fixed offsets in the
// blob. The fixture points the settings store at a temporary folder before loading, and most tests
// then call Initialize, change something and compare whole blobs. Persistence is checked by
// running kvhost as a separate process on the same store. The last test covers that program's own
// error messages and exit codes.
extern char **environ;

namespace {

// Used in both directions: each name must be found, and nothing beyond the list may be exported. A
// new export has to be added here and to the array size.
constexpr std::array<const char *, 32> kExportNames = {
    "Query_Printer",       "Initialize_Plugin",   "Finalize_Plugin",     "Plugin_Load_Profile",
    "Plugin_Free_Profile", "Set_Plugin_Preview",  "Set_Plugin_Data",     "Get_Plugin_Data",
    "Choose_Plugin_Data",  "Set_Plugin_Datatype", "Get_Plugin_Datatype", "Get_GMA_Data",
    "Get_GMA_Desc",        "Get_Plugin_Settings", "Plugin_Rip_BMP",      "Prepare_PrintJob",
    "Finalize_PrintJob",   "Insert_SpotColor",    "Force_InkColor",      "Plugin_SpoolPrintJob",
    "Plugin_OpenPrinter",  "Plugin_StartDoc",     "Plugin_StartPage",    "Plugin_EndPage",
    "Plugin_StartCut",     "Plugin_EndCut",       "Plugin_EndDoc",       "Plugin_ClosePrinter",
    "Plugin_PrintRow",     "Plugin_PrintVector",  "Plugin_Status",       "Plugin_CustomEvent"};

using Blob = std::vector<std::uint8_t>;

// Puts the value together from the lowest byte up, so the blob is read as little-endian on any
// machine. The offset is not checked; off + 3 must lie inside the blob.
std::int32_t I32(const Blob &b, std::size_t off) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[off + i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}
// memcpy reads the value without asking for alignment, so any offset will do.
float F32(const Blob &b, std::size_t off) {
  float f;
  std::memcpy(&f, &b[off], 4);
  return f;
}
double F64(const Blob &b, std::size_t off) {
  double d;
  std::memcpy(&d, &b[off], 8);
  return d;
}
// Texts are stored with their length in the first byte and no terminator: the characters start at
// off + 1.
std::string Str(const Blob &b, std::size_t off) {
  return std::string(reinterpret_cast<const char *>(&b[off + 1]), b[off]);
}
void PutI32(Blob &b, std::size_t off, std::int32_t v) {
  std::memcpy(&b[off], &v, 4);
}
void PutF32(Blob &b, std::size_t off, float v) {
  std::memcpy(&b[off], &v, 4);
}
// Writes the length and the characters only. What stood behind a longer old text stays, and the
// caller must see that the new one fits its field.
void PutStr(Blob &b, std::size_t off, const std::string &s) {
  b[off] = static_cast<std::uint8_t>(s.size());
  std::memcpy(&b[off + 1], s.data(), s.size());
}

// Builds a text argument as the driver expects it. At most 255 characters fit, as the length is a
// single byte and the array has 256.
std::array<std::uint8_t, 256> Short(const std::string &s) {
  std::array<std::uint8_t, 256> a{};
  a[0] = static_cast<std::uint8_t>(s.size());
  std::memcpy(a.data() + 1, s.data(), s.size());
  return a;
}

// A private copy of the driver per test: dlopen of the same path would hand
// back the library already loaded, with the previous test's settings.
class LoadedDriver {
 public:
  explicit LoadedDriver(const std::filesystem::path &folder) {
    copy_ = folder / "Vantor_TX40.drv";
    // copy_file throws if the target is there already, so each LoadedDriver needs a folder without
    // a driver in it.
    std::filesystem::copy_file(KV_DRIVER_PATH, copy_);
    // RTLD_NOW makes an unresolved symbol fail here and not at some later call. RTLD_LOCAL keeps
    // the driver's names from serving other libraries.
    handle_ = dlopen(copy_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error(dlerror());
  }
  ~LoadedDriver() {
    // After this, function pointers fetched with Get no longer point to loaded code.
    if (handle_) dlclose(handle_);
  }
  // The caller states the function type and nothing checks it against the driver. An unknown name
  // gives null, which must not be called.
  template <typename F>
  F *Get(const char *name) const {
    return reinterpret_cast<F *>(dlsym(handle_, name));
  }
  void *handle() const { return handle_; }
  const std::filesystem::path &path() const { return copy_; }

  void Initialize() const { Get<void()>("Initialize_Plugin")(); }
  Blob Settings() const {
    // The 0xCC fill makes bytes that the driver fails to write stand out in comparisons. 2336 is
    // the full record size.
    Blob b(2336, 0xCC);
    Get<int32_t(void *)>("Get_Plugin_Data")(b.data());
    return b;
  }
  // A negative length means the whole blob. An explicit length lets a test hand over only the
  // first part, and must not exceed the blob's size.
  void SetSettings(const Blob &b, int32_t length = -1) const {
    Get<void(const void *, int32_t)>("Set_Plugin_Data")(
        b.data(), length < 0 ? static_cast<int32_t>(b.size()) : length);
  }
  bool SetType(int32_t code, const std::string &text) const {
    auto v = Short(text);
    return Get<bool(int32_t, const uint8_t *)>("Set_Plugin_Datatype")(code, v.data());
  }
  std::string GetType(int32_t code) const {
    std::array<std::uint8_t, 256> v;
    // With this fill, a driver that wrote nothing would yield 238 characters of 0xEE, so an empty
    // result proves that the length byte was set to 0.
    v.fill(0xEE);
    Get<void(int32_t, uint8_t *)>("Get_Plugin_Datatype")(code, v.data());
    return std::string(reinterpret_cast<const char *>(v.data() + 1), v[0]);
  }

 private:
  std::filesystem::path copy_;
  void *handle_ = nullptr;
};

using kvtest::RunResult;

// Runs kvhost in a child process with the given store folder.
RunResult RunKvhost(const std::vector<std::string> &args, const std::filesystem::path &config,
                    const std::filesystem::path &scratch) {
  std::vector<std::string> all = {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH};
  // The caller's arguments follow the default --driver, so a test can name another driver after
  // it.
  all.insert(all.end(), args.begin(), args.end());
  return kvtest::RunProgram(all, config, scratch);
}

// Gives each test its own store folder and its own loaded driver, so no settings pass from one
// test to the next.
class ConfigExports : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = scratch_ / "config";
    std::filesystem::create_directories(config_);
    // Set before the driver is loaded, so the store is looked for in the temporary folder and not
    // in the user's own. The final 1 replaces the value left by the previous test.
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    // Loading alone does not initialise the driver. Tests call Initialize themselves, which lets
    // them prepare a store first or look at the record before it.
    driver_ = std::make_unique<LoadedDriver>(scratch_.path());
  }
  // Unloads the driver while the temporary folder with its file and store still exists.
  void TearDown() override { driver_.reset(); }
  std::filesystem::path StoreFolder() const { return config_ / "Kelvastor"; }

  kvtest::TempDir scratch_;
  std::filesystem::path config_;
  std::unique_ptr<LoadedDriver> driver_;
};

TEST_F(ConfigExports, ExportsExactlyTheThirtyTwoNames) {
  for (const char *name : kExportNames) EXPECT_NE(dlsym(driver_->handle(), name), nullptr) << name;
  // Nothing else is visible: the dynamic symbol table's defined functions
  // are the 32 names.
  std::string cmd = "nm -D --defined-only " + driver_->path().string() + " 2>/dev/null";
  FILE *p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> defined;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    std::istringstream s(line);
    std::string addr, type, name;
    // nm prints an address, a type letter and a name. Weak symbols (W) are included because inline
    // functions and template instances that leak out of a C++ library appear as such.
    if (s >> addr >> type >> name && (type == "T" || type == "W" || type == "D" || type == "B"))
      defined.insert(name);
  }
  pclose(p);
  // An empty set means that nm could not run, since the driver does have exports, so the test is
  // skipped and not failed.
  if (defined.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(defined, std::set<std::string>(kExportNames.begin(), kExportNames.end()));
}

TEST_F(ConfigExports, QueryPrinterWritesTheListedBytesForBothMedia) {
  driver_->Initialize();
  auto query = driver_->Get<void(TPrinterInfo *)>("Query_Printer");
  TPrinterInfo info;
  // The fill shows which bytes the query leaves alone; the checks below look for 0xAB right behind
  // each text.
  std::memset(&info, 0xAB, sizeof info);
  query(&info);
  const auto *raw = reinterpret_cast<const std::uint8_t *>(&info);
  EXPECT_EQ(info.InfoVersion, 101);
  auto text = [&](std::size_t off) {
    return std::string(reinterpret_cast<const char *>(raw + off + 1), raw[off]);
  };
  EXPECT_EQ(text(4), "Vantor TX40");
  EXPECT_EQ(text(260), "TX Series RIP Engine");
  EXPECT_EQ(text(516), "Vantor_TX40");
  EXPECT_EQ(text(532), "VANTOR_TX");
  // Bytes after each text are the host's.
  EXPECT_EQ(raw[4 + 1 + 11], 0xAB);
  // The first text field runs from 4 to 259, so this is its last byte. With the check before it,
  // both ends of the unused part are covered.
  EXPECT_EQ(raw[259], 0xAB);
  EXPECT_EQ(raw[260 + 1 + 20], 0xAB);
  EXPECT_EQ(raw[516 + 1 + 11], 0xAB);
  EXPECT_EQ(raw[532 + 1 + 9], 0xAB);
  EXPECT_EQ(raw[547], 0xAB);
  EXPECT_EQ(info.HostFlags1, 5);
  EXPECT_EQ(info.HostFlags2, 215);
  EXPECT_EQ(info.MediaWidth, 323.0);
  EXPECT_EQ(info.MediaLength, 0.0);
  EXPECT_EQ(info.ResolutionX, 1200);
  EXPECT_EQ(info.ResolutionY, 600);
  EXPECT_EQ(info.SettingsSize, 2336);

  // Sheets report the page size; roll media ignore it.
  Blob b = driver_->Settings();
  // The page size is two floats, width at 2328 and length at 2332. Byte 25 below decides whether
  // it is used.
  PutF32(b, 2328, 210.0f);
  PutF32(b, 2332, 297.0f);
  b[25] = 0;
  driver_->SetSettings(b);
  query(&info);
  EXPECT_EQ(info.MediaWidth, 210.0);
  EXPECT_EQ(info.MediaLength, 297.0);
  b[25] = 2;  // any non-zero byte is true
  driver_->SetSettings(b);
  query(&info);
  // The blob still holds 210 by 297, so this shows that the page size is passed over for roll
  // media, not that it was cleared.
  EXPECT_EQ(info.MediaWidth, 323.0);
  EXPECT_EQ(info.MediaLength, 0.0);
  query(nullptr);  // a null record is ignored
}

TEST_F(ConfigExports, FreshRecordFieldByField) {
  auto get = driver_->Get<int32_t(void *)>("Get_Plugin_Data");
  // With a null pointer the call only reports the record size, which is how a host learns how much
  // room to provide. It works before initialisation too.
  EXPECT_EQ(get(nullptr), 2336);
  // Before Initialize_Plugin the record is all zero bytes.
  Blob before = driver_->Settings();
  EXPECT_EQ(before, Blob(2336, 0));
  driver_->Initialize();
  EXPECT_EQ(get(nullptr), 2336);
  Blob b = driver_->Settings();
  EXPECT_EQ(I32(b, 0), 2336);
  EXPECT_EQ(Str(b, 4), "Vantor_TX40");
  EXPECT_EQ(b[25], 1);
  EXPECT_EQ(b[26], 0);
  EXPECT_EQ(b[27], 0);
  EXPECT_EQ(b[28], 0);
  // Bytes 29 to 31 are the gap before the float at 32. They are checked as well because blobs are
  // compared whole, so stray values here would make equal settings differ.
  for (int i = 29; i < 32; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(F32(b, 32), 3.0f);
  EXPECT_EQ(I32(b, 36), 30);
  EXPECT_EQ(b[40], 0);   // Header
  EXPECT_EQ(b[81], 0);   // Footer
  EXPECT_EQ(b[122], 0);  // ProfileName
  // The profile name field ends at 122 + 256 = 378, and the next double starts at 384. The six
  // bytes between must be zero.
  for (int i = 378; i < 384; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(F64(b, 384), 0.0);
  EXPECT_EQ(F64(b, 392), 0.0);
  EXPECT_EQ(F64(b, 400), 1.0);
  EXPECT_EQ(F64(b, 408), 1.0);
  EXPECT_EQ(I32(b, 416), 1020);
  EXPECT_EQ(I32(b, 420), 1);
  // The GMA set: no profile is loaded, so the defaults.
  EXPECT_EQ(Str(b, 424), "UNTITLED");
  // The GMA set starts at 424; the second number in these sums is the offset inside it.
  EXPECT_EQ(I32(b, 424 + 44), 0);
  EXPECT_EQ(I32(b, 424 + 48), 0);
  const double values[6] = {0.0, 0.85, 0.44, 0.5, 0.5, 0.38};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(F64(b, 424 + 56 + 8 * i), values[i]) << i;
  // The colour entries start 104 bytes into the set and are 120 bytes long, so the fourth is at
  // 424 + 104 + 360 = 888.
  const std::size_t yellow = 424 + 104 + 3 * 120;
  // The angle is stored in radians: 102.64 degrees is about 1.7914.
  EXPECT_DOUBLE_EQ(F64(b, yellow), 102.64 * 3.14159265358979323846 / 180.0);
  EXPECT_EQ(static_cast<std::uint32_t>(I32(b, yellow + 8)), 0x0000FFFFu);
  EXPECT_EQ(Str(b, yellow + 12), "Yellow");
  // Ten doubles from offset 40 fill the entry to its end, 40 + 80 = 120.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(F64(b, yellow + 40 + 8 * i), 0.0);
  EXPECT_EQ(b[1968], 0);  // Gma.Disabled
  EXPECT_EQ(I32(b, 1976), 5);
  EXPECT_EQ(I32(b, 1980), 5);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(F64(b, 1984 + 8 * i), 0.0) << i;
  EXPECT_EQ(I32(b, 2048), 600);
  EXPECT_EQ(I32(b, 2052), 600);
  EXPECT_EQ(I32(b, 2056), 0);
  EXPECT_EQ(I32(b, 2060), 0);
  EXPECT_EQ(I32(b, 2064), 2);
  EXPECT_EQ(I32(b, 2068), -1);
  EXPECT_EQ(b[2072], 0);
  EXPECT_EQ(F32(b, 2328), 320.0f);
  EXPECT_EQ(F32(b, 2332), 0.0f);

  // The defaults were saved, and the profile loader's address published.
  EXPECT_TRUE(std::filesystem::exists(StoreFolder() / "store.reg"));
  std::string log = kvtest::ReadFile(StoreFolder() / "KELVASTORLOG.INI");
  auto at = log.find("@GMA_LOAD_PROFILE=");
  ASSERT_EQ(log.rfind("[ADDRESS]", 0), 0u);
  // This has to stop the test before the next line, where adding to npos would wrap round to a
  // wrong position.
  ASSERT_NE(at, std::string::npos);
  // 18 is the length of "@GMA_LOAD_PROFILE=", so the text taken runs from just behind it to the
  // end of the line.
  std::string address = log.substr(at + 18, log.find_first_of("\r\n", at) - at - 18);
  // Two hex digits for each byte of a pointer, so the number is padded with leading zeros: 16
  // digits on a 64-bit machine.
  EXPECT_EQ(address.size(), 2 * sizeof(void *));
  EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
  // The address lies inside the loaded driver (the loader itself is not
  // exported, so the host has only this entry to find it).
  Dl_info where{};
  void *entry = reinterpret_cast<void *>(std::stoull(address, nullptr, 16));
  ASSERT_NE(dladdr(entry, &where), 0);
  // dladdr names the file that the address belongs to. As each test loads its own copy, a match
  // proves that the address was published by this very driver.
  EXPECT_EQ(std::filesystem::path(where.dli_fname), driver_->path());
}

TEST_F(ConfigExports, SetPluginDataTakesOnlyItsOwnBlobs) {
  driver_->Initialize();
  const Blob fresh = driver_->Settings();
  Blob other = fresh;
  // The blob differs from the fresh one in two places, the resolution and the profile name, so
  // taking it could not go unnoticed.
  PutI32(other, 2048, 300);
  PutStr(other, 122, "/elsewhere/film.icc");

  // 2337 bytes: ignored even though the first 2336 are valid.
  Blob longer = other;
  longer.push_back(0);
  driver_->SetSettings(longer);
  EXPECT_EQ(driver_->Settings(), fresh);

  // One character off in the signature: every byte stays.
  Blob foreign = other;
  // Offset 4 is the length byte and 5 the first character, so this changes the T. Length and all
  // other characters still match.
  foreign[4 + 1 + 7] = 'x';  // "Vantor_xX40"
  driver_->SetSettings(foreign);
  EXPECT_EQ(driver_->Settings(), fresh);

  // 100 bytes: only bytes 0..99 change.
  Blob head = fresh;
  // Bytes 36 and 26 lie inside the first 100 and must arrive. The name at 122 and the resolution
  // at 2048 lie beyond and must be dropped.
  PutI32(head, 36, 150);  // CutForce
  head[26] = 1;           // CutMedia
  PutStr(head, 122, "not taken");
  PutI32(head, 2048, 300);
  driver_->SetSettings(head, 100);
  Blob now = driver_->Settings();
  for (std::size_t i = 0; i < now.size(); ++i)
    ASSERT_EQ(now[i], i < 100 ? head[i] : fresh[i]) << "byte " << i;

  // A whole valid blob is taken.
  driver_->SetSettings(other);
  EXPECT_EQ(driver_->Settings(), other);
  driver_->Get<void(const void *, int32_t)>("Set_Plugin_Data")(nullptr, 2336);  // ignored
  EXPECT_EQ(driver_->Settings(), other);
}

TEST_F(ConfigExports, DataTypesConvertTextWhateverTheLocale) {
  driver_->Initialize();
  // A host may run in a locale with a decimal comma; numbers still take a
  // full stop.
  const char *old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the next setlocale call may overwrite the text that the returned
  // pointer refers to.
  std::string saved = old ? old : "C";
  // The German locale may not be installed. The same checks then run in the current locale, and
  // there is nothing to restore.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_TRUE(driver_->SetType(19, "210.6"));
  EXPECT_EQ(driver_->GetType(19), "211");
  EXPECT_EQ(F32(driver_->Settings(), 2328), 211.0f);
  EXPECT_TRUE(driver_->SetType(20, "296.5"));  // half to even
  EXPECT_EQ(driver_->GetType(20), "296");
  // 297.5 goes up to 298 while 296.5 above went down to 296: halves go to the even neighbour.
  EXPECT_TRUE(driver_->SetType(20, "297.5"));
  EXPECT_EQ(driver_->GetType(20), "298");
  if (comma) std::setlocale(LC_NUMERIC, saved.c_str());

  // Taken before the refused values, to show that a failed conversion leaves each byte of the
  // record alone.
  Blob before = driver_->Settings();
  EXPECT_FALSE(driver_->SetType(17, "twelve hundred"));
  EXPECT_FALSE(driver_->SetType(19, "210,6"));
  // A valid number, but far too large to be stored, so it is refused and not cut down.
  EXPECT_FALSE(driver_->SetType(19, "1e300"));
  EXPECT_EQ(driver_->Settings(), before);
  EXPECT_EQ(driver_->GetType(17), "600");

  // A code that the driver does not know is accepted without effect. False is kept for values that
  // cannot be converted.
  EXPECT_TRUE(driver_->SetType(99, "anything"));
  for (int code : {11, 12, 13, 16, 22}) EXPECT_TRUE(driver_->SetType(code, "x")) << code;
  EXPECT_EQ(driver_->Settings(), before);
  EXPECT_EQ(driver_->GetType(99), "");
  EXPECT_EQ(driver_->GetType(21), "");

  struct Case {
    int code;
    std::string text, back;
  };
  // Each value is set and read back. Hex is understood on the way in, 0x258 being 2 * 256 + 5 * 16
  // + 8 = 600, and comes back in decimal. Code 23 accepts a value but reads back empty.
  const Case cases[] = {{10, "/p/film.icc", "/p/film.icc"},
                        {14, "/tmp/out.prn", "/tmp/out.prn"},
                        {15, "3", "3"},
                        {17, "1200", "1200"},
                        {18, "0x258", "600"},
                        {23, "12345", ""}};
  for (const Case &c : cases) {
    EXPECT_TRUE(driver_->SetType(c.code, c.text)) << c.code;
    EXPECT_EQ(driver_->GetType(c.code), c.back) << c.code;
  }
  EXPECT_EQ(I32(driver_->Settings(), 2048), 1200);
  EXPECT_EQ(Str(driver_->Settings(), 122), "/p/film.icc");
}

TEST_F(ConfigExports, GmaDataTypeAndChooseReadTheProfile) {
  driver_->Initialize();
  // Code 21 reads from the profile the colour engine has loaded; none is.
  EXPECT_TRUE(driver_->SetType(21, "3"));
  EXPECT_EQ(Str(driver_->Settings(), 424), "UNTITLED");
  EXPECT_FALSE(driver_->SetType(21, "three"));

  // A plain text file is enough here, since only its [GAM_0] section is checked.
  auto profile = scratch_ / "film.icc";
  kvtest::WriteFile(profile,
                    "[GAM_0]\r\nDESC=Stored set\r\nRI#=4\r\nGMA=0,0.5,0.44,0.5,0.5,0.38,0\r\n");
  ASSERT_TRUE(driver_->SetType(10, profile.string()));
  auto choose = driver_->Get<bool(int32_t)>("Choose_Plugin_Data");
  EXPECT_TRUE(choose(25));
  Blob b = driver_->Settings();
  EXPECT_EQ(Str(b, 424), "Stored set");
  EXPECT_EQ(I32(b, 424 + 44), 4);
  // The second number of the GMA line, 0.5, has replaced the default 0.85 at this offset.
  EXPECT_EQ(F64(b, 424 + 56 + 8), 0.5);
  EXPECT_FALSE(choose(77));
}

TEST_F(ConfigExports, DialogsWithoutADisplayAreCancelledAndChangeNothing) {
  // The driver's private copy has no interface module beside it.
  driver_->Initialize();
  auto choose = driver_->Get<bool(int32_t)>("Choose_Plugin_Data");
  const Blob before = driver_->Settings();
  // The store file is compared as well as the record, so a cancelled dialog that saved anything
  // would be caught.
  const std::string store = kvtest::ReadFile(StoreFolder() / "store.reg");
  for (int code : {1, 22, 12}) {
    EXPECT_FALSE(choose(code)) << code;
    EXPECT_EQ(driver_->Settings(), before) << code;
  }
  EXPECT_EQ(kvtest::ReadFile(StoreFolder() / "store.reg"), store);
}

// The soft-proof window with its interface module beside the driver but no
// display to show it on: the host's call comes back cancelled, nothing it
// holds or the profile holds has changed, and the driver prints as before.
TEST_F(ConfigExports, SoftProofWithoutADisplayIsCancelledAndTheDriverStillPrints) {
  const std::filesystem::path module =
      std::filesystem::path(KV_DRIVER_PATH).parent_path() / "Vantor_TX40_ui.so";
  if (!std::filesystem::exists(module)) GTEST_SKIP() << "no interface module built";
  struct Case {
    const char *name, *noWindows, *display;
  } cases[] = {{"windows switched off", "1", nullptr},
               {"windows switched off, a display named", "1", ":0"},
               {"no display", nullptr, nullptr},
               {"X server gone", nullptr, ":987"}};
  int n = 0;
  for (const Case &c : cases) {
    // The loop body has many checks, and this adds the case's name to the message of any that
    // fails.
    SCOPED_TRACE(c.name);
    kvtest::EnvScope env{{"KV_NO_WINDOWS", c.noWindows},
                         {"DISPLAY", c.display},
                         {"WAYLAND_DISPLAY", nullptr},
                         {"QT_QPA_PLATFORM", nullptr}};
    // A driver folder of its own with the module beside it: the module is
    // looked for once per loaded driver.
    const std::filesystem::path folder = scratch_ / ("case" + std::to_string(n++));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(module, folder / "Vantor_TX40_ui.so");
    // Lives for one pass of the loop, so the driver is unloaded before the next case sets up its
    // own environment.
    LoadedDriver driver(folder);
    driver.Initialize();
    // The sample profile with its compiled table, in the case's own folder.
    for (const char *name : {"TX40_CMYK_Resin_Paper_600.icc", "TX40_CMYK_Resin_Paper_600.LUT"})
      std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "samples/profiles" / name,
                                 folder / name);
    const auto profile = folder / "TX40_CMYK_Resin_Paper_600.icc";
    const std::string profileBytes = kvtest::ReadFile(profile);
    ASSERT_TRUE(driver.SetType(10, profile.string()));
    const auto out = folder / "after.prn";
    ASSERT_TRUE(driver.SetType(14, out.string()));
    // Taken after the profile and output path were set, so any later difference can only come from
    // the window call.
    const Blob before = driver.Settings();
    const std::string store = kvtest::ReadFile(StoreFolder() / "store.reg");

    EXPECT_FALSE(driver.Get<bool(int32_t)>("Choose_Plugin_Data")(11));
    EXPECT_EQ(driver.Settings(), before);
    EXPECT_EQ(kvtest::ReadFile(profile), profileBytes);
    EXPECT_EQ(kvtest::ReadFile(StoreFolder() / "store.reg"), store);

    // The window left no print handler or picture behind that would stop a job.
    constexpr int kW = 24, kH = 16;
    std::vector<std::uint8_t> pixels(kW * kH * 3);
    // The values run through i * 7 modulo 256, which gives a picture with varied tones, so the job
    // has ink to print.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    // A line of 24 pixels takes 72 bytes, already a multiple of four, so no padding is needed.
    KvBitmap bitmap{kW, kH, 24, kW * 3, pixels.data()};
    const std::int32_t resolution[2] = {300, 300};
    const auto job = Short("after the soft proof");
    // The call returns true on failure, hence ASSERT_FALSE. The output goes to the file set
    // through code 14 above.
    ASSERT_FALSE(driver.Get<bool(KvBitmap *, int32_t, const int32_t *, bool, const uint8_t *,
                                 const uint8_t *)>("Plugin_Rip_BMP")(&bitmap, 1, resolution, true,
                                                                     job.data(), job.data()));
    const std::string bytes = kvtest::ReadFile(out);
    const auto stream = kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
    EXPECT_TRUE(stream.header.has_value());
    EXPECT_TRUE(stream.trailerOffset.has_value());
    EXPECT_TRUE(stream.problems.empty());
    EXPECT_FALSE(stream.passes.empty());
  }
}

TEST_F(ConfigExports, HostBlobWithAForeignInkSetLoadsButDoesNotPrint) {
  driver_->Initialize();
  Blob b = driver_->Settings();
  PutI32(b, 2056, 9);  // InkSet
  driver_->SetSettings(b);
  EXPECT_EQ(I32(driver_->Settings(), 2056), 9) << "a host's blob is taken on its signature";
  auto prepare = driver_->Get<bool(int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t *)>(
      "Prepare_PrintJob");
  auto finish = driver_->Get<void()>("Finalize_PrintJob");
  const auto name = Short("job");
  // As with Plugin_Rip_BMP, true means that the job was refused.
  EXPECT_TRUE(prepare(10, 10, 20, 10, 1, name.data())) << "ink set 9 must not prepare";
  // Called although the preparation failed, so that ending a refused job is covered too.
  finish();
}

TEST_F(ConfigExports, SmallExports) {
  driver_->Initialize();
  auto desc = driver_->Get<void(int32_t, uint8_t *)>("Get_GMA_Desc");
  std::array<std::uint8_t, 256> d;
  d.fill(0x55);
  desc(7, d.data());
  EXPECT_EQ(d[0], 19);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(d.data() + 1), 19), "Not implimented yet");
  // One length byte and 19 characters fill 0 to 19; byte 20 must still be the caller's.
  EXPECT_EQ(d[20], 0x55);

  Blob before = driver_->Settings();
  EXPECT_EQ(driver_->Get<int32_t(int32_t, int32_t)>("Plugin_CustomEvent")(1, 2), 0);
  EXPECT_EQ(driver_->Settings(), before);
  EXPECT_EQ(driver_->Get<int32_t()>("Plugin_Status")(), 0);
}

TEST_F(ConfigExports, PluginSettingsResetsTheJobRecord) {
  driver_->Initialize();
  auto settings = driver_->Get<void(TJobRecord *)>("Get_Plugin_Settings");
  struct Case {
    int inkSet, channels, ribbonPasses;
  };
  // Ink sets 2, 3 and 4 split light inks onto planes of their own: the host
  // must send one pass per plane or those tones are never printed.
  const Case cases[] = {{0, 4, 4}, {1, 6, 6}, {2, 4, 6}, {3, 6, 8},
                        {4, 4, 8}, {5, 8, 8}, {9, 4, 4}};
  for (const Case &c : cases) {
    // Starts from the current settings and overwrites the three fields that matter here, so the
    // resolution stays at the default 600 for the checks below.
    Blob b = driver_->Settings();
    PutI32(b, 2056, c.inkSet);
    PutI32(b, 2060, 4);  // two bits per dot
    PutI32(b, 1976, 0);  // error diffusion
    driver_->SetSettings(b);
    TJobRecord job;
    // The fill makes sure that the values checked below were really written, as zeroed memory
    // would pass the Status check by itself.
    std::memset(&job, 0x33, sizeof job);
    settings(&job);
    EXPECT_EQ(job.Status, 0);
    EXPECT_EQ(job.InkSet, c.inkSet);
    // An ink set outside the known range, 9, gets the same 4 channels and 4 passes as ink set 0.
    EXPECT_EQ(job.ChannelCount, c.channels) << c.inkSet;
    EXPECT_EQ(job.RibbonPasses, c.ribbonPasses) << c.inkSet;
    EXPECT_EQ(job.BitsPerDot, 2);
    EXPECT_EQ(job.ErrorDiffusion, 1);
    EXPECT_EQ(job.ResolutionX, 600);
    // The page size in the record is resolution times millimetres, 600 * 210 = 126000, without a
    // division by 25.4.
    EXPECT_EQ(job.A4Width, 600 * 210);
    EXPECT_EQ(job.A4Height, 600 * 297);
    EXPECT_EQ(job.ImageType, 1);
    EXPECT_EQ(job.Passes, 2);
    EXPECT_EQ(job.PrinterIndex, -1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(job.StatusText + 1), job.StatusText[0]),
              "Initializing Printjob...");
  }
  settings(nullptr);  // resets without copying
}

TEST_F(ConfigExports, BareProfileNameIsCompletedAfterAStoreLoad) {
  RunResult r =
      RunKvhost({"settings", "set", "ProfileName=Gloss.icc", "InkSet=3"}, config_, scratch_.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  driver_->Initialize();
  // The bare name is completed with the folder of the running program, which here is the test
  // itself and not kvhost, although kvhost stored the name.
  std::string host = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(driver_->GetType(10), host + "/Profiles/Gloss.icc");
  EXPECT_EQ(I32(driver_->Settings(), 2056), 3);
}

TEST_F(ConfigExports, SettingsPersistAcrossProcesses) {
  // Each run is a process of its own, so the value can reach the next one only through the store
  // on disk.
  RunResult set = RunKvhost({"datatype", "set", "17", "720"}, config_, scratch_.path());
  ASSERT_EQ(set.exitCode, 0) << set.err;
  RunResult get = RunKvhost({"datatype", "get", "17"}, config_, scratch_.path());
  ASSERT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "720\n");
  RunResult show = RunKvhost({"settings", "show"}, config_, scratch_.path());
  EXPECT_NE(show.out.find("ResolutionX = 720\n"), std::string::npos) << show.out;
  // This process, another host, loads what kvhost saved.
  driver_->Initialize();
  EXPECT_EQ(driver_->GetType(17), "720");
  // Export and import carry the exact blob.
  auto file = scratch_ / "blob.bin";
  ASSERT_EQ(RunKvhost({"settings", "export", file.string()}, config_, scratch_.path()).exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(file), 2336u);
  ASSERT_EQ(RunKvhost({"settings", "reset"}, config_, scratch_.path()).exitCode, 0);
  // Reading 600 after the reset proves that the 720 found after the import comes from the exported
  // file.
  EXPECT_EQ(RunKvhost({"datatype", "get", "17"}, config_, scratch_.path()).out, "600\n");
  ASSERT_EQ(RunKvhost({"settings", "import", file.string()}, config_, scratch_.path()).exitCode, 0);
  EXPECT_EQ(RunKvhost({"datatype", "get", "17"}, config_, scratch_.path()).out, "720\n");
}

TEST_F(ConfigExports, DamagedStoreGivesDefaults) {
  std::filesystem::create_directories(StoreFolder());
  // The value holds 7 bytes instead of 2336 and is followed by stray characters. It is written
  // before Initialize, which is when the store is read.
  kvtest::WriteFile(
      StoreFolder() / "store.reg",
      "[\"\\\\software\\\\Kelvastor\"]\n\"Vantor_TX40\"=hex:0b56616e746f72\n\x01\x02garbage");
  driver_->Initialize();
  Blob b = driver_->Settings();
  EXPECT_EQ(Str(b, 4), "Vantor_TX40");
  EXPECT_EQ(I32(b, 1976), 5);
}

// Needs no driver in this process, so it runs without the fixture and sees only kvhost's output
// and exit code.
TEST(Kvhost, ClearErrorsForBadArgumentsAndAMissingDriver) {
  kvtest::TempDir scratch;
  auto config = scratch / "config";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char *message;
  };
  // Code 2 stands for a command line that is refused, such as an unknown field or a value out of
  // range. Code 1 means that the command was understood but failed, such as an import from a file
  // that is not there.
  const Case cases[] = {
      {{"settings", "set", "NoSuchField=1"}, 2, "unknown field"},
      {{"settings", "set", "InkSet=five"}, 2, "not a valid value"},
      {{"settings", "set", "InkSet"}, 2, "not FIELD=VALUE"},
      {{"settings", "set", "InkSet=9"}, 2, "InkSet must be between 0 and 5 (9 given)"},
      {{"settings", "set", "InkSet=-1"}, 2, "InkSet must be between 0 and 5 (-1 given)"},
      {{"settings", "set", "DotStyle=6"}, 2, "DotStyle must be between 0 and 5"},
      {{"settings", "set", "DitherMethod=7"}, 2, "DitherMethod must be between 0 and 5"},
      {{"settings", "set", "ResolutionX=0"}, 2, "ResolutionX must be between 1 and"},
      {{"settings", "set", "ResolutionY=-600"}, 2, "ResolutionY must be between 1 and"},
      {{"settings", "set", "Passes=0"}, 2, "Passes must be at least 1 (0 given)"},
      {{"settings", "set", "NoiseLevel=129"}, 2, "NoiseLevel must be between 0 and 128"},
      {{"settings", "set", "ScreenAngles[2]=91"}, 2, "ScreenAngles[2] must be between 0 and 90"},
      {{"settings", "frobnicate"}, 2, "unknown settings command"},
      {{"datatype", "get"}, 2, "usage"},
      {{"datatype", "set", "17", "abc"}, 1, "did not accept"},
      {{"settings", "import", (scratch / "none.bin").string()}, 1, "cannot read"},
      {{"nosuchcommand"}, 2, "unknown command"},
  };
  for (const Case &c : cases) {
    RunResult r = RunKvhost(c.args, config, scratch.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << r.err;
    // Only a part of the message is looked for, so the wording around it may change.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // A driver file that does not load.
  kvtest::WriteFile(scratch / "broken.drv", "not a library");
  // RunKvhost has already put the good driver first; the second --driver takes its place.
  RunResult r =
      RunKvhost({"--driver", (scratch / "broken.drv").string(), "info"}, config, scratch.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot load driver"), std::string::npos) << r.err;
  RunResult info = RunKvhost({"info"}, config, scratch.path());
  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("PrinterName   Vantor TX40"), std::string::npos) << info.out;
}

}  // namespace
