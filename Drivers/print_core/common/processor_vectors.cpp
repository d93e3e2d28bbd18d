/*
 * Asks the processor for its vector features, narrowest level first, and keeps the answer in a
 * local static, whose initialisation is thread-safe.
 */
#include "Drivers/print_core/common/processor_vectors.h"

namespace kv {

ProcessorVectors WidestProcessorVectors() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const ProcessorVectors widest = [] {
    if (!__builtin_cpu_supports("avx2")) return ProcessorVectors::Baseline;
    // All three are needed: with avx512f but no avx512vl the answer is still Avx2.
    if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw") ||
        !__builtin_cpu_supports("avx512vl"))
      return ProcessorVectors::Avx2;
    return __builtin_cpu_supports("avx512vbmi") ? ProcessorVectors::Avx512Vbmi
                                                : ProcessorVectors::Avx512;
  }();
  return widest;
#else
  return ProcessorVectors::Baseline;
#endif
}

}  // namespace kv
