/*
 * Answers the window list's host calls from plain public members, so a test sets the print modes
 * and profile name beforehand and reads the recorded edits, loads and counters afterwards. Loading
 * a print mode also replaces the current record, so a caller that loads a mode and then asks for
 * the current record gets that mode.
 */
#pragma once
// A soft-proof window stand-in for the window list's tests: print modes of
// its own, and a note of everything the list asked of it.
#include <string>
#include <utility>
#include <vector>

#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/dialogs/gma_windows/gma_window_list.h"
#include "Drivers/print_core/common/short_string.h"

namespace gmatest {

// Starts from a zeroed record, so a field the defaults leave alone still has the same value in
// each record built here.
inline TGmaRecord Record(const char *description, double saturation = 0.5) {
  TGmaRecord r{};
  kv::gamut::GmaSetDefaults(r);
  kv::SetShortString(r.Description, description);
  r.Values[kv::gamut::kGmaSaturation] = saturation;
  return r;
}

class FakeHost : public kv::dialogs::GmaWindowHost {
 public:
  struct Edit {
    std::string description;
    bool bringToFront;
  };
  std::vector<TGmaRecord> modes;
  TGmaRecord current = Record("Current");
  std::vector<Edit> edits;
  std::vector<int> loaded;
  int broughtToFront = 0;
  int samplesPrinted = 0;
  std::string profile = "TX40_CMYK_Resin_Paper_600.icc";

  void EditRecord(const TGmaRecord &record, bool bringToFront) override {
    edits.push_back({kv::GetShortString(record.Description), bringToFront});
  }
  int PrintModeCount() override { return static_cast<int>(modes.size()); }
  void LoadPrintMode(int index) override {
    loaded.push_back(index);
    // The index is noted before at() checks it, so an index outside modes throws but still shows
    // up in loaded.
    current = modes.at(static_cast<std::size_t>(index));
  }
  TGmaRecord CurrentRecord() override { return current; }
  void BringToFront() override { ++broughtToFront; }
  void PrintSamples() override { ++samplesPrinted; }
  std::string ProfileFileName() override { return profile; }
};

}  // namespace gmatest
