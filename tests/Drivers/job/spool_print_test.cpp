/*
 * Checks SpoolPrintFile, which sends a finished print file to a printer queue unchanged, in blocks
 * of 16384 bytes. The data runs from a temporary file into an OutputChannel, and each block is
 * reported to a SpoolProgress, which can also ask for an abort. Channels that keep their bytes in
 * memory and a scripted user interface let the tests compare data, calls and messages. The result
 * is false when the document cannot start or is refused at its end, but true when the copy loop
 * ran and was cut short by a failed write or an abort.
 */
#include "Drivers/job/spool_print.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Drivers/print_core/device/memory_channel.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv {
namespace {

std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  // The first term alone repeats every 256 bytes, so all blocks of 16384 = 64 * 256 bytes would
  // look alike. Adding i / 977 shifts the pattern along the file, so a lost or swapped block
  // shows.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  return s;
}

std::string Sent(const MemoryChannel &ch) {
  return {ch.Bytes().begin(), ch.Bytes().end()};
}

// Records what the spooling window would show.
struct RecordingProgress : SpoolProgress {
  std::vector<int> percents;
  std::vector<bool> failures;
  std::string fileName;
  std::uint64_t size = 0;
  int abortAfter = -1;  // blocks after which the user confirms Abort
  bool finished = false;
  void Started(std::string_view name, std::uint64_t s) override {
    fileName = name;
    size = s;
  }
  void BlockSent(std::uint64_t, int percent, bool failed) override {
    percents.push_back(percent);
    failures.push_back(failed);
  }
  bool AbortRequested() override {
    // `percents` gets an entry for each block reported, failed ones too, so its size is the number
    // of blocks done. A negative abortAfter never aborts.
    return abortAfter >= 0 && static_cast<int>(percents.size()) >= abortAfter;
  }
  void Finished() override { finished = true; }
};

// A queue whose writes fail on chosen calls (0-based) and work otherwise.
class FlakyChannel final : public OutputChannel {
 public:
  explicit FlakyChannel(std::set<int> failingWrites) : failing_(std::move(failingWrites)) {}
  bool Open(std::int32_t i, std::string_view f) override { return inner.Open(i, f); }
  bool StartDoc(std::string_view d, std::string_view t) override { return inner.StartDoc(d, t); }
  bool StartPage() override { return inner.StartPage(); }
  std::size_t Write(std::span<const std::uint8_t> bytes) override {
    // calls_ counts failed attempts too, so {1} fails just the second block. Returning 0 reports
    // that nothing was taken, and the bytes do not reach `inner`.
    if (failing_.count(calls_++)) {
      failed_ = true;
      return 0;
    }
    return inner.Write(bytes);
  }
  bool EndPage() override { return inner.EndPage(); }
  bool EndDoc() override { return inner.EndDoc(); }
  bool Close() override { return inner.Close(); }
  // failed_ is never cleared, so this stays true even when later writes work. The copy has to
  // judge a block by what its own Write returned.
  bool Failed() const override { return failed_ || inner.Failed(); }
  std::int32_t LastErrorCode() const override { return 28; }
  std::string LastErrorText() const override { return "No space left on device"; }
  MemoryChannel inner;

 private:
  std::set<int> failing_;
  int calls_ = 0;
  bool failed_ = false;
};

class SpoolPrint : public ::testing::Test {
 protected:
  // Each call overwrites the same job.prn, so only the latest file exists.
  std::string MakeFile(std::size_t n) {
    auto path = (dir / "job.prn").string();
    kvtest::WriteFile(path, Pattern(n));
    return path;
  }
  kvtest::TempDir dir;
  kvtest::ScopedScriptedUi ui;
  RecordingProgress progress;
};

TEST_F(SpoolPrint, CopiesTheFileUnchangedInFixedBlocks) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> blocks;
  };
  // 40000 bytes make two full blocks and 40000 - 32768 = 7232 more. A file of exactly 16384 bytes
  // must not be followed by an empty block.
  for (const Case &c : {Case{40000, {16384, 16384, 7232}}, Case{16384, {16384}},
                        Case{16385, {16384, 1}}, Case{1, {1}}}) {
    MemoryChannel ch;
    RecordingProgress p;
    const auto path = MakeFile(c.size);
    ASSERT_TRUE(SpoolPrintFile(path, 2, ch, p)) << c.size;
    EXPECT_EQ(Sent(ch), Pattern(c.size));
    EXPECT_EQ(ch.WriteSizes(), c.blocks) << c.size;
    EXPECT_EQ(ch.PrinterIndex(), 2);
    EXPECT_EQ(ch.OutputFile(), "");
    EXPECT_EQ(ch.DocumentName(), "Kelvastor");
    EXPECT_EQ(ch.DataType(), "RAW");
    EXPECT_FALSE(ch.IsOpen()) << "the queue is closed after the copy";
    EXPECT_EQ(p.percents.back(), 100);
    EXPECT_EQ(p.fileName, "job.prn");
    EXPECT_EQ(p.size, c.size);
    EXPECT_TRUE(p.finished);
  }
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_TRUE(ui->questions.empty());
}

TEST_F(SpoolPrint, OneMegabyteReachesFullProgressAfterSixtyFourBlocks) {
  MemoryChannel ch;
  ASSERT_TRUE(SpoolPrintFile(MakeFile(1048576), 0, ch, progress));
  ASSERT_EQ(progress.percents.size(), 64u);
  // Percentages are cut, not rounded: block 32 of 64 gives 50, and block 63 gives 6300 / 64 =
  // 98.4, shown as 98.
  EXPECT_EQ(progress.percents[31], 50);
  EXPECT_EQ(progress.percents[62], 98);
  EXPECT_EQ(progress.percents[63], 100);
}

TEST_F(SpoolPrint, AnEmptyFileRunsADocumentWithNoData) {
  MemoryChannel ch;
  // An empty file is not a failure: the document is started and closed without a single block, and
  // one message tells the user.
  EXPECT_TRUE(SpoolPrintFile(MakeFile(0), 0, ch, progress));
  EXPECT_TRUE(ch.Bytes().empty());
  EXPECT_EQ(ch.DocumentName(), "Kelvastor") << "the document was started";
  EXPECT_FALSE(ch.IsOpen());
  EXPECT_TRUE(progress.percents.empty()) << "the progress bar stays at 0";
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].find("empty"), std::string::npos);
}

TEST_F(SpoolPrint, NothingStartsWithoutAQueueOrAReadableFile) {
  struct Case {
    std::string name;
    std::string path;
    std::int32_t index;
    std::string expected;
  };
  const auto good = MakeFile(100);
  const auto missing = (dir / "missing.prn").string();
  // Both cases fail on the file before a document is started. A folder exists and so gets past a
  // check for a missing file, but it cannot be read as one.
  for (const Case &c : {Case{"missing file", missing, -1, missing + "\": No such file"},
                        Case{"a folder", dir.path().string(), 0, "Cannot read the print file"}}) {
    // A user interface for each case starts with no messages, so exactly one can be expected every
    // time.
    kvtest::ScopedScriptedUi local;
    MemoryChannel ch;
    EXPECT_FALSE(SpoolPrintFile(c.path, c.index, ch, progress)) << c.name;
    EXPECT_TRUE(ch.WriteSizes().empty()) << c.name;
    EXPECT_EQ(ch.DocumentName(), "") << c.name << ": no document was started";
    ASSERT_EQ(local->messages.size(), 1u) << c.name;
    EXPECT_EQ(local->messages[0].rfind("Unable to Print!\r\r", 0), 0u) << local->messages[0];
    EXPECT_NE(local->messages[0].find(c.expected), std::string::npos) << local->messages[0];
  }
}

TEST_F(SpoolPrint, MinusOneIsTheDefaultQueueAsForJobs) {
  MemoryChannel ch;
  const auto path = MakeFile(40000);
  EXPECT_TRUE(SpoolPrintFile(path, -1, ch, progress));
  // The -1 reaches the channel unchanged; choosing the default queue is left to it.
  EXPECT_EQ(ch.PrinterIndex(), -1);
  EXPECT_EQ(Sent(ch), kvtest::ReadFile(path));
  EXPECT_TRUE(ui->messages.empty());
}

// A queue that takes every block but refuses the document at its end, where
// the print service commits the job.
class RefusingEndChannel final : public OutputChannel {
 public:
  // Chooses which closing call refuses: EndDoc when true, Close when false.
  explicit RefusingEndChannel(bool failEndDoc) : failEndDoc_(failEndDoc) {}
  bool Open(std::int32_t i, std::string_view f) override { return inner.Open(i, f); }
  bool StartDoc(std::string_view d, std::string_view t) override { return inner.StartDoc(d, t); }
  bool StartPage() override { return inner.StartPage(); }
  std::size_t Write(std::span<const std::uint8_t> b) override { return inner.Write(b); }
  bool EndPage() override { return inner.EndPage(); }
  bool EndDoc() override {
    // The inner channel still ends its document, so its own state stays in order and only the
    // answer is changed.
    inner.EndDoc();
    failed_ = failed_ || failEndDoc_;
    return !failEndDoc_;
  }
  bool Close() override {
    inner.Close();
    // When EndDoc was the one to refuse, Close works and returns true, yet failed_ stays set from
    // before.
    failed_ = failed_ || !failEndDoc_;
    return failEndDoc_;
  }
  bool Failed() const override { return failed_; }
  std::int32_t LastErrorCode() const override { return failed_ ? 1 : 0; }
  std::string LastErrorText() const override {
    return failed_ ? "client-error-document-format-not-supported" : "";
  }
  MemoryChannel inner;

 private:
  bool failEndDoc_;
  bool failed_ = false;
};

TEST_F(SpoolPrint, ARefusalAtTheEndIsReportedNotShownAsSuccess) {
  for (bool failEndDoc : {true, false}) {
    kvtest::ScopedScriptedUi local;
    RefusingEndChannel ch(failEndDoc);
    EXPECT_FALSE(SpoolPrintFile(MakeFile(30000), 0, ch, progress))
        << (failEndDoc ? "EndDoc" : "Close") << " refused: nothing will print";
    // All the bytes were taken, so the writes alone give no hint of the refusal; the results of
    // EndDoc and Close have to be checked too.
    EXPECT_EQ(ch.inner.Bytes().size(), 30000u);
    ASSERT_EQ(local->messages.size(), 1u);
    EXPECT_EQ(local->messages[0], "Printing Error:client-error-document-format-not-supported");
  }
}

TEST_F(SpoolPrint, QueueThatCannotStartFailsWithUnableToPrint) {
  struct Case {
    MemoryChannel::Faults faults;
    std::string text;
  };
  const auto path = MakeFile(100);
  for (const Case &c : {Case{{.failOpen = true}, "Access is denied."},
                        Case{{.failStartDoc = true}, "The printer is out of paper."},
                        Case{{.failStartPage = true}, "The printer is not ready."}}) {
    kvtest::ScopedScriptedUi local;
    MemoryChannel ch(c.faults);
    EXPECT_FALSE(SpoolPrintFile(path, 0, ch, progress));
    EXPECT_TRUE(ch.Bytes().empty());
    // The steps that did succeed must be undone: when StartPage fails, the queue is already open
    // and the document already started.
    EXPECT_FALSE(ch.IsOpen()) << c.text;
    EXPECT_FALSE(ch.InDoc()) << c.text;
    ASSERT_EQ(local->messages.size(), 1u);
    EXPECT_EQ(local->messages[0], "Unable to Print!\r\r" + c.text);
  }
}

TEST_F(SpoolPrint, FailedWriteAsksAndAbortEndsTheCopy) {
  // The first block of 16384 bytes fits under the limit of 20000; the second would bring the total
  // to 32768 and fails.
  MemoryChannel ch({.writeLimit = 20000});
  EXPECT_TRUE(SpoolPrintFile(MakeFile(60000), 0, ch, progress)) << "the copy loop ran";
  // A file of 60000 bytes would take four blocks, so two writes show that the copy stopped at the
  // failure.
  EXPECT_EQ(ch.WriteSizes().size(), 2u) << "no block after the failed one";
  ASSERT_EQ(ui->questions.size(), 1u);
  EXPECT_EQ(ui->questions[0],
            "There was a problem with the current print job.\rDo you wish to continue?");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0], "Printing Error:The printer is out of paper.");
  EXPECT_EQ(progress.failures, (std::vector<bool>{false, true}));
  EXPECT_FALSE(ch.IsOpen());
}

TEST_F(SpoolPrint, RetrySkipsTheFailedBlockAndGoesOn) {
  FlakyChannel ch({1});
  ui->answers = {Answer::Retry};
  const std::string data = Pattern(3 * 16384 + 10);
  kvtest::WriteFile(dir / "job.prn", data);
  EXPECT_TRUE(SpoolPrintFile((dir / "job.prn").string(), 0, ch, progress));
  // Retry does not send the failed block again: block 0 arrives, block 1 is missing, and the data
  // goes on from byte 32768.
  EXPECT_EQ(Sent(ch.inner), data.substr(0, 16384) + data.substr(2 * 16384));
  EXPECT_EQ(ui->questions.size(), 1u);
  EXPECT_TRUE(ui->messages.empty());
  // The fourth entry is the last block of 10 bytes. The two after the failure count as sent
  // although the channel still reports Failed.
  EXPECT_EQ(progress.failures, (std::vector<bool>{false, true, false, false}));
}

TEST_F(SpoolPrint, ConfirmedAbortStopsAfterTheCurrentBlock) {
  MemoryChannel ch;
  // Ten blocks are waiting; the abort is noticed once two are reported, which leaves 2 * 16384 =
  // 32768 bytes sent and the queue closed.
  progress.abortAfter = 2;
  EXPECT_TRUE(SpoolPrintFile(MakeFile(10 * 16384), 0, ch, progress));
  EXPECT_EQ(ch.Bytes().size(), 2u * 16384);
  EXPECT_FALSE(ch.IsOpen());
  EXPECT_TRUE(ui->messages.empty());
  // The two blocks sent are no whole job: the queue takes them back.
  EXPECT_TRUE(ch.Abandoned());
}

}  // namespace
}  // namespace kv
