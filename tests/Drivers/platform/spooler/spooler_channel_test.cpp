/*
 * Checks the spooler channel with files and with the queues of a CUPS server. A document goes
 * through Open, StartDoc, StartPage, any number of writes, EndPage, EndDoc and Close, and a
 * failure on the way is kept in Failed and the last error. A file name given to Open sends the
 * bytes to that file; an empty one sends them to the queue with the given index, or to the default
 * queue for -1. The queue tests are skipped when there is no private test server.
 */
#include "Drivers/platform/spooler/spooler_channel.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "Drivers/platform/spooler/print_queues.h"
#include "Drivers/platform/spooler/system_error.h"
#include "support/cups_capture.h"
#include "support/test_support.h"

namespace kv::platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Runs one document through the channel the way the engine does.
bool SendDocument(SpoolerChannel &ch, int index, const std::string &file,
                  const std::vector<std::vector<std::uint8_t>> &writes) {
  if (!ch.Open(index, file) || !ch.StartDoc("test document", "RAW") || !ch.StartPage())
    return false;
  for (const auto &w : writes)
    if (ch.Write(w) != w.size()) return false;
  bool ok = ch.EndPage() && ch.EndDoc();
  // Close stands first so that it runs even when EndPage or EndDoc has failed.
  return ch.Close() && ok;
}

TEST(SystemErrorText, KnownCodesGiveTheSystemText) {
  EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
}

TEST(SystemErrorText, UnknownCodeNamesTheLookupFailure) {
  // The lookup itself fails for such a code, so the number in the text is EINVAL from the lookup
  // and not 987654.
  EXPECT_EQ(SystemErrorText(987654), "Error in FormatMessage: " + std::to_string(EINVAL));
}

TEST(SpoolerChannelFile, WritesTheStreamUnchanged) {
  kvtest::TempDir dir;
  const auto path = (dir / "job.prn").string();
  SpoolerChannel ch;
  std::vector<std::uint8_t> binary(300);
  // The value wraps at 256, and as 7 is odd, the first 256 bytes take each value once, zero and
  // line ends included.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7);
  // The literal is split because "\x1be" would be read as one longer hex escape. The empty write
  // in the middle returns 0, which equals its size and so counts as success.
  ASSERT_TRUE(SendDocument(ch, -1, path,
                           {Bytes("\x1b"
                                  "e"),
                            binary,
                            {},
                            Bytes("end")}));
  EXPECT_FALSE(ch.Failed());
  std::string expected =
      "\x1b"
      "e" +
      std::string(binary.begin(), binary.end()) + "end";
  EXPECT_EQ(kvtest::ReadFile(path), expected);
}

TEST(SpoolerChannelFile, AnEmptyDocumentLeavesAnEmptyFile) {
  kvtest::TempDir dir;
  SpoolerChannel ch;
  // The index 3 plays no part here, since a file name is given. The file is there although nothing
  // was written to it.
  ASSERT_TRUE(SendDocument(ch, 3, (dir / "empty.prn").string(), {}));
  EXPECT_EQ(kvtest::ReadFile(dir / "empty.prn"), "");
}

TEST(SpoolerChannelFile, UncreatableFileFailsWithTheSystemText) {
  kvtest::TempDir dir;
  const auto path = (dir / "no-such-folder" / "job.prn").string();
  SpoolerChannel ch;
  EXPECT_FALSE(ch.Open(-1, path));
  EXPECT_TRUE(ch.Failed());
  EXPECT_EQ(ch.LastErrorCode(), ENOENT);
  EXPECT_NE(ch.LastErrorText().find(path), std::string::npos) << ch.LastErrorText();
  EXPECT_NE(ch.LastErrorText().find("No such file or directory"), std::string::npos);
  EXPECT_FALSE(ch.Close());
}

TEST(SpoolerChannelFile, FullDeviceFailsTheWriteThatHitsIt) {
  SpoolerChannel ch;
  // This device opens like any file but refuses every write with ENOSPC.
  ASSERT_TRUE(ch.Open(-1, "/dev/full"));
  ASSERT_TRUE(ch.StartDoc("doc", "RAW"));
  ASSERT_TRUE(ch.StartPage());
  std::vector<std::uint8_t> row(64, 0xAA);
  // 64 bytes would fit into a buffer, so the 0 shows that the channel hands data on at once and
  // reports the error at the write that caused it.
  EXPECT_EQ(ch.Write(row), 0u);
  EXPECT_TRUE(ch.Failed());
  EXPECT_EQ(ch.LastErrorCode(), ENOSPC);
  // A later failure-free call does not clear the flag.
  EXPECT_TRUE(ch.EndPage());
  EXPECT_TRUE(ch.Failed());
  ch.Close();
}

TEST(SpoolerChannel, CallsOutOfOrderFail) {
  kvtest::TempDir dir;
  SpoolerChannel ch;
  EXPECT_FALSE(ch.StartDoc("doc", "RAW"));
  ASSERT_TRUE(ch.Open(-1, (dir / "x.prn").string()));
  // The StartDoc refused above leaves no mark once Open has succeeded.
  EXPECT_FALSE(ch.Failed());
  EXPECT_EQ(ch.Write(Bytes("abc")), 0u) << "a write before StartPage";
  EXPECT_TRUE(ch.Failed());
}

TEST(SpoolerChannel, OnlyRawDocumentsAreAccepted) {
  kvtest::TempDir dir;
  SpoolerChannel ch;
  ASSERT_TRUE(ch.Open(-1, (dir / "x.prn").string()));
  EXPECT_FALSE(ch.StartDoc("doc", "TEXT"));
  EXPECT_TRUE(ch.Failed());
}

// ---- Queues of the private test server ----------------------------------

class SpoolerChannelQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
  }
  static int TestQueueIndex() {
    QueueListing listing = ListPrintQueues();
    for (std::size_t i = 0; i < listing.queues.size(); ++i)
      if (listing.queues[i].name == kvtest::TestQueueName()) return static_cast<int>(i);
    // Not -1, because Open takes that as the default queue; a missing test queue must not pass for
    // it.
    return -2;
  }
  // The clock value keeps a payload from matching a job captured in an earlier test or run.
  static std::string Unique(std::string_view what) {
    return std::string(what) + " " +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
};

TEST_F(SpoolerChannelQueue, ListIsSortedAndHoldsTheDefault) {
  QueueListing listing = ListPrintQueues();
  ASSERT_TRUE(listing.ok) << listing.error;
  ASSERT_FALSE(listing.queues.empty());
  // Strictly less, so two queues with the same name would fail here too.
  for (std::size_t i = 1; i < listing.queues.size(); ++i)
    EXPECT_LT(listing.queues[i - 1].name, listing.queues[i].name);
  ASSERT_GE(listing.defaultIndex, 0);
  EXPECT_TRUE(listing.queues[static_cast<std::size_t>(listing.defaultIndex)].isDefault);
}

TEST_F(SpoolerChannelQueue, BytesArriveUnchangedByIndexAndAsDefault) {
  const int index = TestQueueIndex();
  ASSERT_GE(index, 0);
  for (int which : {index, -1}) {  // the test queue is the server's default
    SpoolerChannel ch;
    std::string payload = Unique("\x1b%-12345X raw bytes\r\n\x00\xff") + std::string(20000, '\x0c');
    // Split after seven bytes, so one very short and one long write have to arrive joined in a
    // single job.
    std::vector<std::vector<std::uint8_t>> writes = {Bytes(payload.substr(0, 7)),
                                                     Bytes(payload.substr(7))};
    ASSERT_TRUE(SendDocument(ch, which, "", writes)) << ch.LastErrorText();
    EXPECT_EQ(ch.QueueName(), kvtest::TestQueueName());
    // The server handles the job after Close has returned, so the test waits for it to turn up.
    EXPECT_TRUE(kvtest::WaitForCapturedJob(payload, std::chrono::seconds(30)))
        << "queue index " << which;
  }
}

TEST_F(SpoolerChannelQueue, AnEmptyDocumentSucceedsWithoutAJob) {
  SpoolerChannel ch;
  EXPECT_TRUE(SendDocument(ch, -1, "", {})) << ch.LastErrorText();
  EXPECT_FALSE(ch.Failed());
}

TEST_F(SpoolerChannelQueue, UnknownIndexFailsNamingTheServer) {
  SpoolerChannel ch;
  // An index far beyond the list; the error text has to name both the index and the server that
  // was asked.
  EXPECT_FALSE(ch.Open(4000, ""));
  EXPECT_TRUE(ch.Failed());
  EXPECT_NE(ch.LastErrorText().find("4000"), std::string::npos) << ch.LastErrorText();
  EXPECT_NE(ch.LastErrorText().find(cupsServer()), std::string::npos) << ch.LastErrorText();
}

TEST_F(SpoolerChannelQueue, UnreachableServerFailsNamingIt) {
  kvtest::TempDir dir;
  // The socket file is never created, so there is nothing to connect to.
  const std::string socket = (dir / "gone.sock").string();
  cupsSetServer(socket.c_str());
  SpoolerChannel ch;
  bool opened = ch.Open(-1, "");
  // The channel keeps its error text, so the server can be put back before the checks below read
  // it.
  cupsSetServer(nullptr);  // back to the environment's server
  EXPECT_FALSE(opened);
  EXPECT_NE(ch.LastErrorText().find(socket), std::string::npos) << ch.LastErrorText();
}

}  // namespace
}  // namespace kv::platform
