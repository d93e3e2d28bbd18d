// The profile compiler's readers of outside input: measurement files (CGATS)
// and the profile's "Printer Model" section, then the model fitted from
// whatever they accepted, and a few separations of it.
#include <string>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "fuzz/support.h"
#include "tools/CompileProfile/compiler/separation_solver.h"
#include "tools/CompileProfile/model/cgats.h"
#include "tools/CompileProfile/model/model_section.h"

using namespace kv::compiler;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  kvfuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::string text(in.Rest());
  Measurements m;
  FitOptions options;
  if (mode & 1) {
    CgatsResult r = ParseCgats(text);
    if (!r.table) return 0;
    m.inks = (mode & 2) ? "KCMY" : "CMYK";
    if (!PatchesFromCgats(*r.table, m.inks, m.patches).empty()) return 0;
  } else {
    // A measurement file named by the section is looked for in a folder
    // that does not exist.
    ModelSectionResult r =
        ReadModelSection(kv::ini::IniFile::Parse(text), "/nonexistent-kv-fuzz-folder");
    if (!r.section) return 0;
    m = r.section->measurements;
    options = r.section->fit;
  }
  FitReport fit = FitPrinterModel(m, options);
  if (!fit.data || PrinterModel::Validate(*fit.data) != "") return 0;
  PrinterModel printer(*fit.data);
  double coverage[kMaxModelInks] = {0.5, 0.25, 1.0, 0.0, 0.75, 0.1};
  (void)printer.PredictXyz(coverage);
  if (fit.data->inks.size() != 4 || fit.data->inks.find_first_not_of("KCMY") != std::string::npos)
    return 0;
  SeparationModel model(printer,
                        {IdentityCurve(), IdentityCurve(), IdentityCurve(), IdentityCurve()});
  SeparationSolver solver(model, 3.0);
  for (const Vec3 &t : {Vec3{50, 0, 0}, Vec3{0, 0, 0}, Vec3{100, 200, -200}})
    (void)solver.Separate(t);
  return 0;
}
