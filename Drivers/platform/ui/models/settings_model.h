#pragma once
// The settings dialog ("settings") as the interface module sees it: one view
// of plain values it shows, and the edits and buttons it forwards. Every rule
// runs in the driver behind this interface; after any call the module reads
// View() again and shows it.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

// The pages, in order; the dialog may open on any of them.
enum class SettingsPage : int { General, Output, Profiles, Dither, Gcr, Properties, PageSize };
inline constexpr const char *kSettingsPageNames[] = {"General", "Output",     "Profiles", "Dither",
                                                     "GCR",     "Properties", "Page Size"};

struct LengthView {
  std::string text;  // in the display unit, "304.8 mm"
  std::string hint;  // four lines
};

struct SettingsView {
  std::string title;           // window title
  std::string versionLabel;    // "Vantor TX40 V2.10"
  std::string signatureLabel;  // "Vantor_TX40 Size: 2336"
  SettingsPage startPage = SettingsPage::General;

  // General
  std::vector<std::string> presets;
  int preset = -1;
  int printMode = 3;  // 0 Draft, 1 Normal, 2 Hi-Res, 3 Custom
  std::string profileName;
  bool profileProblem = false;
  std::string statusText, profileLabel, currentLabel, inkSetLabel;

  // Output
  std::vector<std::string> queues;
  int queue = -1;
  std::string queueNote;
  bool ripToFile = false;
  std::string outputFile;
  bool testPageEnabled = false;
  bool pathsEnabled = false;   // "Set Paths..." (the path editor)
  bool sheetsEnabled = false;  // the calibration prints of the Profiles page and its menu
  bool helpEnabled = false;    // "More Info..." and the General page's help

  // Profiles
  std::vector<std::string> profileInfo;  // "label\tvalue" lines
  Picture profileCurves;

  // "Advanced" menu
  bool useDefaultProfile = false, gmaDisabled = false, cachedLutDisabled = false;
  bool editGmaEnabled = false;
  int debugPrintMode = 0;

  // Dither
  int ditherMethod = 0;
  std::vector<std::string> ditherButtons;
  std::string ditherName, ditherDescription;
  bool noiseNoteVisible = false;  // else the angle panel is visible
  std::string noiseNote;
  int noise = 0;
  std::vector<std::string> channels;
  int channel = -1;
  double angle = 0.0;
  bool angleEnabled = false;
  Picture sample, halftoned;
  bool singleChannel = false;

  // GCR
  Picture gcrGraph;
  std::string gcrHint;
  int gcrPreset = -1;  // 0 None, 1 Standard, 2 Light, 3 Total
  int inkMode = 1;     // 0 Under Color Removal, 1 Black Generation

  // Properties
  bool useWax = false;
  std::string inkSet;
  std::vector<std::string> inkSetTexts;
  int inkSetList = -1;
  Picture inkSetPicture;
  std::vector<std::string> dotStyles;
  int dotStyle = 0;
  std::string passes, resolutionX, resolutionY, header, footer;

  // Page Size
  std::vector<std::string> standardSizes;  // names, in list order
  std::vector<Picture> paperPictures;
  bool roll = true;
  LengthView pageWidth, pageHeight;
  bool inches = true;
  bool landscape = false;
  bool cutMedia = false, penMode = false;
  int velocity = 30, force = 30;
  std::string velocityLabel, forceLabel;
};

enum class SettingsButton : int {
  Reset,  // "Reset Default"
  Help,   // bottom "Help": fill the controls again
  StorePreset,
  RemovePreset,
  FindClosest,
  SelectProfile,
  Update,           // Properties "Update"
  PropertiesDraft,  // Properties "&Draft", "&Normal", "&Hi-Res"
  PropertiesNormal,
  PropertiesHiRes,
  QueueWindow,
  QueueProperties,
  AddQueue,
  SetPaths,
  SendFile,
  ChooseOutputFile,
  TestPage,
  DefaultAngles,
  ResetAngles,
  GradientSample,
  CustomGcr,
  DefaultGcr,
  UseDefaultProfile,  // "Advanced" menu items
  DisableGma,
  DisableCachedLut,
  WriteGmaToProfile,
  EditGmaWindow,
  SetDebugPrintMode,
  FlushCache,
  PdfHelp,        // the General page's help button
  PrintProfile,   // Profiles page
  PrintSwatches,  // "Advanced" menu: the calibration prints
  Patches5,
  Patches6,
  CombinationsCmyk,
  CombinationsCmykOrGr,
  Combinations8,
  LinearCurveTest,
  SingleRamp,
  ColourPatches,
  CalcInkMixture,
  PrintSavedPatches,
  CustomProfilePart1,
  CustomProfilePart2,
};

enum class SettingsText : int {
  ProfileName,
  OutputFile,
  InkSet,
  Passes,
  ResolutionX,
  ResolutionY,
  Header,
  Footer,
  PageWidth,  // a length entry (Enter or leaving the field)
  PageHeight,
};

enum class SettingsFlag : int {
  RipToFile,
  SingleChannel,
  UseWax,
  Roll,
  Landscape,
  Inches,
  CutMedia,
  PenMode
};

enum class SettingsChoice : int {
  Preset,
  PrintMode,
  Queue,
  DitherMethod,
  Noise,
  Channel,
  GcrPreset,
  InkMode,
  InkSetList,
  DotStyle,
  StandardSize,
  Velocity,
  Force,
};

class SettingsModel : public WindowModel {
 public:
  virtual SettingsView View() = 0;
  // OK: true when the dialog may close (settings saved).
  virtual bool Accept() = 0;
  virtual void Cancel() = 0;
  virtual void Press(SettingsButton button) = 0;
  virtual void SetText(SettingsText field, const std::string &text) = 0;
  virtual void SetFlag(SettingsFlag flag, bool on) = 0;
  virtual void Choose(SettingsChoice choice, int value) = 0;
  virtual void SetAngle(double degrees) = 0;
  virtual void SetSolidSample(int r, int g, int b) = 0;
  // "More Info..." for a help topic, beside the button whose right edge and
  // top are (right, top) on the screen.
  virtual void MoreInfo(const std::string &topic, int right, int top) = 0;
};

}  // namespace kv::ui
