// The spooling window clicked as a user would while a real copy runs through
// the driver-side model.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Drivers/job/spool_window.h"
#include "Drivers/print_core/device/memory_channel.h"
#include "Drivers/ui/spooling/flow_animation.h"
#include "Drivers/ui/spooling/spooling_window.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace {

using kv::ui::qt::SpoolingWindow;

// A queue that lets the test act (through the event loop, as a user's click
// arrives) when a given write happens.
class HookChannel final : public kv::OutputChannel {
 public:
  // The calls pass through to a real memory channel, so a test can check afterwards which bytes
  // arrived and whether the queue was closed.
  bool Open(std::int32_t i, std::string_view f) override { return inner.Open(i, f); }
  bool StartDoc(std::string_view d, std::string_view t) override { return inner.StartDoc(d, t); }
  bool StartPage() override { return inner.StartPage(); }
  std::size_t Write(std::span<const std::uint8_t> b) override {
    // Counting comes first, so writes are numbered from 1 and a failed write uses up a number too.
    ++writes;
    // The match happens once: a retry comes in under the next number and goes through. The default
    // of -1 matches no write.
    if (failWrite == writes) {
      failed = true;
      return 0;
    }
    // The hook runs before the block is stored, so during write n the inner channel still holds
    // only the earlier blocks.
    if (onWrite) onWrite(writes);
    return inner.Write(b);
  }
  bool EndPage() override { return inner.EndPage(); }
  bool EndDoc() override { return inner.EndDoc(); }
  bool Close() override { return inner.Close(); }
  bool Failed() const override { return failed; }
  std::int32_t LastErrorCode() const override { return 0; }
  std::string LastErrorText() const override { return failed ? "Broken pipe" : ""; }
  kv::MemoryChannel inner;
  std::function<void(int)> onWrite;
  int writes = 0;
  int failWrite = -1;
  bool failed = false;
};

class SpoolingWindowTest : public ::testing::Test {
 protected:
  // The size is a whole number of 16384-byte blocks, one per write, so tests can count blocks.
  // MakeFile(64) gives 64 * 16384 = 1048576 bytes, which the window shows as 1.00 Mb.
  std::string MakeFile(int blocks) {
    const auto path = (dir / "sign.prn").string();
    kvtest::WriteFile(path, std::string(static_cast<std::size_t>(blocks) * 16384, 'k'));
    return path;
  }
  // Shows the window and waits until its copy has run.
  static void ShowAndWait(SpoolingWindow &w, kv::SpoolWindow &model) {
    w.show();
    // qWaitFor keeps the event loop turning, which the copy, the timers and the simulated clicks
    // depend on. A failed ASSERT here leaves only this helper; the calling test carries on with
    // its own checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.State().done; }, 20000));
  }
  kvtest::TempDir dir;
  kvtest::ScopedScriptedUi ui;
};

TEST_F(SpoolingWindowTest, CopyStartsOnceShownAndTheWindowClosesItself) {
  HookChannel ch;
  kv::SpoolWindow model(MakeFile(64), 0, ch, "Shop");
  SpoolingWindow w(model);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Spooling Print File"));
  EXPECT_EQ(w.queueLabel->text(), QStringLiteral("Shop"));
  EXPECT_EQ(w.fileLabel->text(), QStringLiteral("sign.prn"));
  // isHidden is asked instead of isVisible because no child of an unshown window is visible,
  // whatever its own state.
  EXPECT_TRUE(w.abortButton->isHidden()) << "nothing is being sent yet";
  EXPECT_EQ(ch.writes, 0) << "no copy before the window shows";
  bool sawRunning = false;
  ch.onWrite = [&](int) {
    // The window is gone once the copy ends, so its running state can only be seen from inside a
    // write. One sighting is enough, as the first writes may come before the button is painted.
    sawRunning = sawRunning || (w.abortButton->isVisible() && w.animation->running());
  };
  ShowAndWait(w, model);
  EXPECT_TRUE(sawRunning) << "Abort and the animation show while data flows";
  EXPECT_EQ(ch.inner.Bytes().size(), 64u * 16384);
  EXPECT_EQ(w.sizeLabel->text(), QStringLiteral("1.00 Mb"));
  EXPECT_EQ(w.sentLabel->text(), QStringLiteral("1.00 Mb"));
  EXPECT_EQ(w.progress->value(), 100);
  EXPECT_FALSE(w.isVisible()) << "the window closes when the copy ends";
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(model.Result());
}

TEST_F(SpoolingWindowTest, PauseHoldsTheCopyUntilReleased) {
  HookChannel ch;
  kv::SpoolWindow model(MakeFile(8), 0, ch, "Shop");
  SpoolingWindow w(model);
  // The -1 start values make the test fail if the timers never fire, since the first check expects
  // exactly 2.
  int writesWhenPaused = -1, writesWhenReleased = -1;
  bool animationStopped = false;
  ch.onWrite = [&](int n) {
    if (n != 2) return;
    // The zero timer puts the click in the event queue, so it arrives after write 2 has returned
    // and not in the middle of it. Giving w as context drops the timer if the window goes first.
    QTimer::singleShot(0, &w, [&] {
      QTest::mouseClick(w.pauseButton, Qt::LeftButton);
      writesWhenPaused = ch.writes;
      animationStopped = !w.animation->running();
      // This timer fires while the copy is held, so it also shows that a paused copy still handles
      // events. Without that the second click could never arrive.
      QTimer::singleShot(300, &w, [&] {
        writesWhenReleased = ch.writes;
        QTest::mouseClick(w.pauseButton, Qt::LeftButton);
      });
    });
  };
  ShowAndWait(w, model);
  EXPECT_EQ(writesWhenPaused, 2);
  EXPECT_EQ(writesWhenReleased, writesWhenPaused) << "no block was sent while Pause was down";
  EXPECT_TRUE(animationStopped);
  EXPECT_EQ(ch.inner.Bytes().size(), 8u * 16384) << "releasing Pause resumes the copy";
}

TEST_F(SpoolingWindowTest, AbortAsksAndAYesStopsAfterTheBlock) {
  for (kv::Answer answer : {kv::Answer::Yes, kv::Answer::No}) {
    // A new scripted interface for each pass starts with an empty question list, so the check for
    // exactly one question holds for both answers.
    kvtest::ScopedScriptedUi local;
    local->answers = {answer};
    HookChannel ch;
    kv::SpoolWindow model(MakeFile(10), 0, ch, "Shop");
    SpoolingWindow w(model);
    // The click is queued during write 3, and that block still goes out. Yes therefore leaves 3 *
    // 16384 = 49152 bytes and No all 10 blocks, 163840 bytes.
    ch.onWrite = [&](int n) {
      if (n == 3)
        QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.abortButton, Qt::LeftButton); });
    };
    ShowAndWait(w, model);
    EXPECT_EQ(local->questions, std::vector<std::string>{"Abort Printing?"});
    EXPECT_EQ(ch.inner.Bytes().size(), (answer == kv::Answer::Yes ? 3u : 10u) * 16384);
    EXPECT_TRUE(model.Result()) << "a user's abort still counts as a copy that ran";
    EXPECT_FALSE(ch.inner.IsOpen());
  }
}

TEST_F(SpoolingWindowTest, ClosingIsRefusedWhileACopyRuns) {
  ui->answers = {kv::Answer::No};
  HookChannel ch;
  kv::SpoolWindow model(MakeFile(6), 0, ch, "Shop");
  SpoolingWindow w(model);
  bool visibleAfterClose = false;
  ch.onWrite = [&](int n) {
    if (n != 2) return;
    QTimer::singleShot(0, &w, [&] {
      // The scripted answer comes back inside close(), so the next line already sees the outcome
      // of the refusal.
      w.close();
      visibleAfterClose = w.isVisible();
      // Escape asks the same.
      QTest::keyClick(&w, Qt::Key_Escape);
    });
  };
  ShowAndWait(w, model);
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(ui->messages, (std::vector<std::string>{"canclose", "canclose"}));
  EXPECT_EQ(ui->questions.size(), 2u);
  EXPECT_EQ(ch.inner.Bytes().size(), 6u * 16384) << "answering No lets the copy finish";
}

TEST_F(SpoolingWindowTest, ErrorPictureShowsDuringTheFailureQuestion) {
  ui->answers = {kv::Answer::Retry};
  HookChannel ch;
  ch.failWrite = 2;
  kv::SpoolWindow model(MakeFile(4), 0, ch, "Shop");
  SpoolingWindow w(model);
  // Both flags start at the opposite of what is expected, so the test fails if the question is
  // never asked.
  bool pictureAtQuestion = false, animationAtQuestion = true;
  // The picture is shown only between the failure and the next good block, so its state has to be
  // read while the question is open.
  ui->onQuestion = [&](const std::string &) {
    pictureAtQuestion = w.errorPicture->isVisible();
    animationAtQuestion = w.animation->running();
  };
  EXPECT_TRUE(w.errorPicture->isHidden());
  ShowAndWait(w, model);
  EXPECT_TRUE(pictureAtQuestion);
  EXPECT_FALSE(animationAtQuestion);
  EXPECT_EQ(w.errorPicture->toolTip(), QStringLiteral("Crop area is larger than print meadia."));
  EXPECT_TRUE(w.errorPicture->isHidden()) << "the next good block hides it";
}

}  // namespace
