/*
 * Drives the print engine against an in-memory channel and checks the bytes it sends. Job prepares
 * settings, buffers and channel; a test then opens the printer, starts the document, sends rows
 * pass by pass, may add cutting commands, and ends the document. Streams are compared with bytes
 * built from the device functions, or decoded back into passes, rows and cuts. The pass number
 * decides which plane PrintRow sends, so the order of StartPage and PrintRow matters. The engine's
 * Failed flag carries errors from one call to the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/footer_file.h"
#include "Drivers/print_core/device/memory_channel.h"
#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/print_core/device/stream_reader.h"
#include "support/test_support.h"

namespace kv {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Matches the engine's halftone hook and copies one byte per dot, ignoring the other arguments.
// memcpy must not be given overlapping blocks, so nothing is copied when source and destination
// are the same row.
void KeepLevels(const std::uint8_t *source, std::uint8_t *destination, std::int32_t *,
                std::int32_t width, std::int32_t, std::int32_t, std::int32_t) {
  if (source != destination) std::memcpy(destination, source, static_cast<std::size_t>(width));
}

// Records messages instead of printing them.
class RecordingUi final : public UiServices {
 public:
  explicit RecordingUi(std::vector<std::string> *log) : log_(log) {}
  void Message(std::string_view text, Severity) override { log_->emplace_back(text); }
  Answer Question(std::string_view text, Buttons, Answer safe) override {
    log_->emplace_back(text);
    // Answers with the choice the caller marked as safe, so a test never waits for a user.
    return safe;
  }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }

 private:
  // Borrowed, not owned: the vector has to outlive this object.
  std::vector<std::string> *log_;
};

// Swaps in a RecordingUi for the lifetime of the object. SetUi hands back the previous services,
// which the destructor reinstalls. That happens in the destructor body, while messages still
// exists, so the recorder never points at a destroyed vector.
struct UiCapture {
  UiCapture() { old = SetUi(std::make_unique<RecordingUi>(&messages)); }
  ~UiCapture() { SetUi(std::move(old)); }
  std::vector<std::string> messages;
  std::unique_ptr<UiServices> old;
};

// A device engine prepared as the job prepares it, printing into memory.
// Plane rows are taken as dot levels (the halftone step is a pass-through)
// so a test can choose the exact dots of every plane.
struct Job {
  explicit Job(std::int32_t inkSet = 0, std::int32_t width = 40, std::int32_t dotStyle = 0,
               MemoryChannel::Faults faults = {}) {
    settings.CutVelocity = 3.0f;
    settings.CutForce = 30;
    // The engine is given a pointer, not a copy, so a test can change settings after this and the
    // engine sees it when it next reads them.
    engine.SetSettings(&settings);
    // Dot style, ink set and halftone method come before AllocateBuffers, because PlaneCount and
    // BitsPerDot are read there to size the buffers.
    engine.DotStyle = dotStyle;
    engine.SetInkSet(inkSet);
    engine.SetHalftoneMethod(1);
    engine.ImageWidth = width;
    engine.ImageLength = 3;
    engine.AllocateBuffers(engine.PlaneCount, engine.BitsPerDot, false, width);
    engine.SetupPlanes();
    // Set after SetHalftoneMethod and SetupPlanes, so the pass-through is the last function
    // assigned and stays in place.
    engine.Halftone = &KeepLevels;
    auto ch = std::make_unique<MemoryChannel>(faults);
    // Taken before the move, which leaves ch empty. The engine owns the channel from then on, and
    // this pointer is valid for as long as the engine keeps it.
    channel = ch.get();
    engine.SetOutputChannel(std::move(ch));
  }
  bool Open() { return engine.OpenPrinter(-1, "job", ""); }
  // Fills plane p with `level` on dots where (x + p) % 3 == 0: each plane
  // gets its own recognisable pattern.
  void FillPattern(std::uint8_t level) {
    const std::int32_t w = engine.Buffers->Width;
    for (int p = 0; p < engine.Buffers->PlaneCount; ++p) {
      auto &row = engine.Buffers->PlaneRows[p];
      // For example, plane 1 gets ink on dots 2, 5, 8 and plane 2 on dots 1, 4, 7.
      for (std::int32_t x = 0; x < w; ++x) row[x] = (x + p) % 3 == 0 ? level : 0;
    }
  }
  std::string Stream() const {
    return std::string(channel->Bytes().begin(), channel->Bytes().end());
  }
  device::DecodedStream Decode() const { return device::ReadDeviceStream(channel->Bytes()); }

  // Declared before the engine, so it is destroyed after it and the engine's pointer stays valid
  // throughout. Copying a Job would leave the copy's engine pointing at the settings of the first.
  TDriverSettings settings{};
  TPrintEngine_Multi engine;
  MemoryChannel *channel = nullptr;
};

// The packed and compressed bytes of one plane pattern, built independently
// of the engine's row path.
std::string ExpectedRow(std::int32_t width, int plane, std::uint8_t level, std::int32_t bits) {
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(width) + 8, 0);
  for (std::int32_t x = 0; x < width; ++x) levels[x] = (x + plane) % 3 == 0 ? level : 0;
  // PackRow works in place: the packed bytes replace the levels at the front of the same vector,
  // and the result says how many there are.
  const std::size_t packed = device::PackRow(levels.data(), width, bits);
  std::vector<std::uint8_t> out(device::PackBitsBound(packed));
  const std::size_t n = device::PackBitsEncode({levels.data(), packed}, out);
  // The header carries the compressed length, so it can be built only after the encoding.
  const auto header = device::EncodeRowHeader(n);
  return std::string(header.begin(), header.end()) + std::string(out.begin(), out.begin() + n);
}

TEST(PrintEngineMultiTest, FourColourJobIsTheDocumentedSequence) {
  Job job(0, 40);
  ASSERT_TRUE(job.Open());
  job.engine.StartDoc();
  for (int pass = 0; pass < 4; ++pass) {
    job.engine.StartPage();
    for (int row = 0; row < 2; ++row) {
      job.FillPattern(1);
      job.engine.PrintRow(*job.engine.Buffers);
    }
    job.engine.EndPage();
  }
  job.engine.StartCut();
  // Flags 6 move with the knife up and flags 0 cut. At 40 units each, the two points become
  // 400,100 and 800,100.
  job.engine.Vector(6, 10.0f, 2.5f);
  job.engine.Vector(0, 20.0f, 2.5f);
  job.engine.EndCut();
  job.engine.EndDoc();
  EXPECT_FALSE(job.engine.Failed);

  std::string expected = device::EncodeJobHeader(false, 40, 3);
  // Planes are printed from last to first. The ribbon code is the plane number plus one, so plane
  // 3 uses code 4, whose ribbon byte is 0x03.
  const std::array<std::uint8_t, 4> ribbons = {0x03, 0x02, 0x01, 0x00};
  const std::array<int, 4> planes = {3, 2, 1, 0};
  for (int pass = 0; pass < 4; ++pass) {
    expected += device::EncodeRibbonSelect(ribbons[pass]);
    expected += ExpectedRow(40, planes[pass], 1, 1);
    expected += ExpectedRow(40, planes[pass], 1, 1);
    expected += device::kEndOfPass;
  }
  expected += device::EncodeCutHeader(false, 3.0f, 30);
  expected += "PU;PA400,100;PD800,100;";
  expected += device::kCutTrailer;
  expected += device::kDocumentTrailer;
  EXPECT_EQ(job.Stream(), expected);
  EXPECT_EQ(job.engine.BytesWritten, static_cast<std::int64_t>(expected.size()));

  // One Write per command, two per row (header, then data).
  const auto &sizes = job.channel->WriteSizes();
  // 30 writes in all: the job header, four passes of six (ribbon selection, two rows of two, end
  // of pass), the cutting header, two points, and the two trailers. Index 1 is the first ribbon
  // selection, so index 2 is a row header.
  ASSERT_EQ(sizes.size(), 1u + 4 * (1 + 2 * 2 + 1) + 1 + 2 + 1 + 1);
  EXPECT_EQ(sizes[0], device::EncodeJobHeader(false, 40, 3).size());
  EXPECT_EQ(sizes[2], device::kRowHeaderSize);
}

TEST(PrintEngineMultiTest, StreamReadsBackIntoPassesRowsAndCuts) {
  for (std::int32_t dotStyle : {0, 4}) {
    for (std::int32_t inkSet : {0, 1, 5}) {
      Job job(inkSet, 77, dotStyle);
      // Has to be set before StartDoc, which builds the job header from it.
      job.settings.UseWax = 1;
      ASSERT_TRUE(job.Open());
      job.engine.StartDoc();
      const std::int32_t bits = job.engine.BitsPerDot;
      // Level 2 needs the upper of the two bits, so a row packed with one bit per dot could not
      // carry it.
      const std::uint8_t level = bits == 2 ? 2 : 1;
      for (int pass = 0; pass < job.engine.PlaneCount; ++pass) {
        job.engine.StartPage();
        for (int row = 0; row < 3; ++row) {
          job.FillPattern(level);
          job.engine.PrintRow(*job.engine.Buffers);
        }
        job.engine.EndPage();
      }
      job.engine.StartCut();
      job.engine.Vector(6, -1.25f, 0.0f);
      // Flags 1 lack the bits 2 and 4 that lift the knife, so this point is a cut. Its y of 4.0
      // becomes 160, and the -1.25 before it becomes -50.
      job.engine.Vector(1, 3.0f, 4.0f);
      job.engine.EndCut();
      job.engine.EndDoc();

      const device::DecodedStream s = job.Decode();
      const std::string what =
          "ink set " + std::to_string(inkSet) + " style " + std::to_string(dotStyle);
      // The text after << is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(s.problems.empty()) << what << ": " << s.problems.front().what;
      ASSERT_TRUE(s.header) << what;
      EXPECT_TRUE(s.header->useWax);
      EXPECT_EQ(s.header->widthParam, 77 + 9);
      EXPECT_EQ(s.header->lengthParam, 3 + 9);
      ASSERT_EQ(s.passes.size(), static_cast<std::size_t>(job.engine.PlaneCount)) << what;
      for (std::size_t k = 0; k < s.passes.size(); ++k) {
        // PrintOrder maps the pass to its plane. Both the ribbon and the dot pattern are derived
        // from that plane, so a row sent under the wrong ribbon is noticed.
        const int plane = job.engine.Buffers->PrintOrder[k];
        EXPECT_EQ(s.passes[k].ribbon, device::RibbonByte(plane + 1)) << what;
        EXPECT_TRUE(s.passes[k].ended);
        ASSERT_EQ(s.passes[k].rows.size(), 3u);
        for (const auto &row : s.passes[k].rows) {
          // 0xEE is no level the pattern uses, so a dot that UnpackRow leaves unwritten fails the
          // comparison below.
          std::vector<std::uint8_t> dots(77, 0xEE);
          device::UnpackRow(
              {reinterpret_cast<const std::uint8_t *>(row.packed.data()), row.packed.size()}, bits,
              dots.size(), dots.data());
          for (int x = 0; x < 77; ++x) {
            ASSERT_EQ(dots[x], (x + plane) % 3 == 0 ? level : 0)
                << what << " pass " << k << " dot " << x;
          }
        }
      }
      ASSERT_EQ(s.cuts.size(), 1u);
      EXPECT_FALSE(s.cuts[0].penMode);
      ASSERT_EQ(s.cuts[0].points.size(), 2u);
      EXPECT_TRUE(s.cuts[0].points[0].move);
      EXPECT_EQ(s.cuts[0].points[0].x, -50);
      EXPECT_FALSE(s.cuts[0].points[1].move);
      EXPECT_EQ(s.cuts[0].points[1].y, 160);
      EXPECT_TRUE(s.cuts[0].ended);
      EXPECT_TRUE(s.trailerOffset);
      EXPECT_TRUE(s.footer.empty());
    }
  }
}

TEST(PrintEngineMultiTest, EmptyRowIsTrimmedToNineDots) {
  Job job(0, 5000);
  ASSERT_TRUE(job.Open());
  job.engine.StartDoc();
  job.engine.StartPage();
  const std::size_t before = job.channel->Bytes().size();
  job.engine.ClearRows();  // 255 = no ink; the stand-in halftone keeps it, so zero the plane
  // The first pass of this ink set prints plane 3, so that is the row that has to be empty.
  std::memset(job.engine.Buffers->PlaneRows[3].data(), 0, 5000);
  job.engine.PrintRow(*job.engine.Buffers);
  // Nine dots at one bit each need two bytes. They go out as a literal of two zeros, 01 00 00, and
  // the header gives that compressed length of three as 03 00.
  EXPECT_EQ(job.Stream().substr(before), "\x1B\x2A\x62\x03\x00\x54\x00\x00\x01\x00\x00"s);
}

TEST(PrintEngineMultiTest, SingleRibbonSendsPlaneZeroWithoutRibbonSelection) {
  Job job(0, 30);
  ASSERT_TRUE(job.Open());
  job.engine.SingleRibbon = true;  // forced before the document: StartDoc clears it
  job.engine.StartDoc();
  EXPECT_FALSE(job.engine.SingleRibbon);
  // Has to follow StartDoc, which would clear the mode again. Code 12 stands for ribbon byte 0x11,
  // checked below.
  job.engine.ForceSingleRibbon(12);
  EXPECT_TRUE(job.engine.SingleRibbon);
  for (int pass = 0; pass < 2; ++pass) {
    job.engine.StartPage();
    job.FillPattern(1);
    job.engine.PrintRow(*job.engine.Buffers);
    job.engine.EndPage();
  }
  job.engine.EndDoc();
  const device::DecodedStream s = job.Decode();
  ASSERT_TRUE(s.problems.empty()) << s.problems.front().what;
  ASSERT_EQ(s.passes.size(), 2u);
  EXPECT_EQ(s.passes[0].ribbon, 0x11);  // the forced selection, sent at once
  EXPECT_FALSE(s.passes[1].ribbon);     // StartPage selects nothing
  // ExpectedRow returns header and compressed data, while the reader's rows are already
  // decompressed. The header is therefore cut off and the rest decoded before comparing.
  const std::string plane0 = ExpectedRow(30, 0, 1, 1).substr(device::kRowHeaderSize);
  std::string packed;
  std::size_t at = 0;
  ASSERT_TRUE(device::PackBitsDecode(
      {reinterpret_cast<const std::uint8_t *>(plane0.data()), plane0.size()}, 1000, packed, at));
  // Both passes must carry plane 0. Without the single ribbon, the first two passes of this ink
  // set would print planes 3 and 2.
  for (int k : {0, 1}) {
    ASSERT_EQ(s.passes[k].rows.size(), 1u);
    EXPECT_EQ(s.passes[k].rows[0].packed, packed) << "pass " << k;
  }
}

TEST(PrintEngineMultiTest, PassesOutsideThePrintOrderSendNoRows) {
  Job job(0, 20);
  ASSERT_TRUE(job.Open());
  job.engine.StartDoc();
  const std::size_t header = job.channel->Bytes().size();
  job.FillPattern(1);
  job.engine.PrintRow(*job.engine.Buffers);  // before the first pass
  EXPECT_EQ(job.channel->Bytes().size(), header);
  for (int pass = 1; pass <= 10; ++pass) {
    job.engine.StartPage();
    // Measured after StartPage, so a ribbon selection does not count as row data.
    const std::size_t before = job.channel->Bytes().size();
    job.FillPattern(1);
    job.engine.PrintRow(*job.engine.Buffers);
    // Four planes: passes 5.. send nothing. Passes 5..8 still select the
    // ribbon their print-order entry names; 9 and 10 have no entry.
    EXPECT_EQ(job.channel->Bytes().size() > before, pass <= 4) << "pass " << pass;
    job.engine.EndPage();
  }
  const device::DecodedStream s = job.Decode();
  ASSERT_EQ(s.passes.size(), 10u);
  EXPECT_EQ(s.passes[4].ribbon, 0x1C);  // PrintOrder entry 4 is plane 4: code 5
  EXPECT_FALSE(s.passes[8].ribbon);
  EXPECT_FALSE(s.passes[9].ribbon);
}

TEST(PrintEngineMultiTest, RibbonCodeWithoutARibbonByteSendsNothing) {
  Job job;
  ASSERT_TRUE(job.Open());
  for (std::int32_t code : {0, 16, -3}) {
    const std::size_t before = job.channel->Bytes().size();
    job.engine.SelectRibbon(code);
    EXPECT_EQ(job.channel->Bytes().size(), before) << code;
  }
  job.engine.SelectRibbon(15);
  // StartDoc was not called, so there is no job header and the whole stream is this one selection.
  // Code 15 is the highest with a ribbon byte.
  EXPECT_EQ(job.Stream(), device::EncodeRibbonSelect(0x23));
}

TEST(PrintEngineMultiTest, SettingsReachTheStreamWhenTheCommandIsBuilt) {
  Job job;
  ASSERT_TRUE(job.Open());
  job.settings.UseWax = 1;
  job.engine.StartDoc();
  job.settings.UseWax = 0;  // read at StartDoc, not later
  job.settings.CutVelocity = 7.25f;
  job.settings.CutForce = 120;
  job.engine.StartCut();
  job.settings.PenMode = 1;
  // The second header is built from the settings as they are now: pen mode replaces the 7.25 and
  // 120 that the first one used.
  job.engine.StartCut();
  const std::string s = job.Stream();
  EXPECT_NE(s.find("\x1B\x26\x6C\x1A\x00\x4D"sv), std::string::npos);
  // 7.25 is an exact tie and goes to the even digit, giving 7.2.
  EXPECT_NE(s.find("ST1;VS7.2;!FS120;PU0,0;"), std::string::npos);
  EXPECT_NE(s.find("ST0;VS4.0;!FS30;PU0,0;"), std::string::npos);
}

// The Footer field holds 40 characters, so the files are named relative to
// a scratch working folder.
struct InFolder {
  // The working folder belongs to the whole process, so the old one is remembered and restored
  // when the object goes out of scope.
  explicit InFolder(const std::filesystem::path &dir) : old(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(old); }
  std::filesystem::path old;
};

TEST(PrintEngineMultiTest, FooterFileIsAppendedWhenItCanBeRead) {
  kvtest::TempDir dir;
  // Declared after dir and so destroyed first: the process leaves the folder before TempDir goes
  // away.
  InFolder cwd(dir.path());
  // The literal is split because E is a hex digit and the escape would otherwise read on as 1BE.
  // The s suffix keeps the zero byte, where a plain C string would end.
  const std::string footerBytes =
      "\x1B"
      "E\x00\xFF footer"s;
  namespace fs = std::filesystem;
  // Permissions are set explicitly, so the result does not depend on the umask the tests run
  // under.
  const auto everyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read;
  kvtest::WriteFile(dir / "footer.bin", footerBytes);
  fs::permissions(dir / "footer.bin", everyone);
  std::filesystem::create_directory(dir / "folder");
  // A footer is a small trailer anyone may read: a private file (a key, when
  // the job runs as root) must not be copied into a spool file, and a pipe
  // must not stall the job.
  kvtest::WriteFile(dir / "private.bin", "secret");
  fs::permissions(dir / "private.bin", fs::perms::owner_read | fs::perms::owner_write);
  const std::string largest(device::kMaxFooterBytes, 'x');
  kvtest::WriteFile(dir / "largest.bin", largest);
  fs::permissions(dir / "largest.bin", everyone);
  // One byte over the limit is refused as a whole rather than cut short, while a file of exactly
  // the limit is appended.
  kvtest::WriteFile(dir / "large.bin", largest + "x");
  fs::permissions(dir / "large.bin", everyone);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  struct Case {
    std::string name;
    std::string appended;
    // True when something exists under the name but is not used as a footer. A missing file and an
    // empty name do not count as skipped.
    bool skipped;
  };
  const std::vector<Case> cases = {
      {"footer.bin", footerBytes, false},
      {"missing.bin", "", false},
      {"", "", false},
      {"folder", "", true},  // exists, cannot be read as a file
      {"private.bin", "", true},
      {"largest.bin", largest, false},
      {"large.bin", "", true},
      {"pipe", "", true},
  };
  for (const Case &c : cases) {
    Job job;
    SetShortString(job.settings.Footer, c.name);
    ASSERT_TRUE(job.Open());
    // Without StartDoc the stream holds just the document trailer and, in a second write, the
    // footer.
    job.engine.EndDoc();
    EXPECT_EQ(job.Stream(), std::string(device::kDocumentTrailer) + c.appended) << c.name;
    EXPECT_EQ(job.channel->WriteSizes().size(), c.appended.empty() ? 1u : 2u) << c.name;
    EXPECT_EQ(job.engine.FooterSkipped, c.skipped) << c.name;
    EXPECT_EQ(job.Decode().footer, c.appended);
  }
}

TEST(PrintEngineMultiTest, OpenPrinterHandsTheJobToTheChannel) {
  Job job;
  // A leftover count, planted to show that opening starts again from 0.
  job.engine.BytesWritten = 99;
  ASSERT_TRUE(job.engine.OpenPrinter(3, "Poster", "/tmp/out.prn"));
  EXPECT_TRUE(job.engine.PrinterOpen);
  EXPECT_FALSE(job.engine.Failed);
  EXPECT_EQ(job.engine.BytesWritten, 0);
  EXPECT_EQ(job.channel->PrinterIndex(), 3);
  EXPECT_EQ(job.channel->OutputFile(), "/tmp/out.prn");
  EXPECT_EQ(job.channel->DocumentName(), "Poster");
  EXPECT_EQ(job.channel->DataType(), "RAW");
  // Opening the printer also starts the document and a page on the channel. ClosePrinter has to
  // end them again, which the last checks confirm.
  EXPECT_TRUE(job.channel->InPage());
  EXPECT_TRUE(job.engine.ClosePrinter());
  EXPECT_FALSE(job.engine.PrinterOpen);
  EXPECT_FALSE(job.channel->IsOpen());
  EXPECT_FALSE(job.channel->InDoc());
}

TEST(PrintEngineMultiTest, FailedOpenLeavesFailedSetAndClosesWhatWasOpened) {
  struct Case {
    const char *name;
    MemoryChannel::Faults faults;
    bool message;
  };
  std::vector<Case> cases(3);
  cases[0] = {"queue", {}, false};
  cases[0].faults.failOpen = true;
  cases[1] = {"document", {}, true};
  cases[1].faults.failStartDoc = true;
  cases[2] = {"page", {}, false};
  cases[2].faults.failStartPage = true;
  for (const Case &c : cases) {
    // Declared before the Job so that it outlives it, and created anew for each case so that
    // messages of an earlier one are not counted.
    UiCapture ui;
    Job job(0, 40, 0, c.faults);
    EXPECT_FALSE(job.Open()) << c.name;
    EXPECT_TRUE(job.engine.Failed) << c.name;
    EXPECT_FALSE(job.engine.PrinterOpen) << c.name;
    EXPECT_FALSE(job.channel->IsOpen()) << c.name;
    EXPECT_FALSE(job.channel->InDoc()) << c.name;
    // Only a failed document start tells the user, with the error number.
    if (c.message) {
      ASSERT_EQ(ui.messages.size(), 1u) << c.name;
      EXPECT_EQ(ui.messages[0], std::to_string(MemoryChannel::kPlantedError));
    } else {
      EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
    EXPECT_FALSE(job.engine.ClosePrinter()) << c.name;  // only fails, nothing breaks
  }
  Job noChannel;
  noChannel.engine.SetOutputChannel(nullptr);
  EXPECT_FALSE(noChannel.Open());
  EXPECT_TRUE(noChannel.engine.Failed);
  noChannel.engine.StartDoc();  // writes go nowhere and keep Failed set
  EXPECT_TRUE(noChannel.engine.Failed);
  EXPECT_FALSE(noChannel.engine.ClosePrinter());
}

TEST(PrintEngineMultiTest, FailedWriteSetsFailedForGoodAndCountsWhatWasWritten) {
  MemoryChannel::Faults faults;
  const std::size_t header = device::EncodeJobHeader(false, 40, 3).size();
  // The job header fits completely, so StartDoc succeeds and the first StartPage is the call that
  // fails.
  faults.writeLimit = header + 3;  // fails inside the ribbon selection
  Job job(0, 40, 0, faults);
  ASSERT_TRUE(job.Open());
  job.engine.StartDoc();
  EXPECT_FALSE(job.engine.Failed);
  job.engine.StartPage();
  EXPECT_TRUE(job.engine.Failed);
  // The three bytes of the ribbon selection that still went out are counted. After the failure the
  // later row adds nothing to the count.
  EXPECT_EQ(job.engine.BytesWritten, static_cast<std::int64_t>(header + 3));
  job.FillPattern(1);
  job.engine.PrintRow(*job.engine.Buffers);
  EXPECT_TRUE(job.engine.Failed);
  EXPECT_EQ(job.engine.BytesWritten, static_cast<std::int64_t>(header + 3));
}

TEST(PrintEngineMultiTest, RowThatCannotFitTheOutputBufferIsRefused) {
  // Buffers sized for one bit per dot while the engine packs two bits: a
  // noisy row would overrun the buffer; the engine refuses it instead.
  Job job(0, 400);
  job.engine.AllocateBuffers(4, 1, false, 400);
  // Repeated because AllocateBuffers has just set up new buffers.
  job.engine.SetupPlanes();
  // Changed after the allocation on purpose, since the buffers must keep their one-bit size. At
  // two bits, 400 dots pack into 100 bytes instead of 50.
  job.engine.BitsPerDot = 2;
  ASSERT_TRUE(job.Open());
  job.engine.StartDoc();
  job.engine.StartPage();
  // Plane 3 is the one the first pass prints.
  auto &row = job.engine.Buffers->PlaneRows[3];
  // Four dots to a byte, this pattern gives three different bytes in turn. No byte equals its
  // neighbour, so compression cannot shorten the row.
  for (int x = 0; x < 400; ++x) row[x] = static_cast<std::uint8_t>((x * 7 + x / 3) % 4);
  EXPECT_THROW(job.engine.PrintRow(*job.engine.Buffers), EngineError);
}

}  // namespace
}  // namespace kv
