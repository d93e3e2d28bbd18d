#include "Drivers/print_core/halftone/diffuse_row_fast.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "Drivers/print_core/common/processor_vectors.h"
#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {
namespace {

// Dots worked out ahead of the chain at a time: the block's arrays stay in
// the first-level cache.
constexpr int kBlock = 128;
// 7 x 255: a dot at or above the threshold leaves its value less 255.
constexpr std::int32_t kHighStep = 7 * 255;

// What the dot before passes on reaches a dot as u = carry + error entry
// above (the carry in sixteenths with its rounding term 8), and the dot's
// sum is w = s + n + u / 16 (division towards zero). Every comparison of w
// with a limit A is one of u with Threshold(A - s - n): t = u / 16 is at
// least m exactly when u >= 16 m for m >= 1, and when u >= 16 m - 15 for
// m <= 0. So the chain compares u with limits known in advance and needs
// t itself only for the carry 7 t + 7 (s + n) + 8 of a dot between them.
inline std::int32_t Threshold(std::int32_t m) {
  return 16 * m - (m < 1 ? 15 : 0);
}

inline std::int32_t Leftover(std::int32_t v, std::int32_t threshold) {
  return v - (v >= threshold ? 255 : 0);
}

inline std::int32_t Sixteenths(std::int32_t u) {
  return u / 16;
}

// Selections the processor cannot foresee (noise and error decide them)
// must be conditional moves, not branches mispredicted one dot in two; the
// compiler turns them into branches whatever it is told, so on x86-64 they
// are written as the instructions themselves.
// a >= b ? yes : no
inline std::int32_t PickAtLeast(std::int32_t a, std::int32_t b, std::int32_t yes, std::int32_t no) {
#if defined(__x86_64__)
  asm("cmpl %[b], %[a]\n\tcmovgel %[yes], %[r]"
      : [r] "+r"(no)
      : [a] "r"(a), [b] "r"(b), [yes] "r"(yes)
      : "cc");
  return no;
#else
  return a >= b ? yes : no;
#endif
}

// a >= b as unsigned numbers ? yes : no
inline std::int32_t PickAtLeastUnsigned(std::int32_t a, std::int32_t b, std::int32_t yes,
                                        std::int32_t no) {
#if defined(__x86_64__)
  asm("cmpl %[b], %[a]\n\tcmovael %[yes], %[r]"
      : [r] "+r"(no)
      : [a] "r"(a), [b] "r"(b), [yes] "r"(yes)
      : "cc");
  return no;
#else
  return static_cast<std::uint32_t>(a) >= static_cast<std::uint32_t>(b) ? yes : no;
#endif
}

// a != 0 ? yes : no
inline std::int32_t PickNonZero(std::int32_t a, std::int32_t yes, std::int32_t no) {
#if defined(__x86_64__)
  asm("testl %[a], %[a]\n\tcmovnel %[yes], %[r]"
      : [r] "+r"(no)
      : [a] "r"(a), [yes] "r"(yes)
      : "cc");
  return no;
#else
  return a != 0 ? yes : no;
#endif
}

struct Block {
  int count = 0;
  // The chain's limits, worked out ahead; each carry already holds the next
  // dot's error entry above, so the chain moves on in one selection.
  alignas(64) std::int32_t toHigh[kBlock];  // u from here on: clamped at the top
  alignas(64) std::int32_t toLow[kBlock];   // u below here: clamped at the bottom
  alignas(64) std::int32_t span[kBlock];    // toHigh - toLow, never below 0
  alignas(64) std::int32_t toStep[kBlock];  // u from here on: at or above the threshold
  alignas(64) std::int32_t belowStep[kBlock];
  alignas(64) std::int32_t highCarry[kBlock];
  alignas(64) std::int32_t lowCarry[kBlock];
  // The dot's own inputs, and what the chain and the dots leave.
  alignas(64) std::int32_t base[kBlock];  // source + noise
  alignas(64) std::int32_t noise[kBlock];
  alignas(64) std::int32_t above[kBlock];  // the error entry before this row wrote it
  alignas(64) std::int32_t chain[kBlock];  // u of each dot
  alignas(64) std::int32_t leftover[kBlock];
};

// What a row reads besides its block: the noise table twice over (a run of
// dots reads it from any start without wrapping), the dot codes of both
// sides of the threshold.
struct RowTables {
  alignas(64) std::int32_t noise[512 + kBlock];
  std::int32_t threshold = 128;
  std::uint8_t dotBelow = 0;
  std::uint8_t dotAbove = 0;
};

// The block's arrays, the row's tables and the rows never overlap; saying
// so lets the compiler vectorise the backward rows' reversed reads too.
template <int Step>
[[gnu::always_inline]] inline void Limits(Block &__restrict b, const RowTables &__restrict t,
                                          const std::uint8_t *__restrict source,
                                          const std::int32_t *__restrict errorRow,
                                          std::int32_t noiseStart, std::int32_t next) {
  const int count = b.count;
  for (int i = 0; i < count; ++i) {
    const std::int32_t n = t.noise[noiseStart + i];
    b.noise[i] = n;
    b.base[i] = source[Step * i] + n;
    b.above[i] = errorRow[Step * i];
  }
  for (int i = 0; i < count; ++i) {
    const std::int32_t n = b.noise[i];
    const std::int32_t lo = std::min(std::max(n, 0), 255);
    const std::int32_t hi = std::min(std::max(255 + n, 0), 255);
    const std::int32_t base = b.base[i];
    const std::int32_t nextAbove = i + 1 < count ? b.above[i + 1] : next;
    const std::int32_t toHigh = Threshold(hi - base);
    // With a single level (noise of 255 or more) every u is clamped; the
    // span 0 says so.
    const std::int32_t toLow = std::min(Threshold(lo + 1 - base), toHigh);
    b.toHigh[i] = toHigh;
    b.toLow[i] = toLow;
    b.span[i] = toHigh - toLow;
    b.toStep[i] = Threshold(t.threshold - base);
    b.belowStep[i] = 7 * base + 8 + nextAbove;
    b.highCarry[i] = 7 * Leftover(hi, t.threshold) + 8 + nextAbove;
    b.lowCarry[i] = 7 * Leftover(lo, t.threshold) + 8 + nextAbove;
  }
}

// Each dot's value from its u, its leftover and its dot code.
template <int Step>
[[gnu::always_inline]] inline void Values(Block &__restrict b, const RowTables &__restrict t,
                                          std::uint8_t *__restrict destination) {
  const int count = b.count;
  for (int i = 0; i < count; ++i) {
    const std::int32_t n = b.noise[i];
    const std::int32_t w = b.base[i] + Sixteenths(b.chain[i]);
    const std::int32_t lo = std::min(std::max(n, 0), 255);
    const std::int32_t hi = std::min(std::max(255 + n, 0), 255);
    const std::int32_t v = std::min(std::max(w, lo), hi);
    const bool dot = v >= t.threshold;
    b.leftover[i] = v - (dot ? 255 : 0);
    destination[Step * i] = dot ? t.dotAbove : t.dotBelow;
  }
}

// The vector loops are built for AVX2 and for AVX-512 besides the baseline;
// a row takes the widest the processor has (WidestProcessorVectors).
#if defined(__x86_64__)
#define KV_ONE_BIT_AVX512 "avx512f,avx512bw,avx512vl"
template <int Step>
__attribute__((target("avx2"))) void LimitsAvx2(Block &b, const RowTables &t,
                                                const std::uint8_t *source,
                                                const std::int32_t *errorRow,
                                                std::int32_t noiseStart, std::int32_t next) {
  Limits<Step>(b, t, source, errorRow, noiseStart, next);
}
template <int Step>
__attribute__((target("avx2"))) void ValuesAvx2(Block &b, const RowTables &t,
                                                std::uint8_t *destination) {
  Values<Step>(b, t, destination);
}
template <int Step>
__attribute__((target(KV_ONE_BIT_AVX512))) void LimitsAvx512(Block &b, const RowTables &t,
                                                             const std::uint8_t *source,
                                                             const std::int32_t *errorRow,
                                                             std::int32_t noiseStart,
                                                             std::int32_t next) {
  Limits<Step>(b, t, source, errorRow, noiseStart, next);
}
template <int Step>
__attribute__((target(KV_ONE_BIT_AVX512))) void ValuesAvx512(Block &b, const RowTables &t,
                                                             std::uint8_t *destination) {
  Values<Step>(b, t, destination);
}
#endif

template <int Step>
void LimitsOf(OneBitVectors vectors, Block &b, const RowTables &t, const std::uint8_t *source,
              const std::int32_t *errorRow, std::int32_t noiseStart, std::int32_t next) {
#if defined(__x86_64__)
  if (vectors == OneBitVectors::Avx512)
    return LimitsAvx512<Step>(b, t, source, errorRow, noiseStart, next);
  if (vectors == OneBitVectors::Avx2)
    return LimitsAvx2<Step>(b, t, source, errorRow, noiseStart, next);
#endif
  Limits<Step>(b, t, source, errorRow, noiseStart, next);
}
template <int Step>
void ValuesOf(OneBitVectors vectors, Block &b, const RowTables &t, std::uint8_t *destination) {
#if defined(__x86_64__)
  if (vectors == OneBitVectors::Avx512) return ValuesAvx512<Step>(b, t, destination);
  if (vectors == OneBitVectors::Avx2) return ValuesAvx2<Step>(b, t, destination);
#endif
  Values<Step>(b, t, destination);
}

// The error row for the next row from a block's leftovers: a dot that lands
// exactly on its level passes nothing on, so its entry and the pending sums
// keep their values (as DiffuseRow has it).
struct Shares {
  std::int32_t s1 = 0;
  std::int32_t s2 = 0;
  void Pass(const Block &b, int i, std::int32_t *entry) {
    const std::int32_t q = b.leftover[i];
    *entry = PickNonZero(q, s2 + 3 * q, b.above[i]);
    s2 = PickNonZero(q, s1 + 5 * q, s2);
    s1 = PickNonZero(q, q, s1);
  }
};

// One step of the path from dot to dot: u is clamped when it lies outside
// toLow .. toHigh, one unsigned comparison of u - toLow with the span; the
// carry's other choices and the middle case's t = u / 16 are worked out
// beside it, so the path is the division, one multiply-add and one
// selection.
inline std::int32_t ChainStep(Block &b, int i, std::int32_t u) {
  b.chain[i] = u;
  const std::int32_t limit = PickAtLeast(u, b.toHigh[i], b.highCarry[i], b.lowCarry[i]);
  const std::int32_t below = b.belowStep[i];
  const std::int32_t k = PickAtLeast(u, b.toStep[i], below - kHighStep, below);
  const std::int32_t middle = 7 * Sixteenths(u) + k;
  return PickAtLeastUnsigned(u - b.toLow[i], b.span[i], limit, middle);
}

// The chain of one block, with the error row of the block before written
// in the same loop: that work does not wait on the chain and fills the
// time each step waits.
template <int Step>
std::int32_t ChainWithShares(Block &b, std::int32_t u, const Block *previous,
                             std::int32_t *previousEntries, Shares &shares) {
  int i = 0;
  if (previous != nullptr) {
    const int both = std::min(b.count, previous->count);
    for (; i < both; ++i) {
      u = ChainStep(b, i, u);
      shares.Pass(*previous, i, previousEntries + Step * i);
    }
    for (int j = both; j < previous->count; ++j)
      shares.Pass(*previous, j, previousEntries + Step * j);
  }
  for (; i < b.count; ++i) u = ChainStep(b, i, u);
  return u;
}

#if defined(__x86_64__)
// The error row from a block's leftovers in AVX-512, after its chain: the
// chain's loop is bound by the instructions it issues, and this takes
// about one per dot where the scalar form takes fifteen. A dot with a
// leftover q writes z'' + 5 z' + 3 q, z' and z'' being the two leftovers
// other than 0 before it (0 before the row's first), and an entry whose
// dot passes nothing on keeps its value; so the leftovers other than 0 are
// packed together, the entries worked out on the packed lanes and spread
// back. The pending sums are z'' + 5 z' and z'.
template <int Step>
__attribute__((target(KV_ONE_BIT_AVX512))) void SharesAvx512(const Block &b, std::int32_t *entries,
                                                             Shares &shares) {
  const __m512i lane = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m512i reverse = _mm512_set_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // The last two leftovers other than 0 so far, in lanes 14 and 15.
  __m512i last = _mm512_mask_set1_epi32(_mm512_setzero_si512(), 0x8000, shares.s1);
  last = _mm512_mask_set1_epi32(last, 0x4000, shares.s2 - 5 * shares.s1);
  for (int i = 0; i < b.count; i += 16) {
    const int n = std::min(16, b.count - i);
    const __mmask16 valid = static_cast<__mmask16>(n == 16 ? 0xffffu : (1u << n) - 1u);
    const __m512i q = _mm512_maskz_loadu_epi32(valid, b.leftover + i);
    const __mmask16 passes = _mm512_test_epi32_mask(q, q);
    const __m512i z = _mm512_maskz_compress_epi32(passes, q);
    // (The zero-masked forms: GCC 12 warns about the plain ones' undefined
    // operand.)
    const __m512i z1 = _mm512_maskz_alignr_epi32(0xffff, z, last, 15);
    const __m512i z2 = _mm512_maskz_alignr_epi32(0xffff, z, last, 14);
    const __m512i e =
        _mm512_add_epi32(_mm512_add_epi32(z2, _mm512_mullo_epi32(z1, _mm512_set1_epi32(5))),
                         _mm512_mullo_epi32(z, _mm512_set1_epi32(3)));
    const __m512i above = _mm512_maskz_loadu_epi32(valid, b.above + i);
    const __m512i out = _mm512_mask_expand_epi32(above, passes, e);
    if constexpr (Step > 0) {
      _mm512_mask_storeu_epi32(entries + i, valid, out);
    } else {
      // Entries i .. i + 15 lie downwards from entries - i.
      const __mmask16 high = static_cast<__mmask16>(valid << (16 - n));
      _mm512_mask_storeu_epi32(entries - i - 15, high,
                               _mm512_maskz_permutexvar_epi32(0xffff, reverse, out));
    }
    const int packed = std::popcount(static_cast<unsigned>(passes));
    last = _mm512_permutex2var_epi32(last, _mm512_add_epi32(lane, _mm512_set1_epi32(packed)), z);
  }
  alignas(64) std::int32_t lanes[16];
  _mm512_store_si512(lanes, last);
  shares.s1 = lanes[15];
  shares.s2 = lanes[14] + 5 * lanes[15];
}
#endif

std::int32_t ChainAlone(Block &b, std::int32_t u) {
  for (int i = 0; i < b.count; ++i) u = ChainStep(b, i, u);
  return u;
}

template <int Step>
void Diffuse(const DiffusionInput &in, std::int32_t width, const RowTables &t,
             OneBitVectors vectors) {
  Block blocks[2];
  std::int32_t *errorRow = in.errorRow;
  Shares shares;
  // Forward rows use error index x, backward rows x + 2.
  const std::int32_t x0 = Step > 0 ? 0 : width - 1;
  const std::int32_t e0 = Step > 0 ? 0 : width + 1;
  std::int32_t u = 8 + errorRow[e0];
  // The noise index of dot i is noiseStart + 1 + i, modulo 256.
  std::int32_t noiseAt = (in.noiseStart + 1) & 255;
  const Block *previous = nullptr;
  std::int32_t *previousEntries = nullptr;
  for (std::int32_t first = 0, k = 0; first < width; first += kBlock, k ^= 1) {
    Block &b = blocks[k];
    b.count = static_cast<int>(std::min<std::int32_t>(kBlock, width - first));
    std::int32_t *entries = errorRow + e0 + Step * first;
    const std::int32_t next = first + b.count < width ? entries[Step * b.count] : 0;
    LimitsOf<Step>(vectors, b, t, in.source + x0 + Step * first, entries, noiseAt, next);
#if defined(__x86_64__)
    if (vectors == OneBitVectors::Avx512) {
      u = ChainAlone(b, u);
      ValuesAvx512<Step>(b, t, in.destination + x0 + Step * first);
      SharesAvx512<Step>(b, entries, shares);
      noiseAt = (noiseAt + b.count) & 255;
      continue;
    }
#endif
    u = ChainWithShares<Step>(b, u, previous, previousEntries, shares);
    ValuesOf<Step>(vectors, b, t, in.destination + x0 + Step * first);
    previous = &b;
    previousEntries = entries;
    noiseAt = (noiseAt + b.count) & 255;
  }
  for (int j = 0; previous != nullptr && j < previous->count; ++j)
    shares.Pass(*previous, j, previousEntries + Step * j);
  errorRow[e0 + Step * width] = shares.s2;
}

}  // namespace

std::int32_t OneBitThreshold(const LevelTables &levels) {
  std::int32_t threshold = 0;
  for (std::int32_t v = 1; v < 256 && threshold == 0; ++v)
    if (levels.LevelValue[v] != 0) threshold = v;
  if (threshold == 0) return 0;
  for (std::int32_t v = 0; v < 256; ++v) {
    const bool above = v >= threshold;
    if (levels.LevelValue[v] != (above ? 255 : 0)) return 0;
    // Each side writes one dot code, and it must fit the byte it goes to.
    if (levels.LevelDots[v] != levels.LevelDots[above ? 255 : 0]) return 0;
    if (levels.LevelDots[v] < 0 || levels.LevelDots[v] > 255) return 0;
  }
  return threshold;
}

OneBitVectors WidestOneBitVectors() {
  const ProcessorVectors widest = WidestProcessorVectors();
  if (widest >= ProcessorVectors::Avx512) return OneBitVectors::Avx512;
  return widest == ProcessorVectors::Avx2 ? OneBitVectors::Avx2 : OneBitVectors::Plain;
}

void DiffuseRowOneBit(const DiffusionInput &row, std::int32_t width, std::int32_t direction) {
  DiffuseRowOneBit(row, width, direction, OneBitThreshold(*row.levels));
}

void DiffuseRowOneBit(const DiffusionInput &row, std::int32_t width, std::int32_t direction,
                      std::int32_t threshold) {
  DiffuseRowOneBit(row, width, direction, threshold, WidestOneBitVectors());
}

void DiffuseRowOneBit(const DiffusionInput &row, std::int32_t width, std::int32_t direction,
                      std::int32_t threshold, OneBitVectors vectors) {
  RowTables t;
  for (int i = 0; i < 512 + kBlock; ++i) t.noise[i] = row.noise[i & 255];
  t.threshold = threshold;
  t.dotBelow = static_cast<std::uint8_t>(row.levels->LevelDots[0]);
  t.dotAbove = static_cast<std::uint8_t>(row.levels->LevelDots[255]);
  if (direction > 0) {
    Diffuse<1>(row, width, t, vectors);
  } else {
    Diffuse<-1>(row, width, t, vectors);
  }
}

}  // namespace kv
