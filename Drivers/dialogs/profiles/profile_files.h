#pragma once
// What the profile browser does to files: finding and starting the profile
// compiler, bringing a new profile (and the files it names) into the
// profiles folder, and flushing the cached pictures.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kv::dialogs {

inline constexpr char kCompilerName[] = "CompileProfile";
inline constexpr char kNoCompilerMessage[] = "Unable to locate CompileProfile";

// The compiler in the profiles folder, else the host's folder, else beside
// the driver; empty when none of them has it.
std::filesystem::path FindCompiler(const std::filesystem::path &profileDir,
                                   const std::filesystem::path &hostFolder,
                                   const std::filesystem::path &driverFolder);
// Its arguments: the program, then the profile as one argument (never a
// command line a shell would split).
std::vector<std::string> CompilerCommand(const std::filesystem::path &compiler,
                                         const std::filesystem::path &profile);

// The files a profile brings along: its "CIECAM97LUT" and its
// "Printer Model" "CGATS" file, when they are bare names that exist beside it.
std::vector<std::filesystem::path> FilesNamedByProfile(const std::filesystem::path &profile);

enum class IntroduceResult { Copied, AlreadyThere, Declined, Failed };
// Copies the profile and the files it names into the folder. An existing
// target is replaced only when replace(target) says so, the old one kept as
// ".bak". A file that already is the target is left as it is.
IntroduceResult IntroduceProfile(const std::filesystem::path &source,
                                 const std::filesystem::path &profileDir,
                                 const std::function<bool(const std::filesystem::path &)> &replace,
                                 std::filesystem::path *target, std::string *error);

// Deletes the cached "*.~fa" and "*.PrvBmp" files of the folder (any case),
// keeping "NotFound.PrvBMP", which ships with the profiles.
int FlushCachedData(const std::filesystem::path &profileDir);

}  // namespace kv::dialogs
