#pragma once
// The one way every output of the driver and its tools reaches a file.
//
// A regular file (or a name that does not exist yet) is written to a
// temporary file of our own beside it, created exclusively and owner-only,
// every write and the close checked, fsync'ed and only then renamed over
// the target: a reader, a crash, a full disk or an interrupted job sees the
// old content or the new one, never half of the new one. A target that
// exists and is not a regular file (a printer's device node, a FIFO) is
// written directly and never removed. Nothing is unlinked but the temporary
// files this process made, and those that writers killed before they could
// rename them left behind.
//
// This is the core's only use of the operating system beside the standard
// library: exclusive creation and fsync have no standard form.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kv {

// Who may read a new file. Jobs, the store, caches and pictures are the
// owner's alone; files made to be shared (profiles and their compiled
// tables, which other users' jobs read) take the umask's bits as any new
// file does. A file that is replaced keeps the bits its owner gave it.
enum class NewFileAccess { OwnerOnly, Shared };

class FileWriter {
 public:
  FileWriter() = default;
  ~FileWriter();  // discards what was not committed
  FileWriter(const FileWriter &) = delete;
  FileWriter &operator=(const FileWriter &) = delete;

  // Prepares the target. False with ErrorCode()/ErrorText() when the target
  // cannot be written (a folder, a link another user planted, a pipe nobody
  // reads, no permission).
  bool Open(const std::filesystem::path &target, NewFileAccess access = NewFileAccess::OwnerOnly);
  // Writes all of the bytes or fails; after a failure every later call fails.
  bool Write(std::string_view bytes);
  // Makes the bytes the target's content: fsync, close, rename. False (and
  // the target as it was) when any step fails.
  bool Commit();
  // Drops what was written: the temporary file is removed, a device or pipe
  // is closed. The target keeps its previous content.
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  // True when the target is written in place (not a regular file).
  bool Direct() const { return direct_; }
  const std::filesystem::path &Target() const { return target_; }
  const std::filesystem::path &TemporaryPath() const { return temp_; }
  int ErrorCode() const { return errorCode_; }
  // What failed, with the system's reason: "cannot create ...: No space left".
  const std::string &ErrorText() const { return errorText_; }

 private:
  bool Fail(int code, std::string what);
  void CloseFd();

  int fd_ = -1;
  bool direct_ = false;
  bool failed_ = false;
  // The bits to give the file at the commit; 0: leave them as created.
  unsigned permissions_ = 0;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int errorCode_ = 0;
  std::string errorText_;
};

// Writes the parts one after another through a FileWriter. False (target as
// it was, no temporary left) on failure; *error receives the reason.
bool ReplaceFileAtomically(const std::filesystem::path &path,
                           std::initializer_list<std::string_view> parts,
                           std::string *error = nullptr,
                           NewFileAccess access = NewFileAccess::OwnerOnly);

// The name prefix of the temporary files made for target ("." + its name +
// ".kvtmp."), followed by the writer's process id, a dot and a random part.
std::string TemporaryPrefix(const std::filesystem::path &target);

// Removes the temporary files of target left by writers that no longer run
// (their process id is gone), when they are ours and regular files. Returns
// how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path &target);

}  // namespace kv
