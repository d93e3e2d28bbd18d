#pragma once
// Runs a test on the colour engine a new process starts with, and puts the
// engine the test found back when it ends: the tests of one binary share one
// engine, and a test must neither see nor leave another one's profile,
// mapping set, black generation, curves or preview.
#include <memory>
#include <utility>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kvtest {

class FreshColourEngine {
 public:
  FreshColourEngine()
      : saved_(
            std::make_unique<kv::gamut::ColourEngineState>(std::move(kv::gamut::ColourEngine()))) {
    kv::gamut::ColourEngine() = std::move(*std::make_unique<kv::gamut::ColourEngineState>());
  }
  ~FreshColourEngine() { kv::gamut::ColourEngine() = std::move(*saved_); }
  FreshColourEngine(const FreshColourEngine &) = delete;
  FreshColourEngine &operator=(const FreshColourEngine &) = delete;

 private:
  std::unique_ptr<kv::gamut::ColourEngineState> saved_;
};

}  // namespace kvtest
