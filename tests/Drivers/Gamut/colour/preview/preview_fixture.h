#pragma once
// The colour engine's state, fresh for each preview test and put back after it.
#include <gtest/gtest.h>

#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "support/fresh_colour_engine.h"

namespace previewtest {

class EngineState : public ::testing::Test {
 protected:
  // Each test starts from the engine a host starts with: the tests of one
  // binary share the engine, and a preview test must not see another test's
  // printer gamut, mapping set or curves.
  void SetUp() override { engine_ = std::make_unique<kvtest::FreshColourEngine>(); }
  void TearDown() override {
    kv::gamut::FreePreview();
    engine_.reset();
  }

 private:
  std::unique_ptr<kvtest::FreshColourEngine> engine_;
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
