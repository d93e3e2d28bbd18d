// The INI layer on a profile of realistic size (about 300 KB: curves, black
// generation tables, a gamut descriptor of 441 lines, 21 GMA sections).
// Anchor: reading the same file into memory and counting its lines; the
// counter "x_read" is our time over the anchor's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string SyntheticProfile() {
  std::ostringstream o;
  o << "[Profile Info]\r\nProfile_Desc=Synthetic gloss film\r\nInk_Set=CMYK\r\n"
    << "[Search Info]\r\nProfile_Catagory=CLR\r\nPRN_Catagory=VANTOR_TX\r\nINK_Set=CMYK\r\n"
    << "Output_Catagory=HIRES\r\n"
    << "[PrintedSettings]\r\nXResolution=600\r\nUCR_X1=0.1\r\nUCR_MaxInk=1020\r\nInkset=0\r\n";
  auto table = [&](const char *key) {
    o << key << "=";
    for (int i = 0; i < 256; ++i) o << (i * 7 % 256) << (i < 255 ? "," : "\r\n");
  };
  o << "[Curves]\r\n";
  for (const char *k : {"Black", "Cyan", "Magenta", "Yellow", "Orange", "Green", "Red", "Blue"})
    table(k);
  o << "[Black Generation]\r\n";
  for (const char *k :
       {"KR_TO_L", "L_TO_KR", "CR_TO_L", "L_TO_CR", "MR_TO_L", "L_TO_MR", "YR_TO_L", "L_TO_YR"})
    table(k);
  o << "[GBD]\r\nCOUNT=441\r\n";
  const std::string line(560, 'Q');
  for (int i = 0; i < 441; ++i) o << i << "=" << line << "\r\n";
  for (int n = 0; n <= 20; ++n) {
    o << "[GMA_" << n << "]\r\nDESC=Set " << n << "\r\nRI#=" << n % 6 << "\r\nM#=0\r\n"
      << "GMA=0.0000,0.8500,0.4400,0.5000,0.5000,0.3800,0\r\n";
    for (int h = 0; h < 12; ++h)
      o << "H#" << h
        << "=0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0\r\n";
  }
  return o.str();
}

const std::filesystem::path &ProfileFile() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / "kv_ini_bench_profile.icc";
    std::ofstream(p, std::ios::binary) << SyntheticProfile();
    return p;
  }();
  return path;
}

// Reading the file and finding its line ends: what any parser must at least do.
std::size_t ReadAndCountLines() {
  std::ifstream in(ProfileFile(), std::ios::binary);
  std::string text(static_cast<std::size_t>(std::filesystem::file_size(ProfileFile())), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

double AnchorSeconds() {
  static const double seconds = [] {
    double best = 1e9;
    for (int r = 0; r < 300; ++r) {
      auto t0 = Clock::now();
      benchmark::DoNotOptimize(ReadAndCountLines());
      best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
  }();
  return seconds;
}

void Report(benchmark::State &state) {
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(ProfileFile()));
  state.counters["x_read"] =
      benchmark::Counter(AnchorSeconds() * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadFileAnchor(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndCountLines());
  Report(state);
}
BENCHMARK(BM_ReadFileAnchor)->Unit(benchmark::kMicrosecond);

void BM_IniLoad(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(kv::ini::IniFile::Load(ProfileFile()));
  Report(state);
}
BENCHMARK(BM_IniLoad)->Unit(benchmark::kMicrosecond);

// What selecting a rendering intent costs: one parse, then the search for
// the intent's section among 21 and the read of its 16 keys.
void BM_SelectIntentFromProfile(benchmark::State &state) {
  kv::gamut::ColourEngine().profile.ProfilePath = ProfileFile().string();
  kv::gamut::ColourEngine().profile.ProfileLoaded = true;
  TGmaRecord r{};
  for (auto _ : state) {
    kv::gamut::SelectGmaByIntent(r, 5);
    benchmark::DoNotOptimize(r);
  }
  kv::gamut::ColourEngine().profile.ProfileLoaded = false;
  Report(state);
}
BENCHMARK(BM_SelectIntentFromProfile)->Unit(benchmark::kMicrosecond);

// Writing the settings' GMA set back into the profile: parse, 16 in-place
// writes, full text and an atomic save.
void BM_WriteGmaIntoProfile(benchmark::State &state) {
  auto copy = std::filesystem::temp_directory_path() / "kv_ini_bench_write.icc";
  std::filesystem::copy_file(ProfileFile(), copy,
                             std::filesystem::copy_options::overwrite_existing);
  TGmaRecord r{};
  kv::gamut::GmaSetDefaults(r);
  for (auto _ : state) benchmark::DoNotOptimize(kv::gamut::GmaWrite(r, "GAM_0", copy));
  std::filesystem::remove(copy);
  Report(state);
}
BENCHMARK(BM_WriteGmaIntoProfile)->Unit(benchmark::kMicrosecond);

// Lookups on a parsed document must not rescan it: the cost of a lookup in
// the last section equals that in the first.
void BM_LookupsOnParsedProfile(benchmark::State &state) {
  kv::ini::IniFile doc = kv::ini::IniFile::Load(ProfileFile());
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.Find("GMA_20", "H#11"));
    benchmark::DoNotOptimize(doc.Find("Profile Info", "Profile_Desc"));
  }
}
BENCHMARK(BM_LookupsOnParsedProfile);

}  // namespace
