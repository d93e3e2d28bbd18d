/*
 * Separates interleaved pixels into three planes in reverse order, the first byte going to p2 and
 * the third to p0. The short SplitRgb picks the widest variant the processor supports and calls
 * the long one, which dispatches on pixel size and variant. Packed 3-byte pixels take the loops
 * meant for vector code; any other step takes a plain loop. All paths give the same planes.
 */
#include "tools/kvhost/rgb_split.h"

#include "Drivers/print_core/common/processor_vectors.h"

namespace kvhost {
namespace {

// Written for the compiler to vectorise: a fixed pixel size, planes that
// overlap nothing, and a 64-bit index (a 32-bit one might wrap, which
// stops it).
template <int Step>
[[gnu::always_inline]] inline void Split(const std::uint8_t *__restrict pixels, std::uint32_t width,
                                         std::uint8_t *__restrict p0, std::uint8_t *__restrict p1,
                                         std::uint8_t *__restrict p2) {
  for (std::size_t x = 0; x < width; ++x) {
    p0[x] = pixels[Step * x + 2];
    p1[x] = pixels[Step * x + 1];
    p2[x] = pixels[Step * x];
  }
}

// With a step of 4 the fourth byte of each pixel is skipped. The step must be at least 3, or
// pixels would share bytes.
void SplitAnyStep(const std::uint8_t *pixels, std::size_t step, std::uint32_t width,
                  std::uint8_t *p0, std::uint8_t *p1, std::uint8_t *p2) {
  for (std::uint32_t x = 0; x < width; ++x, pixels += step) {
    p0[x] = pixels[2];
    p1[x] = pixels[1];
    p2[x] = pixels[0];
  }
}

#if defined(__x86_64__)
// The loop is the same as in the plain case. Because Split is always inlined, its body is compiled
// here with this function's instruction set.
__attribute__((target("avx2"))) void SplitAvx2(const std::uint8_t *pixels, std::uint32_t width,
                                               std::uint8_t *p0, std::uint8_t *p1,
                                               std::uint8_t *p2) {
  Split<3>(pixels, width, p0, p1, p2);
}
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) void SplitVbmi(
    const std::uint8_t *pixels, std::uint32_t width, std::uint8_t *p0, std::uint8_t *p1,
    std::uint8_t *p2) {
  Split<3>(pixels, width, p0, p1, p2);
}
#endif

}  // namespace

SplitVectors WidestSplitVectors() {
  const kv::ProcessorVectors widest = kv::WidestProcessorVectors();
  if (widest == kv::ProcessorVectors::Avx512Vbmi) return SplitVectors::Vbmi;
  // Relies on the enumerators being ordered from narrow to wide: a level above AVX2 but without
  // VBMI still gets the AVX2 loop.
  return widest >= kv::ProcessorVectors::Avx2 ? SplitVectors::Avx2 : SplitVectors::Plain;
}

void SplitRgb(const std::uint8_t *pixels, std::size_t step, std::uint32_t width, std::uint8_t *p0,
              std::uint8_t *p1, std::uint8_t *p2) {
  SplitRgb(pixels, step, width, p0, p1, p2, WidestSplitVectors());
}

// A caller that names the variant must know that the processor has it; nothing here checks, and an
// unsupported one would stop on an illegal instruction.
void SplitRgb(const std::uint8_t *pixels, std::size_t step, std::uint32_t width, std::uint8_t *p0,
              std::uint8_t *p1, std::uint8_t *p2, SplitVectors vectors) {
  if (step != 3) return SplitAnyStep(pixels, step, width, p0, p1, p2);
#if defined(__x86_64__)
  if (vectors == SplitVectors::Vbmi) return SplitVbmi(pixels, width, p0, p1, p2);
  if (vectors == SplitVectors::Avx2) return SplitAvx2(pixels, width, p0, p1, p2);
#endif
  // Reached for Plain, and for every variant on processors other than x86-64.
  Split<3>(pixels, width, p0, p1, p2);
}

}  // namespace kvhost
