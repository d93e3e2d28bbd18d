#pragma once
// The error the engine and the device encoders raise for requests they refuse
// (sizes beyond their limits, rows that do not fit the output buffer). The job
// turns it into its failure result.
#include <stdexcept>

namespace kv {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kv
