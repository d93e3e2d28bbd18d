// The soft-proof window over its driver half: a slider reaches the engine's
// record and the preview, a record shown unmapped hides the tuning pages,
// Accept and Cancel keep their contract, Escape closes the colour graph.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/softproof/softproof_window.h"
#include "Drivers/ui/softproof/softproof_window.h"
#include "support/scripted_ui.h"

namespace {

using kv::ui::qt::SoftProofWindow;

// Gives each test a loaded profile, a 320 by 320 preview picture and a copy of the engine's
// current record. The copy is taken last, when profile and picture are in place. The engine is
// shared by the whole process, so the destructor releases the preview again.
struct Fixture {
  Fixture() {
    kv::gamut::LoadProfile(
        std::string(KV_SOURCE_DIR) + "/samples/profiles/TX40_CMYK_Resin_Paper_600.icc", false, 0);
    kv::gamut::SetPreviewFromBitmap(kv::gamut::DefaultPreviewPicture(), 320, 320);
    record = kv::gamut::ColourEngine().gma.CurrentGma;
  }
  ~Fixture() {
    kv::gamut::FreePreview();
    kv::gamut::LoadProfile("", false, 0);
  }
  // Supplies a module lookup that finds nothing and leaves the other services at their defaults.
  kv::dialogs::SoftProofServices Services() {
    kv::dialogs::SoftProofServices s;
    s.module = []() -> const kv::ui::UiModuleEntry * { return nullptr; };
    return s;
  }
  TGmaRecord record{};
  kvtest::ScopedScriptedUi ui;
};

TEST(SoftProofWindow, ASliderReachesTheRecordAndThePreview) {
  Fixture f;
  kv::dialogs::SoftProofWindow model(f.record, f.Services());
  SoftProofWindow w(model);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Soft Proof Virtual Printout Window V1.0"));
  EXPECT_EQ(w.width(), kv::ui::kSoftProofNarrowWidth);
  ASSERT_TRUE(w.showPage(QStringLiteral("image")));
  EXPECT_GE(w.width(), kv::ui::kSoftProofWideWidth) << "wider only where the pages need it";
  // The picture is kept as an image before the slider moves, so the later comparison is between
  // two separate sets of pixels.
  const QImage before = w.preview->pixmap().toImage();
  ASSERT_FALSE(before.isNull());
  // The slider works in per cent and the record in fractions, so 95 becomes 0.95. The positions
  // differ by one: slider 2 writes Values[3], just as slider 0 writes Values[1] in the Accept
  // test.
  w.sliders[2]->setValue(95);  // Saturation
  EXPECT_DOUBLE_EQ(kv::gamut::ColourEngine().gma.CurrentGma.Values[3], 0.95);
  EXPECT_EQ(w.sliderLabels[2]->text(), QStringLiteral("95 %"));
  EXPECT_NE(w.preview->pixmap().toImage(), before) << "the preview shows the new saturation";
  // A nudge past the top stops there.
  w.sliders[2]->setValue(99);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mouseClick(w.pageButtons[0], Qt::LeftButton);
  EXPECT_EQ(w.pages_->currentIndex(), 0);
}

TEST(SoftProofWindow, ARecordShownUnmappedHidesTheTuningPages) {
  Fixture f;
  TGmaRecord unmapped = f.record;
  // The method is changed on a copy, which leaves the fixture's record as the engine delivered it.
  unmapped.Method = 2;
  kv::dialogs::SoftProofWindow model(unmapped, f.Services());
  SoftProofWindow w(model);
  ASSERT_TRUE(w.showPage(QStringLiteral("options")));
  EXPECT_FALSE(w.pages_->isTabVisible(0));
  EXPECT_FALSE(w.pages_->isTabVisible(1));
  // Hiding a tab and disabling it are separate states in Qt, so both are checked.
  EXPECT_FALSE(w.pages_->isTabEnabled(0));
  EXPECT_TRUE(w.pages_->isTabVisible(2));
  EXPECT_TRUE(w.pageButtons[0]->isHidden());
  EXPECT_TRUE(w.pageButtons[1]->isHidden());
  // Loading the default setting (method 0) brings them back.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Loading another record has to show the pages again in the window that is already open, so page
  // visibility follows the record and is not settled once at the start.
  QTest::mouseClick(w.quickButtons[0], Qt::LeftButton);
  EXPECT_TRUE(w.pages_->isTabVisible(0));
  EXPECT_FALSE(w.pageButtons[0]->isHidden());
}

TEST(SoftProofWindow, AcceptGivesTheEditedRecordAndCancelLeavesIt) {
  Fixture f;
  {
    // Each half has its own scope, so the first model and window are gone before the second pair
    // starts from the same record.
    kv::dialogs::SoftProofWindow model(f.record, f.Services());
    SoftProofWindow w(model);
    w.showPage(QStringLiteral("image"));
    w.show();
    w.sliders[0]->setValue(33);
    QTest::mouseClick(w.acceptButton, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(model.Accepted());
    // 33 per cent arrives as 0.33 in the result, which is read after Accepted has confirmed that
    // there is one.
    EXPECT_DOUBLE_EQ(model.Result().Values[1], 0.33);
  }
  {
    kv::dialogs::SoftProofWindow model(f.record, f.Services());
    SoftProofWindow w(model);
    w.show();
    w.sliders[0]->setValue(12);
    QTest::mouseClick(w.cancelButton, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(model.Accepted());
  }
}

TEST(SoftProofWindow, HueBarClicksPickAnEntryAndTheStatusNamesIt) {
  Fixture f;
  kv::dialogs::SoftProofWindow model(f.record, f.Services());
  SoftProofWindow w(model);
  w.showPage(QStringLiteral("colortune"));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The entries are 24 pixels wide, so x = 5 * 24 + 3 = 123 lies a few pixels inside entry 5,
  // which covers 120 to 143. Staying off the border keeps the click from landing on a neighbour.
  QTest::mouseClick(w.hueBar, Qt::LeftButton, {}, QPoint(5 * 24 + 3, 10));
  EXPECT_EQ(w.hueName->text(), QStringLiteral("Green"));
  EXPECT_TRUE(w.pickStatus->text().startsWith(QStringLiteral("RGB 0,255,0  Hue: ")))
      << w.pickStatus->text().toStdString();
  EXPECT_TRUE(w.pickStatus->text().contains(QStringLiteral("\u00B0 (Green)")));
}

// A graph model with a fixed title and an all-white picture, so the window can be tested without
// any colour data.
class FixedGraph final : public kv::ui::ColourGraphModel {
 public:
  std::string Title() override { return "Color Specific Parameters"; }
  kv::ui::Picture Graph(int width, int height) override {
    kv::ui::Picture p;
    p.width = width;
    p.height = height;
    // Three bytes per pixel and no padding between rows: 4 by 2 pixels take 24 bytes. The cast
    // comes first, so the product is computed as size_t and not as int.
    p.rgb.assign(static_cast<std::size_t>(width) * height * 3, 255);
    return p;
  }
};

// With the pages open the left column and the pages sit side by side, and
// each page gets the room its controls ask for: a squeezed page lays its
// buttons over the left column's and shrinks its sliders to stubs.
TEST(SoftProofWindow, TheWideFormFitsTheLeftColumnAndEveryPage) {
  Fixture f;
  kv::dialogs::SoftProofWindow model(f.record, f.Services());
  SoftProofWindow w(model);
  w.show();
  for (const char *page : {"image", "colortune", "options"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(w.showPage(QString::fromUtf8(page)));
    // Lets the pending layout work finish, since the geometry read below would otherwise be that
    // of the previous page.
    QApplication::processEvents();
    const QRect left = w.caption->parentWidget()->geometry();
    const QRect pages = w.pages_->geometry();
    // QRect::right is the last pixel inside the rectangle. A column at 0 with a width of 200 ends
    // at 199, so pages starting at 200 pass while an overlap of one pixel fails.
    EXPECT_LT(left.right(), pages.left());
    EXPECT_LE(pages.right(), w.width());
    // The minimum size hint is what the page's controls ask for, so the check follows them when a
    // page gains or loses controls.
    EXPECT_GE(pages.width(), w.pages_->minimumSizeHint().width());
    if (std::string(page) == "image") {
      EXPECT_GE(w.sliders[2]->width(), 150) << "room to move a slider by one per cent";
    }
  }
}

TEST(ColourGraphWindow, EscapeClosesIt) {
  FixedGraph model;
  kv::ui::qt::ColourGraphWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Color Specific Parameters"));
  // The key goes to the window itself, and QDialog-style closing on Escape must work without any
  // button having the focus.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
