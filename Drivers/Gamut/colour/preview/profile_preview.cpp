#include "Drivers/Gamut/colour/preview/profile_preview.h"

#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/preview/bmp_file.h"
#include "Drivers/Gamut/colour/preview/gamut_picture.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

Bitmap24 ProfilePreviewBitmap(const std::filesystem::path &profile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(profile, ec)) return {};
  const ini::IniFile doc = ini::IniFile::Load(profile);
  const std::filesystem::path table = ProfileTablePath(profile, doc);
  if (table.empty() || !std::filesystem::exists(table, ec)) {
    auto pic = ReadBmpFile(profile.parent_path() / kNotFoundPicture);
    return pic ? std::move(*pic) : Bitmap24();
  }
  // A private copy of the gamuts with this profile's printer gamut: the
  // engine's own profile stays the one the settings name.
  const ColourEngineState &engine = ColourEngine();
  auto gamuts = std::make_unique<GamutState>(engine.gamuts);
  // The call fills DestGamut and its result becomes DestBlackJ, so both describe this profile. The
  // other members keep the values copied from the engine, and the models are the engine's own.
  gamuts->DestBlackJ = GamutLoadFromProfile(doc, gamuts->DestGamut);
  return GamutPicture(*gamuts, engine.models, kProfilePictureSide, kProfilePictureSide);
}

}  // namespace kv::gamut
