// The spooling window's driver half without any window toolkit: what it
// shows as the copy goes, and what Abort and closing do mid-copy.
#include "Drivers/job/spool_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Drivers/print_core/device/memory_channel.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv {
namespace {

// Stands in for the Qt window: keeps every state it was told of and acts
// like a user at chosen moments.
struct FakeView final : ui::SpoolingView {
  // The model keeps a pointer to this view, so the destructor takes it back with null. Tests
  // declare the model before the view, so the view dies first and this last Attach still reaches a
  // live model.
  explicit FakeView(SpoolWindow &m) : model(m) { model.Attach(this); }
  ~FakeView() override { model.Attach(nullptr); }
  // The state is stored before act runs, so act sees the same state the test later finds in the
  // list. A test that sets no act leaves the function empty, and calling that would throw.
  void SpoolingChanged() override {
    states.push_back(model.State());
    if (act) act(states.back());
  }
  SpoolWindow &model;
  std::vector<ui::SpoolingState> states;
  std::function<void(const ui::SpoolingState &)> act;
};

class SpoolWindowTest : public ::testing::Test {
 protected:
  std::string MakeFile(std::size_t n) {
    const auto path = (dir / "poster.prn").string();
    kvtest::WriteFile(path, std::string(n, 'x'));
    return path;
  }
  kvtest::TempDir dir;
  kvtest::ScopedScriptedUi ui;
};

TEST_F(SpoolWindowTest, ShowsTheCopyAsItGoes) {
  MemoryChannel ch;
  // 1048576 bytes are 64 blocks of 16384, which makes the sizes and percentages below come out
  // even.
  SpoolWindow model(MakeFile(1048576), 2, ch, "Shop");
  ui::SpoolingState before = model.State();
  EXPECT_EQ(before.queueName, "Shop");
  EXPECT_EQ(before.fileName, "poster.prn");
  EXPECT_EQ(before.fileSize, "");
  EXPECT_FALSE(before.abortVisible);
  FakeView view(model);
  model.Start();
  // At least one state on opening, one for each of the 64 blocks and one at the end: 1 + 64 + 1 =
  // 66.
  ASSERT_GE(view.states.size(), 66u);
  const ui::SpoolingState &opened = view.states.front();
  EXPECT_EQ(opened.fileSize, "1.00 Mb");
  EXPECT_EQ(opened.dataSent, "0.00 Mb");
  EXPECT_TRUE(opened.abortVisible);
  EXPECT_TRUE(opened.animating);
  // Index 0 is the opening state, so index 32 follows block 32: 32 * 16384 = 524288 bytes, half of
  // the file.
  const ui::SpoolingState &half = view.states[32];
  EXPECT_EQ(half.percent, 50);
  EXPECT_EQ(half.dataSent, "0.50 Mb");
  const ui::SpoolingState &last = model.State();
  EXPECT_EQ(last.percent, 100);
  EXPECT_FALSE(last.abortVisible) << "Abort hides once the copy has ended";
  EXPECT_FALSE(last.animating);
  EXPECT_TRUE(last.done);
  EXPECT_TRUE(model.Result());
  EXPECT_EQ(ch.Bytes().size(), 1048576u);
  // Start runs the copy once.
  model.Start();
  EXPECT_EQ(ch.Bytes().size(), 1048576u);
}

TEST_F(SpoolWindowTest, AbortAndCloseAskBeforeStopping) {
  struct Case {
    const char *name;
    bool viaClose;
    Answer answer;
    bool stops;
  } cases[] = {
      {"Abort, Yes", false, Answer::Yes, true},
      {"Abort, No", false, Answer::No, false},
      {"close, Yes", true, Answer::Yes, true},
      {"close, No", true, Answer::No, false},
  };
  for (const Case &c : cases) {
    // A new scripted UI for each case keeps the questions and messages of one case out of the
    // comparisons of the next.
    kvtest::ScopedScriptedUi local;
    local->answers = {c.answer};
    MemoryChannel ch;
    SpoolWindow model(MakeFile(10 * 16384), 0, ch, "Shop");
    FakeView view(model);
    int blocks = 0;
    bool refused = false;
    view.act = [&](const ui::SpoolingState &s) {
      // States from before the first block have no sent size or stand at 0 per cent and are not
      // counted. Each of the ten blocks adds 10 per cent, so the counter reaches 3 at the third
      // block. It then runs on past 3, so the user acts only once.
      if (s.dataSent.empty() || s.percent == 0 || ++blocks != 3) return;
      if (c.viaClose)
        refused = !model.CloseRequested();
      else
        model.AbortClicked();
    };
    model.Start();
    // An abort the user confirmed is not a failure: Result is true for the stopped copies as well.
    EXPECT_TRUE(model.Result()) << c.name << ": the copy ran";
    // The third block is already in the channel when the user acts, so a Yes leaves 3 * 16384 =
    // 49152 bytes and a No lets all 163840 through.
    EXPECT_EQ(ch.Bytes().size(), (c.stops ? 3u : 10u) * 16384) << c.name;
    EXPECT_EQ(local->questions, std::vector<std::string>{"Abort Printing?"}) << c.name;
    if (c.viaClose) {
      EXPECT_TRUE(refused) << c.name << ": no closing while a copy runs";
      EXPECT_EQ(local->messages, std::vector<std::string>{"canclose"}) << c.name;
    }
    // Once the copy has ended the window may close.
    EXPECT_TRUE(model.CloseRequested()) << c.name;
  }
}

// A queue whose second write fails and whose others work.
class SecondWriteFails final : public OutputChannel {
 public:
  bool Open(std::int32_t i, std::string_view f) override { return inner.Open(i, f); }
  bool StartDoc(std::string_view d, std::string_view t) override { return inner.StartDoc(d, t); }
  bool StartPage() override { return inner.StartPage(); }
  std::size_t Write(std::span<const std::uint8_t> b) override {
    // The failing write never reaches the inner channel, so its bytes hold just the blocks that
    // were accepted.
    return ++writes_ == 2 ? 0 : inner.Write(b);
  }
  bool EndPage() override { return inner.EndPage(); }
  bool EndDoc() override { return inner.EndDoc(); }
  bool Close() override { return inner.Close(); }
  // Stays true after the third write has worked, so a good block shows in what Write returns and
  // not in this flag.
  bool Failed() const override { return writes_ >= 2; }
  std::int32_t LastErrorCode() const override { return 0; }
  std::string LastErrorText() const override { return "Broken pipe"; }
  MemoryChannel inner;

 private:
  int writes_ = 0;
};

TEST_F(SpoolWindowTest, FailedBlockShowsTheErrorPictureUntilTheNextGoodOne) {
  SecondWriteFails ch;
  ui->answers = {Answer::Retry};
  SpoolWindow model(MakeFile(3 * 16384), 0, ch, "Shop");
  FakeView view(model);
  std::vector<ui::SpoolingState> atQuestion;
  // The state has to be taken while the question is open, because the copy goes on and changes it
  // once the answer is given.
  ui->onQuestion = [&](const std::string &) { atQuestion.push_back(model.State()); };
  model.Start();
  ASSERT_EQ(atQuestion.size(), 1u);
  EXPECT_TRUE(atQuestion[0].errorShown) << "the picture shows while the user is asked";
  EXPECT_FALSE(atQuestion[0].animating);
  bool hiddenAgain = false;
  // Looks for the step from picture shown to picture hidden. One block of three is 33 per cent, so
  // asking for more than 34 leaves out states that belong to the first block.
  for (std::size_t i = 1; i < view.states.size(); ++i)
    if (view.states[i - 1].errorShown && !view.states[i].errorShown && view.states[i].percent > 34)
      hiddenAgain = view.states[i].animating;
  EXPECT_TRUE(hiddenAgain) << "the next good block hides the picture and runs the animation";
  EXPECT_EQ(ch.inner.Bytes().size(), 2u * 16384) << "the failed block is not sent again";
}

TEST_F(SpoolWindowTest, PauseWithoutWindowEventsNeverHoldsTheCopy) {
  MemoryChannel ch;
  SpoolWindow model(MakeFile(4 * 16384), 0, ch, "Shop");
  FakeView view(model);
  view.act = [&](const ui::SpoolingState &s) {
    // One block of four is 25 per cent. The test on paused keeps act from setting Pause again if
    // another notification arrives at the same percentage.
    if (s.percent == 25 && !s.paused) model.SetPaused(true);
  };
  // Nothing here ever lifts Pause, so a copy that waited for it would hang the test in this call.
  model.Start();
  EXPECT_EQ(ch.Bytes().size(), 4u * 16384);
  // Closing lets go of Pause.
  EXPECT_TRUE(model.CloseRequested());
  EXPECT_FALSE(model.State().paused);
}

TEST_F(SpoolWindowTest, UnknownQueueShowsThePlaceholderName) {
  MemoryChannel ch;
  // The copy is never started, so both names come from the constructor's arguments alone: the file
  // name is the last part of the path.
  SpoolWindow model("/x/y/z.prn", 0, ch, "");
  EXPECT_EQ(model.State().queueName, "Generic / Textonly on lpt1");
  EXPECT_EQ(model.State().fileName, "z.prn");
}

}  // namespace
}  // namespace kv
