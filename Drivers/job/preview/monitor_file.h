#pragma once
// Where "Monitors.ini" lives: the user's own copy in the store folder once
// something was saved, else the one shipped beside the host program. Writes
// always go to the store folder (the host's folder may not be writable).
#include <filesystem>

#include "Drivers/Gamut/colour/preview/monitor_settings.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::preview {

std::filesystem::path MonitorsFileForReading();
std::filesystem::path MonitorsFileForWriting();
// The file as it reads now (empty when there is none).
ini::IniFile LoadMonitorsFile();
// Writes the document to the store folder's file; false when that failed.
bool SaveMonitorsFile(const ini::IniFile &doc);

// At load: the defaults, "MON_0" read over them, applied; the result is the
// settings in use (ColourEngine().preview.Monitor).
void LoadMonitorSettings();
// Applies the settings in use again (before a new preview is built).
void ApplyMonitorSettingsInUse();

}  // namespace kv::preview
