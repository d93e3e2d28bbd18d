/*
 * Chooses between two copies of the monitor settings file and passes its settings to the colour
 * engine. Reading prefers the store folder's copy, so the first successful save there makes later
 * reads switch over to it. Loading leaves the settings in the engine, and reapplying takes them
 * from there without reading the file again.
 */
#include "Drivers/job/preview/monitor_file.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/platform/store/store.h"
#include "Drivers/print_core/common/host_folder.h"

namespace kv::preview {

std::filesystem::path MonitorsFileForWriting() {
  return platform::Store::DefaultFolder() / gamut::kMonitorsFileName;
}

std::filesystem::path MonitorsFileForReading() {
  std::error_code ec;
  const std::filesystem::path own = MonitorsFileForWriting();
  if (std::filesystem::is_regular_file(own, ec)) return own;
  return std::filesystem::path(HostFolder()) / gamut::kMonitorsFileName;
}

ini::IniFile LoadMonitorsFile() {
  return ini::IniFile::Load(MonitorsFileForReading());
}

bool SaveMonitorsFile(const ini::IniFile &doc) {
  const std::filesystem::path path = MonitorsFileForWriting();
  std::error_code ec;
  // An error here is left to Save, whose result the caller gets.
  std::filesystem::create_directories(path.parent_path(), ec);
  return doc.Save(path);
}

void LoadMonitorSettings() {
  gamut::TMonitorSettings s;
  gamut::ReadMonitorSettings(LoadMonitorsFile(), gamut::MonitorSectionName(0), s);
  gamut::ColourEngine().preview.Monitor = s;
  gamut::ApplyMonitorSettings(s);
}

void ApplyMonitorSettingsInUse() {
  gamut::ApplyMonitorSettings(gamut::ColourEngine().preview.Monitor);
}

}  // namespace kv::preview
