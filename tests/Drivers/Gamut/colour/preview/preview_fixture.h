#pragma once
// The colour engine's state, put back after each preview test.
#include <gtest/gtest.h>

#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"

namespace previewtest {

class EngineState : public ::testing::Test {
 protected:
  void SetUp() override {
    auto &e = kv::gamut::ColourEngine();
    models_ = std::make_unique<kv::gamut::ModelState>(e.models);
    gamuts_ = std::make_unique<kv::gamut::GamutState>(e.gamuts);
    gma_ = e.gma;
    profile_path_ = e.profile.ProfilePath;
    loaded_ = e.profile.ProfileLoaded;
  }
  void TearDown() override {
    auto &e = kv::gamut::ColourEngine();
    kv::gamut::FreePreview();
    e.preview.PaletteColours = kv::gamut::kDefaultPreviewColours;
    e.models = *models_;
    e.gamuts = *gamuts_;
    e.gma = gma_;
    e.profile.ProfilePath = profile_path_;
    e.profile.ProfileLoaded = loaded_;
  }

 private:
  std::unique_ptr<kv::gamut::ModelState> models_;
  std::unique_ptr<kv::gamut::GamutState> gamuts_;
  kv::gamut::GmaState gma_;
  std::string profile_path_;
  bool loaded_ = false;
};

// A smooth picture with every hue and lightness.
inline kv::gamut::Bitmap24 Gradient(int w, int h) {
  kv::gamut::Bitmap24 pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pic.Set(x, y, {x * 255 / (w > 1 ? w - 1 : 1), y * 255 / (h > 1 ? h - 1 : 1), (x + y) % 256});
  return pic;
}

}  // namespace previewtest
