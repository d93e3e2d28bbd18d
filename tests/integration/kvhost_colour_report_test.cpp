// kvhost inspect as a profile maker runs it: a child process, a profile on
// disk, twelve lines on standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/colour_report_forms.h"
#include "support/test_support.h"

// Runs the inspect command as a child process and checks its exit code, its error text and its
// report. Lines splits the report and ExpectWellFormed matches it line by line. One test builds a
// profile whose constant table makes exact ink numbers predictable; another takes a profile from
// the samples folder and so checks only rough proportions.
extern char **environ;

namespace {

using kvtest::RunResult;

RunResult Inspect(const std::vector<std::string> &args, const kvtest::TempDir &scratch) {
  std::vector<std::string> all = {KV_KVHOST_PATH, "inspect"};
  all.insert(all.end(), args.begin(), args.end());
  return kvtest::RunProgram(all, scratch / "config", scratch.path());  // no stored settings
}

// A final newline adds no empty entry, so twelve terminated lines give twelve entries; a blank
// line in between would still count.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// The twelve line forms; the inks of line 6 are captured.
void ExpectWellFormed(const std::vector<std::string> &lines, std::vector<int> *inks) {
  const auto &forms = kvtest::ColourReportForms();
  ASSERT_EQ(lines.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(lines[i], m, forms[i])) << i << ": " << lines[i];
    if (i == 5 && inks && m.size() == 7)
      for (int k = 1; k <= 6; ++k) inks->push_back(std::stoi(m[k]));
  }
}

// A profile with a table of the same inks at every node.
std::filesystem::path WriteProfile(const kvtest::TempDir &dir) {
  // 65 nodes a side make 274625 nodes of 8 bytes after 104 leading bytes, 2197104 bytes in all.
  std::string lut(104 + 65 * 65 * 65 * 8, '\0');
  const std::int32_t magic = 567;
  std::memcpy(lut.data(), &magic, 4);
  for (std::size_t n = 0; n < 65u * 65 * 65; ++n) {
    const unsigned char inks[8] = {30, 90, 60, 20, 0, 5, 0, 0};
    std::memcpy(lut.data() + 104 + 8 * n, inks, 8);
  }
  // The settings text below names no table, so the shared stem, flat, is what ties this file to
  // flat.icc.
  kvtest::WriteFile(dir / "profiles/flat.LUT", lut);
  const auto path = dir / "profiles/flat.icc";
  kvtest::WriteFile(path,
                    "[PrintedSettings]\r\nUCR_X1=1\r\nUCR_Y1=0.5\r\nUCR_X2=1\r\nUCR_Y2=0\r\n"
                    "UCR_MaxInk=1020\r\nUCR_MODE=1\r\n[GMA_0]\r\nDESC=flat\r\n");
  return path;
}

TEST(KvhostInspect, PrintsTheTwelveLinesWithTheProfilesInks) {
  kvtest::TempDir dir;
  const auto profile = WriteProfile(dir);
  RunResult r = Inspect({"--profile", profile.string(), "255", "0", "0"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = Lines(r.out);
  ExpectWellFormed(lines, nullptr);
  EXPECT_EQ(lines[0], "RGB  : 255 , 0 , 0");
  EXPECT_EQ(lines[5], "INK     : 30 , 90 , 60 , 20 , 0 , 5");
  // No black generation (K only) and no limit: the amounts pass unchanged.
  EXPECT_EQ(lines[7], "INK-LM: 30 , 90 , 60 , 20 , 0 , 5");
  // The same six amounts in two-digit hexadecimal: 30 is 1E, 90 is 5A, 60 is 3C.
  EXPECT_EQ(lines[10], "1E,5A,3C,14,00,05,C,0,0,0,255");

  r = Inspect({"--profile", profile.string(), "--lab", "50", "-20.4", "33"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ExpectWellFormed(Lines(r.out), nullptr);
}

TEST(KvhostInspect, RefusesBadArgumentsAndMissingProfiles) {
  kvtest::TempDir dir;
  // In turn: too few values, one above 255, one that is no number, a Lab colour short of a value,
  // one below 0. Exit code 2 keeps these apart from the 1 of a missing profile.
  const std::vector<std::string> bad[] = {
      {"255", "0"}, {"256", "0", "0"}, {"1", "2", "x"}, {"--lab", "50", "0"}, {"-1", "0", "0"}};
  for (const auto &args : bad) EXPECT_EQ(Inspect(args, dir).exitCode, 2) << args[0];
  RunResult r = Inspect({"--profile", (dir / "nothing.icc").string(), "1", "2", "3"}, dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("nothing.icc"), std::string::npos);
}

// The bundled sample profile, once it is in the repository.
TEST(KvhostInspect, SampleProfileSeparatesRedIntoInk) {
  std::filesystem::path sample;
  std::error_code ec;
  // With ec a missing folder gives an empty loop instead of an exception, and the test is skipped.
  // Of several profiles the last one listed is used.
  for (const auto &e :
       std::filesystem::directory_iterator(kvtest::SourceDir() / "samples/profiles", ec))
    if (e.path().extension() == ".icc") sample = e.path();
  if (sample.empty()) GTEST_SKIP() << "no sample profile in samples/profiles";
  kvtest::TempDir dir;
  RunResult r = Inspect({"--profile", sample.string(), "255", "0", "0"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no compiled table"), std::string::npos) << r.err;
  std::vector<int> inks;
  ExpectWellFormed(Lines(r.out), &inks);
  ASSERT_EQ(inks.size(), 6u);
  int total = 0;
  for (int v : inks) total += v;
  EXPECT_GT(total, 0) << r.out;
  // Red is magenta and yellow, hardly any cyan.
  EXPECT_GT(inks[2], 100) << r.out;
  EXPECT_GT(inks[3], 100) << r.out;
  EXPECT_LT(inks[1], inks[2]) << r.out;
}

}  // namespace
