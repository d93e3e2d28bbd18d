// Fixtures of the print status window (a six-ink job in its second pass) and
// of the table-build progress window with its finished cube.
#include <cmath>
#include <memory>
#include <vector>

#include "Drivers/dialogs/status/status_window.h"
#include "Drivers/print_core/common/short_string.h"
#include "tools/kvhost/window_fixtures.h"

namespace kvhost {
namespace {

constexpr int kThumbWidth = 210, kThumbHeight = 140;
// A fixed clock: the start and open times are set relative to it, so the elapsed times are the
// same in each run.
constexpr std::int32_t kNow = 5'000'000;

// A small landscape: a sky from cyan to magenta, an orange sun, green hills
// and a line of black text, as ink amounts turned into thumbnail values.
class FixtureSource final : public kv::dialogs::StatusSource {
 public:
  FixtureSource() {
    record_.InkSet = 1;
    record_.ChannelCount = 6;
    record_.RibbonPasses = 6;
    record_.PagesStarted = 2;
    record_.PageNumber = 2;
    record_.OutputWidth = 2480;
    record_.OutputHeight = 1654;
    record_.CurrentRow = 1060;
    record_.ResolutionX = 300;
    record_.ResolutionY = 300;
    record_.BytesSent = 3'567'000;
    record_.StartTick = kNow - 38'000;
    kv::SetShortString(record_.JobName, "poster.png");
    kv::SetShortString(record_.StatusText, "Printing...");
    // 255 means no ink. The planes are filled first because Paint writes only the inks a pixel
    // uses.
    for (auto &p : planes_) p.assign(kThumbWidth * kThumbHeight, 255);
    for (int y = 0; y < kThumbHeight; ++y)
      for (int x = 0; x < kThumbWidth; ++x) Paint(x, y);
  }
  // Gives out the fixture's own record by reference, so a change made through it shows in later
  // calls.
  TJobRecord &Record() override { return record_; }
  bool Failed() override { return false; }
  // The last row is worked out from the job's progress in whole numbers: 140 * 1061 / 1654 gives
  // 89, so the thumbnail is filled to about two thirds.
  kv::dialogs::ThumbnailView Thumbnail() override {
    kv::dialogs::ThumbnailView t;
    for (std::size_t c = 0; c < planes_.size(); ++c) t.planes[c] = planes_[c];
    t.inks = static_cast<int>(planes_.size());
    t.width = kThumbWidth;
    t.height = kThumbHeight;
    // The preview row that follows output row 1060 of 1654.
    t.lastRow = kThumbHeight * (record_.CurrentRow + 1) / record_.OutputHeight;
    return t;
  }
  std::int32_t &OpenTick() override { return openTick_; }
  std::int32_t Now() override { return kNow; }
  // Writes through the pointer without testing it, so callers must pass a string.
  std::string QueueName(std::string *shown) override {
    *shown = "TX40";
    return {};
  }

 private:
  // Planes are stored row by row and inverted: an amount of 240 becomes 15. The clamp matters low
  // in the hills, where at x = 118, y = 139 the amount is 278 and would otherwise wrap.
  void Ink(int c, int x, int y, int amount) {
    auto &v = planes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(y * kThumbWidth + x)];
    v = static_cast<std::uint8_t>(255 - std::clamp(amount, 0, 255));
  }
  // The first branch that matches wins, so text covers hills, hills cover the sun and the sun
  // covers the sky. The hill line stays at or below row 74 and the sun ends above row 62, so they
  // do not meet.
  void Paint(int x, int y) {
    const double hill = 92 + 12 * std::sin(x / 23.0) + 6 * std::sin(x / 7.0);
    const double sun = std::hypot(x - 152.0, y - 42.0);
    // Rows 114 to 120 in runs of 18 pixels with gaps of 6, like words: x = 24 to 41 is inked, 42
    // to 47 is left out.
    if (y >= 114 && y < 121 && x >= 18 && x < 132 && (x / 6) % 4 != 3) {
      Ink(0, x, y, 240);  // text
    } else if (y > hill) {
      Ink(5, x, y, 150 + (y - static_cast<int>(hill)) * 2);  // green hills
      Ink(3, x, y, 90);
      Ink(1, x, y, 40);
    } else if (sun < 20) {
      Ink(4, x, y, 200);  // orange sun
      Ink(3, x, y, 160);
    } else {
      // Going down the sky, ink 1 falls from 170 while ink 2 rises with the row until it stops at
      // 90.
      Ink(1, x, y, 170 - y);  // sky
      Ink(2, x, y, y < 90 ? y : 90);
    }
  }

  TJobRecord record_{};
  std::int32_t openTick_ = 0;
  std::array<std::vector<std::uint8_t>, 6> planes_;
};

// A negative ink leaves the window's own choice alone. The rows are drawn before an ink is chosen.
std::unique_ptr<kv::ui::WindowModel> StatusFixture(int ink) {
  auto w = std::make_unique<kv::dialogs::StatusWindow>(
      [] { return nullptr; }, std::make_unique<FixtureSource>(),
      [](const std::vector<std::string> &, std::string *) { return false; });
  w->Prepare();
  // The job was opened 125,000 ticks ago and the record's StartTick is 38,000 ago, so the two
  // times can be told apart in the picture.
  w->SetJobOpenTick(kNow - 125'000);
  w->DrawAllRows();
  if (ink >= 0) w->ChooseInk(ink);
  return w;
}

std::unique_ptr<kv::ui::WindowModel> TableFixture() {
  auto w = std::make_unique<kv::dialogs::TableProgressWindow>();
  w->Start();
  w->Advance(65);
  return w;
}

const RegisterPicture shortForm{
    {"status_short", "status", "short", [] { return StatusFixture(-1); }}};
const RegisterPicture jobPage{{"status_job", "status", "status", [] { return StatusFixture(-1); }}};
const RegisterPicture previewPage{
    {"status_preview", "status", "preview", [] { return StatusFixture(-1); }}};
// Ink 1 is used by the sky and the hills but not by the sun or the text, so its separation differs
// clearly from the full picture.
const RegisterPicture separationPage{
    {"status_separation", "status", "separation", [] { return StatusFixture(1); }}};
const RegisterPicture coveragePage{
    {"status_coverage", "status", "coverage", [] { return StatusFixture(-1); }}};
const RegisterPicture tablePicture{{"table_progress", "table_progress", "", TableFixture}};

}  // namespace
}  // namespace kvhost
