/*
 * Drives the gamut mapping editor without a window, through the same calls its form would make.
 * Edits go straight into the colour engine's current record, which the tests read back, while the
 * view reports what a user would see. Questions, typed answers and chosen files come from a
 * scripted interface that has to be filled before the command runs. Commands that save work on a
 * temporary copy of a sample profile. The engine is shared state, so the fixture loads the profile
 * before a test and frees it afterwards; the editor's memory lives outside the editor and survives
 * it.
 */
#include "Drivers/dialogs/gma_editor/gma_editor_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/colour_report.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gma_editor/gma_editor.h"
#include "Drivers/dialogs/gma_editor/text_editor_command.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "support/fresh_colour_engine.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs::gma_editor {
namespace {

using namespace std::chrono_literals;
using ui::GmaEditorCommand;
using ui::GmaEditorToggle;
using ui::GmaMouse;

// The stem shared by the profile and its ink table, which are copied side by side under the same
// name.
constexpr const char *kSample = "TX40_CMYK_Resin_Paper_600";

// Hands out the live record by reference: what a test writes here is what the editor works on, and
// what the editor changes shows here at once.
TGmaRecord &Current() {
  return gamut::ColourEngine().gma.CurrentGma;
}

// Compares raw bytes, so a change in any field counts, including fields a test does not name. It
// suits a record compared with its own earlier copy.
bool SameRecord(const TGmaRecord &a, const TGmaRecord &b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Gives each test its own profile file, engine state, scripted interface and editor memory. The
// engine guard is declared first, so it is set up before the other members and destroyed after
// them.
class GmaEditorTest : public ::testing::Test {
 protected:
  // Copies both files because tests write to the profile; the samples in the source tree must stay
  // as they are.
  void SetUp() override {
    for (const char *ext : {".icc", ".LUT"}) {
      std::filesystem::copy_file(
          kvtest::SourceDir() / "samples/profiles" / (std::string(kSample) + ext),
          dir / (std::string(kSample) + ext));
    }
    profile = (dir / (std::string(kSample) + ".icc")).string();
    // A fatal failure here keeps the test body from running against an engine with no profile.
    ASSERT_TRUE(gamut::LoadProfile(profile, false, 0));
  }
  // Runs after the test body, when its local editors are already gone, so the preview and profile
  // are no longer in use by them.
  void TearDown() override {
    gamut::FreePreview();
    gamut::FreeProfile();
    gamut::LoadProfile("", false, 0);
  }

  GmaEditorContext Context() {
    GmaEditorContext c;
    c.profilePath = profile;
    c.launch = [this](const std::vector<std::string> &argv, std::string *) {
      launched.push_back(argv);
      return true;
    };
    c.editorCommand = [](const std::string &path) {
      return std::vector<std::string>{"editor", path};
    };
    return c;
  }

  // Reads the file again on each call, so a check sees what was really saved and not a copy in
  // memory.
  ini::IniFile Profile() const { return ini::IniFile::Load(profile); }

  // The profile is loaded over the engine a host starts with (a mapping set
  // left disabled, or a preview, would show through).
  kvtest::FreshColourEngine engine;
  kvtest::TempDir dir;
  std::string profile;
  kvtest::ScopedScriptedUi ui;
  GmaEditorMemory memory;
  std::vector<std::vector<std::string>> launched;
};

TEST_F(GmaEditorTest, OpensOnTheEnginesRecordWithTheFormsStartingSliders) {
  // Differs from the starting position 40 on purpose: the sliders must not take it over when the
  // editor opens.
  Current().Values[2] = 0.7;
  GmaEditor e(Context(), memory);
  ui::GmaEditorView v = e.View();
  EXPECT_EQ(v.title, "Gamut Mapping Editor V1.0");
  EXPECT_EQ(v.profileLabel, profile);
  EXPECT_EQ(v.sliders, (std::array<int, 5>{85, 40, 50, 50, 0}));
  EXPECT_EQ(v.sliderCaptions[0], "Clipping %");
  EXPECT_EQ(v.sliderCaptions[4], "Gamma");
  EXPECT_EQ(v.methods, (std::vector<std::string>{"0. Default", "1. K Clip"}));
  ASSERT_EQ(v.intents.size(), 6u);
  EXPECT_EQ(v.intents[5], "5 Logo");
  ASSERT_EQ(v.sections.size(), 10u);
  EXPECT_EQ(v.sections.front(), "GMA_0");
  EXPECT_EQ(v.sections.back(), "GMA_9");
  ASSERT_EQ(v.parameters.size(), 7u);
  EXPECT_EQ(v.parameters[0], "HUE SHIFT (F1)");
  EXPECT_EQ(v.parameters[6], "POLAR BLND");
  EXPECT_EQ(v.barCount, 5);
  EXPECT_EQ(v.hueGraph.width, 360);
  EXPECT_EQ(v.hueGraph.height, 150);
  EXPECT_EQ(v.gamutSection.width, 400);
  EXPECT_EQ(v.gamutSection.height, 200);
  EXPECT_EQ(v.minAngle, "-45");

  // A slider writes its own value; the others still show where they start.
  e.SetSlider(1, 62);
  // Slider k belongs to Values[k + 1], scaled by 100: slider 1 at 62 writes 0.62 into Values[2].
  EXPECT_DOUBLE_EQ(Current().Values[2], 0.62);
  EXPECT_EQ(e.View().sliders, (std::array<int, 5>{85, 62, 50, 50, 0}));
  // A loaded record shows its own values from then on.
  e.Run(GmaEditorCommand::Reset);
  // The second and fifth sliders move to 44 and 38, the reset record's 0.44 and 0.38. The 62 set
  // before is gone.
  EXPECT_EQ(e.View().sliders, (std::array<int, 5>{85, 44, 50, 50, 38}));
  EXPECT_EQ(e.View().description, "UNTITLED");
}

TEST_F(GmaEditorTest, WritesOnlyTheProfilesMappingSections) {
  struct Case {
    const char *typed;
    const char *written;  // nullptr: refused
  } cases[] = {
      {"GMA_0", "GMA_0"}, {"gma_20", "GMA_20"}, {" GMA_7 ", "GMA_7"}, {"GMA_21", nullptr},
      {"GAM_0", nullptr}, {"GMA_01", nullptr},  {"Custom", nullptr},  {"", nullptr},
  };
  // Case and surrounding blanks are forgiven, and the name is stored in its plain form. Accepted
  // numbers end at 20, and a leading zero is refused, since GMA_01 would be a second name for
  // GMA_1.
  for (const auto &c : cases) {
    GmaEditor e(Context(), memory);
    e.SetSection(c.typed);
    e.SetDescription(std::string("Tuned for ") + (c.written ? c.written : "none"));
    e.SetIntent(4);
    // The whole file is kept as text, so that a refusal can be shown to leave every byte alone.
    const std::string before = kvtest::ReadFile(profile);
    ui->questions.clear();
    ui->messages.clear();
    // Scripted for refused names too: for those the question must not come up, and a message
    // appears instead.
    ui->answers = {Answer::Yes};
    e.Run(GmaEditorCommand::WriteToProfile);
    if (c.written) {
      ASSERT_EQ(ui->questions, std::vector<std::string>{"Write GMA to Profile?"}) << c.typed;
      const ini::IniFile doc = Profile();
      EXPECT_EQ(doc.ReadString(c.written, "DESC", ""), std::string("Tuned for ") + c.written);
      EXPECT_EQ(doc.ReadString(c.written, "RI#", ""), "4");
      // The beep marks a finished write. The count starts anew with the editor built for this
      // case.
      EXPECT_EQ(e.View().beeps, 1);
    } else {
      EXPECT_TRUE(ui->questions.empty()) << c.typed;
      EXPECT_EQ(ui->messages.size(), 1u) << c.typed;
      EXPECT_EQ(kvtest::ReadFile(profile), before) << c.typed;
      EXPECT_EQ(e.View().beeps, 0);
    }
  }
  // "No" writes nothing.
  GmaEditor e(Context(), memory);
  // None of the names written above is GMA_9, so finding the section afterwards would mean that
  // the refused write went through.
  e.SetSection("GMA_9");
  ui->answers = {Answer::No};
  e.Run(GmaEditorCommand::WriteToProfile);
  EXPECT_FALSE(Profile().HasSection("GMA_9"));
}

TEST_F(GmaEditorTest, ReadsATypedSection) {
  GmaEditor e(Context(), memory);
  e.SetSection("GMA_2");
  e.Run(GmaEditorCommand::ReadFromProfile);
  // The expected record is read from the same file by the library's reader, so the test does not
  // depend on the sample's actual numbers.
  TGmaRecord expected{};
  gamut::GmaRead(expected, "GMA_2", Profile());
  EXPECT_EQ(std::memcmp(Current().Hues, expected.Hues, sizeof expected.Hues), 0);
  EXPECT_EQ(e.View().description, GetShortString(expected.Description));
  // The fifth slider shows Values[5] in hundredths, rounded to the nearest whole position.
  EXPECT_EQ(e.View().sliders[4], static_cast<int>(std::lround(expected.Values[5] * 100)));
}

TEST_F(GmaEditorTest, PromptsCancelledOrNotNumbersChangeNothing) {
  struct Case {
    GmaEditorCommand command;
    std::vector<std::string> inputs;
    std::vector<std::string> prompts;
  } cases[] = {
      {GmaEditorCommand::Hue, {}, {"Enter the amount of Hue Shift 0-1.0"}},
      {GmaEditorCommand::Hue, {"one"}, {"Enter the amount of Hue Shift 0-1.0"}},
      {GmaEditorCommand::Hue, {"0,5"}, {"Enter the amount of Hue Shift 0-1.0"}},
      {GmaEditorCommand::Spreads, {""}, {"Enter the amount of CUSP Chroma 0-1.0"}},
      {GmaEditorCommand::Spreads, {"0.6x"}, {"Enter the amount of CUSP Chroma 0-1.0"}},
      {GmaEditorCommand::Windows, {"abc"}, {"Enter the amount 0..1.0 % of Cusp L*"}},
      {GmaEditorCommand::Windows,
       {"0.8", "high"},
       {"Enter the amount 0..1.0 % of Cusp L*", "Enter the amount 0..100 +above BP L*"}},
      {GmaEditorCommand::Windows,
       {"0.8"},
       {"Enter the amount 0..1.0 % of Cusp L*", "Enter the amount 0..100 +above BP L*"}},
      {GmaEditorCommand::SetMinAngle, {"steep"}, {"Enter Minimum Angle Tolerance "}},
      {GmaEditorCommand::SetBlackPointCrt, {"nan"}, {"ENTER BLACKPOINT RGB"}},
      {GmaEditorCommand::SetBlackPointCrt, {}, {"ENTER BLACKPOINT RGB"}},
  };
  // An empty input list stands for a cancelled prompt. A comma as decimal sign, trailing letters
  // and "nan" do not pass as numbers. The Windows command asks twice, and its first answer, 0.8,
  // must not take effect when the second is cancelled or unreadable.
  for (const auto &c : cases) {
    GmaEditor e(Context(), memory);
    const TGmaRecord before = Current();
    // The black point lies outside the record, so comparing records would miss a change to it.
    const double blackJ = gamut::ColourEngine().gamuts.SourceBlackJ;
    ui->prompts.clear();
    ui->inputs.assign(c.inputs.begin(), c.inputs.end());
    e.Run(c.command);
    // Also proves that a bad first answer ends the command before the second question.
    EXPECT_EQ(ui->prompts, c.prompts) << static_cast<int>(c.command);
    EXPECT_TRUE(SameRecord(Current(), before)) << static_cast<int>(c.command);
    EXPECT_EQ(gamut::ColourEngine().gamuts.SourceBlackJ, blackJ);
    EXPECT_EQ(e.View().minAngle, "-45");
  }
}

TEST_F(GmaEditorTest, AnsweredPromptsApply) {
  GmaEditor e(Context(), memory);
  ui->inputs = {"-30"};
  e.Run(GmaEditorCommand::SetMinAngle);
  EXPECT_EQ(e.View().minAngle, "-30");
  ui->inputs = {"4.5"};
  e.Run(GmaEditorCommand::SetBlackPointCrt);
  EXPECT_DOUBLE_EQ(gamut::ColourEngine().gamuts.SourceBlackJ, 4.5);
  ui->inputs = {"0.5"};
  e.Run(GmaEditorCommand::Spreads);
  // Spreads writes the cusp chroma, entry 1 of a hue's values.
  EXPECT_NE(Current().Hues[0].HueValues[1], 0.0);
}

TEST_F(GmaEditorTest, HueFromThePrinterModelAndRefusedWithoutOne) {
  {
    // The inner block closes this editor before the profile is rewritten below.
    GmaEditor e(Context(), memory);
    const TGmaRecord before = Current();
    ui->inputs = {"0"};
    e.Run(GmaEditorCommand::Hue);
    EXPECT_TRUE(SameRecord(Current(), before)) << "an amount of 0 changes nothing";
    ui->inputs = {"1.0"};
    e.Run(GmaEditorCommand::Hue);
    // Hues[7] is cyan and value 0 its hue shift. An amount of 1.0 has to move it, which shows that
    // the 0 above was a real no-op.
    EXPECT_NE(Current().Hues[7].HueValues[0], before.Hues[7].HueValues[0]) << "cyan's shift";
  }
  // The same profile without its printer model: refused before anything is asked.
  ini::IniFile doc = Profile();
  // The section is removed from the file while the engine keeps what it loaded earlier. The
  // refusal therefore follows from the file's contents.
  doc.EraseSection("Printer Model");
  ASSERT_TRUE(doc.Save(profile));
  GmaEditor e(Context(), memory);
  const TGmaRecord before = Current();
  ui->prompts.clear();
  ui->inputs = {"1.0"};
  e.Run(GmaEditorCommand::Hue);
  // The scripted 1.0 stays unused: the model is looked for before the amount is asked.
  EXPECT_TRUE(ui->prompts.empty());
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_TRUE(SameRecord(Current(), before));
}

TEST_F(GmaEditorTest, IntentButtonsWriteTheirPresetsAndReadWithTheOtherButton) {
  GmaEditor e(Context(), memory);
  // The flag tells the mouse buttons apart: false writes the preset into the section with the
  // button's number, true reads that section.
  e.IntentButton(2, false);  // "St"
  const ini::IniFile doc = Profile();
  TGmaRecord st{};
  gamut::GmaRead(st, "GMA_2", doc);
  // Read from the file, so these values show that the preset was saved and not merely loaded into
  // the engine.
  EXPECT_EQ(st.Method, 1);
  EXPECT_EQ(st.RenderingIntent, 2);
  EXPECT_EQ(GetShortString(st.Description), "Saturation");
  EXPECT_DOUBLE_EQ(st.Hues[7].HueValues[0], 0.4);
  EXPECT_DOUBLE_EQ(st.Hues[9].HueValues[0], -0.45);
  EXPECT_EQ(e.View().section, "GMA_2");
  EXPECT_EQ(e.View().method, 1);
  EXPECT_EQ(e.View().beeps, 1);
  // Another button reads the section back instead of writing.
  e.Run(GmaEditorCommand::Reset);
  // Taken after the reset, which changes the record in the engine; the values checked below have
  // to be loaded again.
  const std::string before = kvtest::ReadFile(profile);
  e.IntentButton(2, true);
  EXPECT_EQ(kvtest::ReadFile(profile), before);
  EXPECT_EQ(Current().Method, 1);
  EXPECT_DOUBLE_EQ(Current().Hues[9].HueValues[0], -0.45);
}

TEST_F(GmaEditorTest, CopyToClipboardHeadsWithTheDefaultSectionWhateverIsChosen) {
  GmaEditor e(Context(), memory);
  e.Run(GmaEditorCommand::Reset);
  // A section other than GMA_0 is chosen, so the heading checked below cannot match by chance.
  e.SetSection("GMA_5");
  e.SetDescription("Poster");
  e.SetIntent(3);
  Current().Hues[2].HueValues[4] = -0.25;
  e.Run(GmaEditorCommand::CopyToClipboard);
  const std::string text = Ui().ClipboardText().value_or("");
  // The 32 characters cover the heading, description and intent lines, 9 + 13 + 7 with their line
  // ends, and the first three letters of the next line.
  EXPECT_EQ(text.substr(0, 32), "[GMA_0]\r\nDESC=Poster\r\nRI#=3\r\nGMA");
  EXPECT_NE(text.find("\r\nGMA=0.0000,0.8500,0.4400,0.5000,0.5000,0.3800,0\r\n"),
            std::string::npos);
  // HueValues[4] is the fifth number on its hue's line, written with four decimals.
  EXPECT_NE(text.find("\r\nH#2=0.0000,0.0000,0.0000,0.0000,-0.2500,0.0000,0.0000,0.0000,"
                      "0.0000,0.0000,0\r\n"),
            std::string::npos);
  EXPECT_EQ(GetShortString(Current().Description), "UNTITLED") << "the record keeps its own";
}

TEST_F(GmaEditorTest, MemorySlotsAndTheKeptCopyOutliveTheEditor) {
  {
    GmaEditor e(Context(), memory);
    Current().Hues[0].HueValues[0] = 0.3;
    // The second argument chooses between storing, true, and recalling, false.
    e.MemoryButton(0, true);  // stores
    Current().Hues[0].HueValues[0] = -0.2;
    // The kept copy is separate from the slots: it takes -0.2 while slot 0 still holds 0.3.
    e.Run(GmaEditorCommand::Keep);
    e.MemoryButton(1, false);  // empty: nothing happens
    EXPECT_DOUBLE_EQ(Current().Hues[0].HueValues[0], -0.2);
    EXPECT_EQ(e.View().slotFilled, (std::array<bool, 2>{true, false}));
  }
  // A third value, so that neither recall below can pass by finding its number already in place.
  Current().Hues[0].HueValues[0] = 0.9;
  // A new editor on the same memory object, which is all that connects it with the first.
  GmaEditor e(Context(), memory);
  EXPECT_TRUE(e.View().kept);
  e.MemoryButton(0, false);
  EXPECT_DOUBLE_EQ(Current().Hues[0].HueValues[0], 0.3);
  // Recalling a slot is like loading a record: the sliders move to its values.
  EXPECT_EQ(e.View().sliders[0], static_cast<int>(std::lround(Current().Values[1] * 100)));
  e.Run(GmaEditorCommand::BringBack);
  EXPECT_DOUBLE_EQ(Current().Hues[0].HueValues[0], -0.2);
}

TEST_F(GmaEditorTest, DraggingOnTheHueGraphReachesTheRecord) {
  GmaEditor e(Context(), memory);
  e.Run(GmaEditorCommand::Reset);
  // The chosen parameter decides which entry of HueValues the graph shows and edits, here entry 2.
  e.ChooseParameter(2);
  // Red at 27.1 degrees on the zero line; a press a few pixels off takes it.
  e.HueGraphMouse(GmaMouse::Move, 29, 73, false);
  EXPECT_EQ(e.View().hueGraphTexts.front().text, "Red 0.000");
  e.HueGraphMouse(GmaMouse::Press, 29, 73, false);
  // The column is the hue in degrees and the row sets the value: (75 - 30) / 75 = 0.6.
  e.HueGraphMouse(GmaMouse::Drag, 29, 30, false);
  EXPECT_DOUBLE_EQ(Current().Hues[1].HueValues[2], 0.6);
  EXPECT_EQ(e.View().hueGraphTexts.front().text, "Red 0.600");
  e.HueGraphMouse(GmaMouse::Drag, 29, -20, false);
  EXPECT_DOUBLE_EQ(Current().Hues[1].HueValues[2], 1.0) << "above the graph";
  e.HueGraphMouse(GmaMouse::Release, 29, -20, false);
  // The step buttons work on the entry dragged last, within the limits.
  e.Run(GmaEditorCommand::StepUp);
  // Already at the upper limit, so a step up has no effect; a step is 0.01, as the step down
  // shows.
  EXPECT_DOUBLE_EQ(Current().Hues[1].HueValues[2], 1.0);
  e.Run(GmaEditorCommand::StepDown);
  EXPECT_DOUBLE_EQ(Current().Hues[1].HueValues[2], 0.99);
  // Ctrl gives every entry the value, here below the graph.
  e.HueGraphMouse(GmaMouse::Press, 7, 76, true);  // Maroon
  // Row 170 would give -1.27 and is held to -1.
  e.HueGraphMouse(GmaMouse::Drag, 7, 170, true);
  for (const auto &h : Current().Hues) EXPECT_DOUBLE_EQ(h.HueValues[2], -1.0);
  // A drag without a point under the press moves nothing; it views that hue.
  e.HueGraphMouse(GmaMouse::Release, 7, 170, true);
  // The points now lie at the bottom, row 150, so a press at row 20 is too far away to take one.
  // Column 250 becomes the viewed hue.
  e.HueGraphMouse(GmaMouse::Press, 250, 20, false);
  e.HueGraphMouse(GmaMouse::Drag, 250, 100, false);
  for (const auto &h : Current().Hues) EXPECT_DOUBLE_EQ(h.HueValues[2], -1.0);
  EXPECT_EQ(e.View().hue, 250);
  // Clear sets the chosen parameter back to zero for every hue, which undoes the Ctrl drag.
  e.Run(GmaEditorCommand::Clear);
  for (const auto &h : Current().Hues) EXPECT_EQ(h.HueValues[2], 0.0);
}

TEST_F(GmaEditorTest, InspectShowsTheColoursWayToTheInksAsKvhostInspectDoes) {
  GmaEditor e(Context(), memory);
  // With this toggle on, picking a colour asks for its inks as well, hence the status line about
  // the missing table.
  e.SetToggle(GmaEditorToggle::Lut, true);
  e.PickColour(200, 30, 60);
  EXPECT_EQ(e.View().status, "No table is loaded: every ink is 0 (\"Load\").");
  e.Run(GmaEditorCommand::Load);
  const ui::GmaEditorView v = e.View();
  ASSERT_EQ(v.inspection.size(), 12u);
  EXPECT_EQ(v.inspection[0], "RGB  : 200 , 30 , 60");
  // Whole-number division: 30 / 4 is 7, not 7.5.
  EXPECT_EQ(v.inspection[1], "RGB/4: 50 , 7 , 15");
  EXPECT_EQ(v.inspection[2], "JAB  : 34.72 , 136.92 , 43.88");
  // The editor must not have a calculation of its own; its lines equal those of the shared
  // inspection function.
  EXPECT_EQ(v.inspection, gamut::InspectColour(gamut::ColourEngine(), 200, 30, 60, false));
  // The bars show the limited amounts of "INK-LM".
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      v.inspection[7], m, std::regex(R"(INK-LM: (\d+) , (\d+) , (\d+) , (\d+) , (\d+) , (\d+))")));
  // m[0] is the whole match, so ink k is found in group k + 1.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(v.inks[k], std::stoi(m[k + 1])) << k;
  EXPECT_GT(v.inks[2], 100) << "a red prints with much magenta";
  EXPECT_EQ(v.inkLabels[2], "Magenta " + std::to_string(v.inks[2]));
  std::string joined;
  // Each line ends with a line break, the last one too, as the clipboard text must.
  for (const auto &l : v.inspection) joined += l + "\r\n";
  EXPECT_EQ(Ui().ClipboardText().value_or(""), joined);
  // The picked colour's hue is viewed, its swatches shown.
  EXPECT_TRUE(v.picked.shown);
  EXPECT_EQ(v.picked.r, 200);
  EXPECT_TRUE(v.reproduced.shown);
  // "GM" off: the table sees the colour unmapped.
  e.SetToggle(GmaEditorToggle::Gm, false);
  e.Run(GmaEditorCommand::Inspect);
  EXPECT_NE(e.View().inspection[3], v.inspection[3]);
  EXPECT_EQ(Current().Disabled, 0) << "the record's own switch is put back";
}

TEST_F(GmaEditorTest, TheTableLoadedForInspectionGoesWithTheEditor) {
  {
    // The block ends the editor's life while the fixture goes on, so the check after it sees what
    // closing the editor does to the engine.
    GmaEditor e(Context(), memory);
    e.PickColour(10, 200, 30);
    e.Run(GmaEditorCommand::Load);
    EXPECT_TRUE(gamut::ColourEngine().profile.CurrentLut);
  }
  EXPECT_FALSE(gamut::ColourEngine().profile.CurrentLut);
}

TEST_F(GmaEditorTest, OpenProfileTakesItsWhiteAndGamutAndAZeroWhiteKeepsThePrevious) {
  // The white that came with the sample profile, kept both to restore it and to recognise it.
  const gamut::Xyz white = gamut::ColourEngine().models.MediaWhite;
  struct Case {
    const char *whitePoint;
    // The white is scaled to Y = 1: X is 0.5 / 0.5 = 1.0. A zero or negative Yn cannot be divided
    // by sensibly, so the previous white remains.
    double X;  // the media white's X afterwards (Y is 1)
  } cases[] = {
      {"Xn=0.5\nYn=0.5\nZn=0.25\n", 1.0},
      {"Xn=0.9\nYn=0\nZn=0.8\n", white.X},
      {"Xn=0.9\nYn=-1\nZn=0.8\n", white.X},
  };
  for (const auto &c : cases) {
    // Undoes the case before, so that "previous" means the same white in every case.
    gamut::ColourEngine().models.MediaWhite = white;
    ini::IniFile doc = Profile();
    // The old section goes first; otherwise the file would hold two and the appended one might not
    // be the one read.
    doc.EraseSection("WhitePoint");
    const std::string other = (dir / "other.icc").string();
    kvtest::WriteFile(other, doc.Text() + "[WhitePoint]\n" + c.whitePoint);
    GmaEditor e(Context(), memory);
    // The file dialog's answer, queued before the command opens it.
    ui->files = {other};
    e.Run(GmaEditorCommand::OpenProfile);
    EXPECT_DOUBLE_EQ(gamut::ColourEngine().models.MediaWhite.X, c.X) << c.whitePoint;
    EXPECT_DOUBLE_EQ(gamut::ColourEngine().models.MediaWhite.Y, 1.0);
    EXPECT_EQ(e.View().profileLabel, other);
  }
  // A file that is no profile changes nothing.
  const std::string stranger = (dir / "notes.ini").string();
  kvtest::WriteFile(stranger, "[Fonts]\nSize=9\n");
  // A new editor starts from the fixture's own profile again, which makes the unchanged label
  // meaningful after the loop.
  GmaEditor e(Context(), memory);
  ui->files = {stranger};
  ui->messages.clear();
  e.Run(GmaEditorCommand::OpenProfile);
  EXPECT_EQ(e.View().profileLabel, profile);
  EXPECT_EQ(ui->messages.size(), 1u);
}

TEST_F(GmaEditorTest, SmoothingStopsAtItsLimitWithTheMessage) {
  GmaEditorContext c = Context();
  // The time is held by a shared pointer, so the clock keeps advancing even if the function object
  // is copied on its way into the editor.
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  // Every reading moves on by 61 seconds, so a limit of up to a minute has passed by the second
  // reading without any real waiting.
  c.clock = [now] {
    *now += 61s;
    return *now;
  };
  GmaEditor e(std::move(c), memory);
  e.Run(GmaEditorCommand::SmoothHa);
  EXPECT_EQ(ui->messages, std::vector<std::string>{"Assertion failure"});
}

TEST_F(GmaEditorTest, EditCurrentStartsTheEditorOnTheProfile) {
  GmaEditor e(Context(), memory);
  e.Run(GmaEditorCommand::EditCurrent);
  // The path is an argument of its own, and exactly one program is started.
  EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"editor", profile}}));
}

// A picture of many colours: every red and green level, blue from the row.
ClipboardImage ManyColours() {
  // The column fixes red and green and the row fixes blue, so the 256 * 64 = 16384 pixels are all
  // different: far more than a palette can hold.
  ClipboardImage im;
  im.width = 256;
  im.height = 64;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      im.rgb.push_back(static_cast<std::uint8_t>(x));
      im.rgb.push_back(static_cast<std::uint8_t>(255 - x));
      // The last row, 63, gives 252 and still fits a byte.
      im.rgb.push_back(static_cast<std::uint8_t>(y * 4));
    }
  return im;
}

TEST_F(GmaEditorTest, APreviewFromTheClipboardWithItsOwnPaletteSize) {
  auto &preview = gamut::ColourEngine().preview;
  // The engine's palette setting is kept for comparison: the editor uses sizes of its own and must
  // put this one back.
  const int paletteSetting = preview.PaletteColours;
  GmaEditor e(Context(), memory);
  EXPECT_TRUE(e.View().preview.Empty());
  // The last argument asks for the clipboard picture. With none there, a message appears and no
  // preview is made.
  e.PreviewClick(0, 0, true);  // nothing on the clipboard yet
  EXPECT_EQ(ui->messages.size(), 1u);
  Ui().SetClipboardImage(ManyColours());
  e.PreviewClick(0, 0, true);
  ASSERT_TRUE(preview.Exists());
  EXPECT_EQ(e.View().preview.width, 256);
  EXPECT_EQ(e.View().preview.height, 64);
  EXPECT_GT(preview.Palette.size(), 1500u) << "2000 colours for a clipboard picture";
  EXPECT_EQ(preview.PaletteColours, paletteSetting) << "the monitor's setting stays";
  // "Set Preview": the colour count held to 500 ... 2000; a word ends it.
  struct Case {
    std::vector<std::string> answers;
    // The count plus two further entries. The answer 300 is raised to 500, hence 502. A cancelled
    // or unreadable answer, even the second, leaves the 2000 colours in place.
    std::size_t maxPalette;
  } cases[] = {{{"300", "0"}, 502},
               {{"abc"}, 2002},
               {{"700"}, 2002},
               {{"700", "x"}, 2002},
               {{"800", "2"}, 802}};
  for (const auto &c : cases) {
    e.PreviewClick(0, 0, true);  // back to 2000 colours
    ui->inputs.assign(c.answers.begin(), c.answers.end());
    e.Run(GmaEditorCommand::SetPreview);
    EXPECT_LE(preview.Palette.size(), c.maxPalette) << c.answers[0];
    // The lower bound matters as much: without it, a palette far too small would pass.
    EXPECT_GT(preview.Palette.size(), c.maxPalette - 100) << c.answers[0];
    EXPECT_EQ(preview.PaletteColours, paletteSetting);
  }
  // A click on the preview picks the picture's own colour there.
  e.PreviewClick(200, 10, false);
  const ui::GmaEditorView v = e.View();
  ASSERT_TRUE(v.picked.shown);
  // Column 200 and row 10 hold 200, 55 and 40 in the source picture. The tolerance allows for the
  // reduction to a palette.
  EXPECT_NEAR(v.picked.r, 200, 12);
  EXPECT_NEAR(v.picked.g, 55, 12);
  EXPECT_NEAR(v.picked.b, 40, 12);
}

TEST_F(GmaEditorTest, QuickMapRedrawsThePreviewOnEveryChange) {
  Ui().SetClipboardImage(ManyColours());
  GmaEditor e(Context(), memory);
  e.PreviewClick(0, 0, true);
  const ui::Picture before = e.View().preview;
  e.SetSlider(2, 0);  // no saturation
  EXPECT_EQ(e.View().preview.rgb, before.rgb) << "without Quick map the picture waits";
  // The explicit command draws the picture with the slider change made earlier.
  e.Run(GmaEditorCommand::GetPreviewBm);
  const ui::Picture mapped = e.View().preview;
  EXPECT_NE(mapped.rgb, before.rgb);
  e.SetToggle(GmaEditorToggle::QuickMap, true);
  // The same kind of change as before, this time without a command after it, must alter the
  // picture.
  e.SetSlider(2, 100);
  EXPECT_NE(e.View().preview.rgb, mapped.rgb);
}

TEST_F(GmaEditorTest, GamutCommandsOnThePrintersDescriptor) {
  auto &g = gamut::ColourEngine().gamuts;
  GmaEditor e(Context(), memory);
  // Save GBD in Profile, then a damaged cell, then the profile's own back.
  const gamut::TGamutDescriptor saved = g.DestGamut;
  e.Run(GmaEditorCommand::SaveGbdInProfile);
  EXPECT_EQ(e.View().beeps, 1);
  // Damaged after saving: the value read back can match the copy only if it comes from the file.
  g.DestGamut.Cell(4, 4).J = 99;
  gamut::TGamutDescriptor back;
  gamut::GamutLoadFromProfile(Profile(), back);
  EXPECT_FLOAT_EQ(back.Cell(4, 4).J, saved.Cell(4, 4).J);
  EXPECT_FLOAT_EQ(back.Cell(12, 17).A, saved.Cell(12, 17).A);
  // Recalc Polar: a cell's polar form follows its point.
  g.DestGamut.Cell(3, 10).Radius = 0;
  // J, A and B stay as they are; the radius is worked out from them again.
  e.Run(GmaEditorCommand::RecalcPolar);
  const gamut::TGamutSegment &s = g.DestGamut.Cell(3, 10);
  EXPECT_NEAR(s.Radius, gamut::ToPolar(s.J, s.A, s.B).radius, 1e-4);
  // Guards against a cell at the centre, where the zero set above would pass as a correct radius.
  EXPECT_GT(s.Radius, 1);
  // Clear Black Locus: the built-in media black.
  gamut::ColourEngine().models.MediaBlack = gamut::Xyz{0.02, 0.02, 0.02};
  e.Run(GmaEditorCommand::ClearBlackLocus);
  EXPECT_EQ(gamut::ColourEngine().models.MediaBlack.Y, 0);
}

TEST_F(GmaEditorTest, LcMapSwitchesTheToneMappingForTheEditorsLifeOnly) {
  auto &engine = gamut::ColourEngine();
  ASSERT_TRUE(engine.gma.GmaRecordRead);
  Current().Values[2] = 0.9;  // a strong contrast: the tone mapping moves J
  // The mapped gamut is a stored result; it has to be rebuilt for the new contrast to show in it.
  gamut::GmaMapSourceGamut();
  const float mappedJ = engine.gamuts.MappedGamut.Cell(5, 3).J;
  // If mapped and source lightness agreed here, the checks below could not tell the switch's two
  // states apart.
  ASSERT_NE(mappedJ, engine.gamuts.SourceGamut.Cell(5, 3).J);
  {
    GmaEditor e(Context(), memory);
    EXPECT_TRUE(e.View().toggles[static_cast<int>(GmaEditorToggle::LcMap)]);
    e.SetToggle(GmaEditorToggle::LcMap, false);
    // The toggle works through this engine flag, which print jobs use too. That is why closing the
    // editor has to restore it.
    EXPECT_FALSE(engine.gma.GmaRecordRead);
    // Switching also rebuilds the mapped gamut at once, now with the source's own lightness.
    EXPECT_EQ(engine.gamuts.MappedGamut.Cell(5, 3).J, engine.gamuts.SourceGamut.Cell(5, 3).J);
  }
  EXPECT_TRUE(engine.gma.GmaRecordRead) << "jobs map as before once the editor is closed";
  // Restoring the flag is not enough: the gamut is mapped again on closing and gives the same
  // number as before.
  EXPECT_EQ(engine.gamuts.MappedGamut.Cell(5, 3).J, mappedJ);
}

TEST(TextEditorCommand, VisualThenEditorThenTheDesktopsOpener) {
  const auto has = [](std::string_view) { return true; };
  const auto none = [](std::string_view) { return false; };
  using V = std::vector<std::string>;
  // The setting is split at blanks into program and option, while the path, blank included, stays
  // one argument. "vi" loses to the first setting.
  EXPECT_EQ(TextEditorCommand("/p/a b.icc", "code -w", "vi", has), (V{"code", "-w", "/p/a b.icc"}));
  // The semicolon is passed on as part of the name; no shell reads the command.
  EXPECT_EQ(TextEditorCommand("/p/x;rm.icc", "", "nano", has), (V{"nano", "/p/x;rm.icc"}));
  EXPECT_EQ(TextEditorCommand("/p/x.icc", "", "", has), (V{"xdg-open", "/p/x.icc"}));
  // With no setting and no opener found the command is empty, which tells the caller that there is
  // nothing to start.
  EXPECT_EQ(TextEditorCommand("/p/x.icc", "", "", none), V{});
}

TEST_F(GmaEditorTest, WithoutADisplayTheEditorIsCancelledAndNothingChanges) {
  const TGmaRecord before = Current();
  EXPECT_FALSE(RunGmaEditor(profile));
  EXPECT_TRUE(SameRecord(Current(), before));
  // The memory that the driver keeps for the editor must not have gained a kept copy either.
  EXPECT_FALSE(Driver().GmaEditor.Kept);
}

}  // namespace
}  // namespace kv::dialogs::gma_editor
