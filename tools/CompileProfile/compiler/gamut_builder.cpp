#include "tools/CompileProfile/compiler/gamut_builder.h"

#include <algorithm>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"

namespace kv::compiler {

PrinterGamut BuildPrinterGamut(const SeparationSolver &solver, const gamut::ModelState &media) {
  PrinterGamut g;
  const SeparationModel &model = solver.Model();
  gamut::GamutReset(g.descriptor, 0.0);
  const InkLimits limits = solver.FullLimits();

  // The darkest colour: nearest to L* = 0 under the ink limit.
  g.darkest = solver.NearestGlobal({0.0, 0.0, 0.0}, limits);
  gamut::Jab darkJab =
      gamut::LabToJab(media, {g.darkest.lab[0], g.darkest.lab[1], g.darkest.lab[2]});
  g.blackJ = darkJab.J;

  constexpr double step = 1.0 / kGamutSampleSteps;
  for (int k = 0; k <= kGamutSampleSteps; ++k)
    for (int c = 0; c <= kGamutSampleSteps; ++c)
      for (int m = 0; m <= kGamutSampleSteps; ++m)
        for (int y = 0; y <= kGamutSampleSteps; ++y) {
          // Combinations over the ink limit stand for the limit's face.
          InkAmounts x = ProjectToLimits({k * step, c * step, m * step, y * step}, limits);
          Vec3 lab = model.Lab(x);
          gamut::Jab jab = gamut::LabToJab(media, {lab[0], lab[1], lab[2]});
          gamut::GamutAddPoint(g.descriptor, jab.J, jab.a, jab.b);
          g.blackJ = std::min(g.blackJ, jab.J);
        }
  // Light tints of the coloured inks, finely: the top row of the descriptor
  // (directions within a few degrees of the white pole) is reached only by
  // colours very near the paper. With the coarse grid alone some hues of that
  // row held nothing but a near-neutral mid grey, and the mapping then pulled
  // light colours of those hues down to that grey.
  constexpr int kTintSteps = 16;
  constexpr double kTintStep = 1.0 / 128.0;  // up to 12.5 % coverage
  for (int c = 0; c <= kTintSteps; ++c)
    for (int m = 0; m <= kTintSteps; ++m)
      for (int y = 0; y <= kTintSteps; ++y) {
        InkAmounts x = ProjectToLimits({0.0, c * kTintStep, m * kTintStep, y * kTintStep}, limits);
        Vec3 lab = model.Lab(x);
        gamut::Jab jab = gamut::LabToJab(media, {lab[0], lab[1], lab[2]});
        gamut::GamutAddPoint(g.descriptor, jab.J, jab.a, jab.b);
      }
  // The paper is the white end of the neutral axis.
  gamut::Jab white = gamut::LabToJab(media, {100.0, 0.0, 0.0});
  gamut::GamutFillAll(g.descriptor, white.J, g.blackJ);
  return g;
}

}  // namespace kv::compiler
