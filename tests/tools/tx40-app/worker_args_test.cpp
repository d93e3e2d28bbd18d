/*
 * Checks that a WorkerRequest turned into arguments by WorkerArgs is rebuilt by ParseWorkerArgs,
 * and that bad argument lists yield no request but do set an error text. One request leaves its
 * choices at their defaults, the other sets them.
 */
#include "tools/tx40-app/worker_args.h"

#include <gtest/gtest.h>

namespace tx40app {
namespace {

TEST(WorkerArgs, EveryRequestSurvivesTheCommandLine) {
  WorkerRequest image;
  image.driverPath = "/d/Vantor_TX40.drv";
  image.outputFile = "/w/out.prn";
  image.name = "job with spaces";
  image.inputFile = "/s/doc.png";
  image.contoursFile = "/w/cuts.txt";
  // Copied after the paths and name are set, so both requests share them and differ in input kind,
  // sizes and choices.
  WorkerRequest raster = image;
  raster.input = WorkerRequest::Input::Raster;
  raster.width = 4960;
  raster.xdpi = 600;
  // The nearest double below 300; printing it with too few digits would give 300 and fail the
  // exact comparison.
  raster.ydpi = 299.99999999999994;  // doubles go through exactly
  raster.contoursFile.clear();
  raster.choices.profilePath = "/p/x.icc";
  raster.choices.resolution = Resolution{1200, 600};
  raster.choices.inkSet = 5;
  raster.choices.ditherMethod = 0;
  raster.choices.intent = 3;
  raster.choices.media = Media{105.5, 0, true};
  raster.choices.cut = false;
  raster.choices.monochrome = true;
  for (const WorkerRequest &r : {image, raster}) {
    std::string error;
    const auto back = ParseWorkerArgs(WorkerArgs(r), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(WorkerArgs(*back), WorkerArgs(r));
    // Comparing argument lists can't reveal a field that WorkerArgs itself drops, so a few are
    // compared directly.
    EXPECT_EQ(back->ydpi, r.ydpi);
    EXPECT_EQ(back->choices.media.has_value(), r.choices.media.has_value());
    EXPECT_EQ(back->choices.cut, r.choices.cut);
  }
}

TEST(WorkerArgs, RefusesIncompleteOrUnknownLines) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--driver", "d", "--out", "o"},                                   // no input
      {"--driver", "d", "--out", "o", "--image", "a", "--raster", "b"},  // two inputs
      {"--driver", "d", "--out", "o", "--raster", "b"},                  // raster without width
      {"--driver", "d", "--out", "o", "--image", "a", "--cut", "sometimes"},
      {"--driver", "d", "--out", "o", "--image", "a", "--resolution", "600"},
      {"--driver", "d", "--out", "o", "--image", "a", "--colour"},
      {"--driver", "d", "--out", "o", "--image"},
  };
  // Each list must fail by itself, with a fresh error string so no earlier message can satisfy the
  // check.
  for (const auto &args : bad) {
    std::string error;
    EXPECT_FALSE(ParseWorkerArgs(args, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tx40app
