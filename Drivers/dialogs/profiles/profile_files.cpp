/*
 * Locates the profile compiler and manages the files of the profiles folder. IntroduceProfile
 * copies a profile in together with the companions FilesNamedByProfile finds beside it, after
 * moving an older profile of that name aside. File system failures are taken through error codes
 * and come back as a result value, an empty path or a lower count.
 */
#include "Drivers/dialogs/profiles/profile_files.h"

#include <unistd.h>

#include <cctype>

#include "Drivers/Gamut/colour/preview/profile_preview.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {
namespace {

std::string Lower(std::string s) {
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The regular-file test comes first because a directory usually carries the execute bit too and
// would pass access alone.
bool Executable(const std::filesystem::path &p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// Compares the files themselves, not the spelling of their paths, so a link and its target count
// as one. A missing file gives false.
bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b) {
  std::error_code ec;
  return std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec) &&
         std::filesystem::equivalent(a, b, ec);
}

// "table.lut" passes, "sub/table.lut" and "/sub/table.lut" don't; a companion is thus looked up
// only directly beside its profile.
bool IsBare(const std::string &name) {
  return !name.empty() && std::filesystem::path(name).filename() == std::filesystem::path(name);
}

}  // namespace

std::filesystem::path FindCompiler(const std::filesystem::path &profileDir,
                                   const std::filesystem::path &hostFolder,
                                   const std::filesystem::path &driverFolder) {
  for (const auto &folder : {profileDir, hostFolder, driverFolder}) {
    // An empty folder joined with the name would give a relative path and search the current
    // directory.
    if (folder.empty()) continue;
    const std::filesystem::path p = folder / kCompilerName;
    if (Executable(p)) return p;
  }
  return {};
}

std::vector<std::string> CompilerCommand(const std::filesystem::path &compiler,
                                         const std::filesystem::path &profile) {
  return {compiler.string(), profile.string()};
}

std::vector<std::filesystem::path> FilesNamedByProfile(const std::filesystem::path &profile) {
  const ini::IniFile doc = ini::IniFile::Load(profile);
  std::vector<std::filesystem::path> out;
  for (const auto &[section, key] :
       {std::pair{"Lookup Tables", "CIECAM97LUT"}, std::pair{"Printer Model", "CGATS"}}) {
    const std::string name = doc.ReadString(section, key, "");
    if (!IsBare(name)) continue;
    const std::filesystem::path beside = profile.parent_path() / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) out.push_back(beside);
  }
  return out;
}

// The target path is reported through target before anything can fail, so the caller has it for
// every result. replace is called only when the target exists, and must be callable then.
IntroduceResult IntroduceProfile(const std::filesystem::path &source,
                                 const std::filesystem::path &profileDir,
                                 const std::function<bool(const std::filesystem::path &)> &replace,
                                 std::filesystem::path *target, std::string *error) {
  const std::filesystem::path to = profileDir / source.filename();
  if (target) *target = to;
  // Renaming the target to ".bak" first would take the source away with it.
  if (SameFile(source, to)) return IntroduceResult::AlreadyThere;
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) {
    if (!replace(to)) return IntroduceResult::Declined;
    // "Gloss.icc" is kept as "Gloss.bak"; an earlier backup goes first, so one generation remains.
    // If the rename fails, nothing has been copied yet.
    std::filesystem::path bak = to;
    bak.replace_extension(".bak");
    std::filesystem::remove(bak, ec);
    std::filesystem::rename(to, bak, ec);
    if (ec) {
      if (error) *error = ec.message();
      return IntroduceResult::Failed;
    }
  }
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> copies{{source, to}};
  for (const auto &f : FilesNamedByProfile(source))
    copies.push_back({f, profileDir / f.filename()});
  for (const auto &[from, dest] : copies) {
    // copy_file reports an error when both paths are the same file, so without this a companion
    // already in place would end in Failed.
    if (SameFile(from, dest)) continue;
    std::filesystem::copy_file(from, dest, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error) *error = from.string() + ": " + ec.message();
      return IntroduceResult::Failed;
    }
  }
  return IntroduceResult::Copied;
}

int FlushCachedData(const std::filesystem::path &profileDir) {
  int removed = 0;
  std::error_code ec;
  // Names are collected first and deleted afterwards, because it is unspecified whether a running
  // directory iterator notices entries removed under it.
  std::vector<std::filesystem::path> doomed;
  for (std::filesystem::directory_iterator it(profileDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string ext = Lower(it->path().extension().string());
    if (ext != ".~fa" && ext != ".prvbmp") continue;
    if (Lower(it->path().filename().string()) == Lower(gamut::kNotFoundPicture)) continue;
    doomed.push_back(it->path());
  }
  for (const auto &p : doomed) removed += std::filesystem::remove(p, ec) ? 1 : 0;
  return removed;
}

}  // namespace kv::dialogs
