#pragma once
// What every fuzz target shares: quiet user-interface services (damaged input
// is expected and would otherwise flood standard error) and a colour engine
// set up as at start-up.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvfuzz {

// Once per process: quiet messages, the colour engine as at start-up.
void InitialiseOnce();

// Reads values off the front of the fuzz input; zeros once it runs out.
class Input {
 public:
  Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte();
  double Double();  // any bit pattern, NaN and infinities included
  std::string_view Rest();
  std::size_t Left() const { return size_ - pos_; }

 private:
  const std::uint8_t *data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace kvfuzz
