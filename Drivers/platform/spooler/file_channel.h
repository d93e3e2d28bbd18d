#pragma once
// "Rip to file": the device stream written straight into a file, byte for
// byte what a queue would receive.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace kv::platform {

class FileChannel {
 public:
  // Creates (or truncates) the file. False with ErrorText() on failure.
  bool Open(const std::string &path);
  bool Write(const std::uint8_t *data, std::size_t length, std::size_t *written);
  // Flushes and closes; false when the bytes could not all be stored.
  bool Close();

  bool IsOpen() const { return file_ != nullptr; }
  int ErrorCode() const { return errorCode_; }
  const std::string &ErrorText() const { return errorText_; }

 private:
  struct Closer {
    void operator()(std::FILE *f) const { std::fclose(f); }
  };
  bool Fail(int code, const std::string &what);

  std::unique_ptr<std::FILE, Closer> file_;
  std::string path_;
  int errorCode_ = 0;
  std::string errorText_;
};

}  // namespace kv::platform
