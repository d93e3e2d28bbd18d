/*
 * Screens a row in blocks that keep ScreenRow's arithmetic lane by lane. ScreenRowFast picks the
 * masked or wrapped template once per row; the loop then looks up level and fraction, adds noise,
 * gathers thresholds and stores whole blocks. What is left over goes down a chain, from ScreenVbmi
 * to ScreenAvx2 to ScreenRow, each handed a ScreenInput moved on to the first dot not yet done.
 * The noise index and both phases must advance exactly as in ScreenRow, or dots differ from it at
 * the block edges.
 */
#include "Drivers/print_core/halftone/screen_row_fast.h"

#include <array>
#include <cstring>

#include "Drivers/print_core/common/processor_vectors.h"
#include "Drivers/print_core/halftone/halftone_state.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The vector forms rest on the target attribute of GCC and Clang, which lets single functions use
// AVX code in a baseline build; other builds compile only the plain path.
#define KV_SCREEN_AVX2 1
#endif

namespace kv {

#ifdef KV_SCREEN_AVX2
namespace {

// Fractions above these leave the dot empty (as in ScreenRow).
constexpr std::int32_t kEmptyAboveMasked = 250;
constexpr std::int32_t kEmptyAbove = 253;
// A fraction that no noise lifts above any threshold: the empty dot.
constexpr std::int32_t kNeverAbove = -1024;

// Per device value: the coarse level in the upper half, the fraction (or
// kNeverAbove for a dot left empty, whose level is then 0) as a signed
// 16-bit number in the lower half.
void LevelWords(const LevelTables &levels, std::int32_t emptyAbove,
                std::array<std::int32_t, 256> &words) {
  // Level 2 with fraction 100 gives the word 0x00020064; an empty dot gives 0x0000FC00, which is
  // -1024 in 16 bits. An empty dot stays 0 as long as no noise entry exceeds 1024, since
  // thresholds are at least 0.
  for (int d = 0; d < 256; ++d) {
    const bool empty = levels.LevelValue[d] > emptyAbove;
    const std::int32_t c = empty ? 0 : levels.LevelDots[d];
    const std::int32_t f = empty ? kNeverAbove : levels.LevelValue[d];
    words[d] = static_cast<std::int32_t>((static_cast<std::uint32_t>(c) << 16) |
                                         (static_cast<std::uint32_t>(f) & 0xFFFFu));
  }
}

// The remainder of eight 16-bit coordinates by a side of 1..256: a float
// quotient that is at most one off, then one correction either way.
__attribute__((target("avx2"))) inline __m256i Wrap(__m256i u, __m256 inverse, __m256i side) {
  // Coordinates are at most 65535, so their conversion to float is exact and only the inverse and
  // the product round. For side 100, a quotient of 2 for 300 would leave 100, which the second
  // correction takes to 0; one of 3 for 299 would leave -1, which the first takes to 99.
  const __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(u), inverse));
  __m256i r = _mm256_sub_epi32(u, _mm256_mullo_epi32(q, side));
  r = _mm256_add_epi32(r, _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), r), side));
  r = _mm256_sub_epi32(r, _mm256_andnot_si256(_mm256_cmpgt_epi32(side, r), side));
  return r;
}

template <bool Masked>
__attribute__((target("avx2"))) void ScreenAvx2(const ScreenInput &in, const std::uint8_t *source,
                                                std::uint8_t *destination, std::int32_t width,
                                                std::int32_t sineStep, std::int32_t cosineStep) {
  alignas(32) std::array<std::int32_t, 256> words;
  LevelWords(*in.levels, Masked ? kEmptyAboveMasked : kEmptyAbove, words);
  // The noise table twice over, so eight entries from any start are
  // consecutive.
  alignas(32) std::array<std::int32_t, 512> noise;
  std::memcpy(noise.data(), in.noise, 256 * sizeof(std::int32_t));
  std::memcpy(noise.data() + 256, in.noise, 256 * sizeof(std::int32_t));
  const auto du = static_cast<std::uint32_t>(cosineStep);
  const auto dv = static_cast<std::uint32_t>(sineStep);
  const auto *matrixWords = reinterpret_cast<const int *>(in.matrix);

  // ScreenRow steps its phases before each lookup, so lane 0 is already one step from the start
  // and lane 7 eight.
  const __m256i lanes = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 8);
  __m256i px = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(in.phaseX)),
                                _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(du))));
  __m256i py = _mm256_sub_epi32(_mm256_set1_epi32(static_cast<int>(in.phaseY)),
                                _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(dv))));
  // Computed unsigned, so a large or negative step wraps modulo 2^32 just as repeated additions
  // would.
  const __m256i pxStep = _mm256_set1_epi32(static_cast<int>(8u * du));
  const __m256i pyStep = _mm256_set1_epi32(static_cast<int>(8u * dv));
  const __m256i evenMask = _mm256_set1_epi32(254);
  const __m256i byteMask = _mm256_set1_epi32(0xFF);
  const __m256i three = _mm256_set1_epi32(3);
  const __m256 inverseW = _mm256_set1_ps(1.0f / static_cast<float>(in.matrixWidth));
  const __m256 inverseH = _mm256_set1_ps(1.0f / static_cast<float>(in.matrixHeight));
  const __m256i sideW = _mm256_set1_epi32(in.matrixWidth);
  const __m256i sideH = _mm256_set1_epi32(in.matrixHeight);
  // Byte 0 of every 32-bit lane, to the front of each 128-bit half.
  const __m256i lowBytes =
      _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);

  std::uint8_t r = in.noiseStart;
  std::int32_t x = 0;
  for (; x + 8 <= width; x += 8) {
    // All eight source bytes are loaded before the store, so source and destination may be the
    // same buffer.
    const __m256i d =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(source + x)));
    const __m256i word = _mm256_i32gather_epi32(words.data(), d, 4);
    const __m256i c = _mm256_srli_epi32(word, 16);
    // Shifting up and then down arithmetically restores the sign, so 0xFC00 comes back as -1024;
    // the level above needs only a logical shift.
    const __m256i f = _mm256_srai_epi32(_mm256_slli_epi32(word, 16), 16);
    // For r = 250 the entries are 251..255 and then 0..2 out of the second copy; r goes on to 2,
    // the last entry used.
    const __m256i n = _mm256_loadu_si256(
        reinterpret_cast<const __m256i *>(noise.data() + static_cast<std::uint8_t>(r + 1)));
    r = static_cast<std::uint8_t>(r + 8);
    __m256i u = _mm256_srli_epi32(px, 16);
    __m256i v = _mm256_srli_epi32(py, 16);
    if constexpr (Masked) {
      u = _mm256_and_si256(u, evenMask);
      v = _mm256_and_si256(v, evenMask);
    } else {
      u = Wrap(u, inverseW, sideW);
      v = Wrap(v, inverseH, sideH);
    }
    // v is below 256 after masking or wrapping, so the OR equals u * 256 + v.
    const __m256i index = _mm256_or_si256(_mm256_slli_epi32(u, 8), v);
    // Whole words at index / 4 stay inside the 65,536-byte block; the byte
    // is shifted out of its word.
    const __m256i held = _mm256_i32gather_epi32(matrixWords, _mm256_srli_epi32(index, 2), 4);
    // x86 is little-endian, so the wanted byte starts at bit 8 * (index & 3): index 258 reads word
    // 64 and shifts it by 16.
    const __m256i threshold = _mm256_and_si256(
        _mm256_srlv_epi32(held, _mm256_slli_epi32(_mm256_and_si256(index, three), 3)), byteMask);
    const __m256i above = _mm256_cmpgt_epi32(_mm256_add_epi32(f, n), threshold);
    // The comparison gives -1 in lanes above the threshold, so adding it makes c - 1. The byte
    // shuffle works within each 128-bit half and leaves four dots at the front of each, which the
    // unpack then joins in order.
    const __m256i out = _mm256_shuffle_epi8(_mm256_add_epi32(c, above), lowBytes);
    const __m128i eight =
        _mm_unpacklo_epi32(_mm256_castsi256_si128(out), _mm256_extracti128_si256(out, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(destination + x), eight);
    px = _mm256_add_epi32(px, pxStep);
    py = _mm256_sub_epi32(py, pyStep);
  }
  if (x < width) {
    // The last dots through the plain form, from where the vector loop
    // stopped.
    ScreenInput rest = in;
    // r is the last entry used, which is what noiseStart means to ScreenRow, as it increments
    // first.
    rest.noiseStart = r;
    // One product for x steps, equal modulo 2^32 to adding du x times. A row of 20 dots gets here
    // with x = 16 and leaves four for ScreenRow.
    rest.phaseX = in.phaseX + static_cast<std::uint32_t>(x) * du;
    rest.phaseY = in.phaseY - static_cast<std::uint32_t>(x) * dv;
    ScreenRow(rest, source + x, destination + x, width - x, sineStep, cosineStep);
  }
}

// The coarse level and the fraction of each device value as two byte
// tables, a dot left empty as level 0 and fraction 255 (no fraction that
// prints reaches 254).
void LevelBytes(const LevelTables &levels, std::int32_t emptyAbove,
                std::array<std::uint8_t, 256> &coarse, std::array<std::uint8_t, 256> &fraction) {
  // Keeping only the low byte of the level loses nothing, because the stored dot keeps just that
  // byte too. Fractions need to lie in 0..emptyAbove to survive the cast.
  for (int d = 0; d < 256; ++d) {
    const bool empty = levels.LevelValue[d] > emptyAbove;
    coarse[d] = static_cast<std::uint8_t>(empty ? 0 : levels.LevelDots[d]);
    fraction[d] = static_cast<std::uint8_t>(empty ? 255 : levels.LevelValue[d]);
  }
}

// The helpers and ScreenVbmi share one feature list, since a helper whose target goes beyond its
// caller's can't be inlined into it. Code built with it may run only where the processor has all
// five features.
#define KV_SCREEN_VBMI_TARGET "avx2,avx512f,avx512bw,avx512vl,avx512vbmi"

// Sixteen lanes. The zero-masked forms throughout: GCC 12 warns about the
// plain ones' undefined operand.
constexpr __mmask16 kAll = 0xffff;
__attribute__((target(KV_SCREEN_VBMI_TARGET))) inline __m512i ShiftRight(__m512i a, unsigned n) {
  return _mm512_maskz_srli_epi32(kAll, a, n);
}
__attribute__((target(KV_SCREEN_VBMI_TARGET))) inline __m512i ShiftLeft(__m512i a, unsigned n) {
  return _mm512_maskz_slli_epi32(kAll, a, n);
}
__attribute__((target(KV_SCREEN_VBMI_TARGET))) inline __m512i Widen(__m128i bytes) {
  return _mm512_maskz_cvtepu8_epi32(kAll, bytes);
}

// Wrap for sixteen coordinates.
__attribute__((target(KV_SCREEN_VBMI_TARGET))) inline __m512i Wrap16(__m512i u, __m512 inverse,
                                                                     __m512i side) {
  const __m512i q =
      _mm512_maskz_cvttps_epi32(kAll, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAll, u), inverse));
  __m512i r = _mm512_sub_epi32(u, _mm512_mullo_epi32(q, side));
  r = _mm512_mask_add_epi32(r, _mm512_cmplt_epi32_mask(r, _mm512_setzero_si512()), r, side);
  r = _mm512_mask_sub_epi32(r, _mm512_cmpge_epi32_mask(r, side), r, side);
  return r;
}

// 32 bytes looked up in a 256-byte table held in eight registers: each
// permute picks from 64 bytes, the two top bits of the index choose.
__attribute__((target(KV_SCREEN_VBMI_TARGET))) inline __m256i Lookup256(const __m256i t[8],
                                                                        __m256i index) {
  // The permutes use only the low six bits of each index byte, so all four are done for every byte
  // and three results are dropped. Index 154 is 128 + 26: entry 26 of t[4], with bit 7 set and bit
  // 6 clear picking c.
  const __m256i a = _mm256_permutex2var_epi8(t[0], index, t[1]);
  const __m256i b = _mm256_permutex2var_epi8(t[2], index, t[3]);
  const __m256i c = _mm256_permutex2var_epi8(t[4], index, t[5]);
  const __m256i d = _mm256_permutex2var_epi8(t[6], index, t[7]);
  const __mmask32 bit6 = _mm256_test_epi8_mask(index, _mm256_set1_epi8(0x40));
  const __mmask32 bit7 = _mm256_test_epi8_mask(index, _mm256_set1_epi8(static_cast<char>(0x80)));
  const __m256i low = _mm256_mask_blend_epi8(bit6, a, b);
  const __m256i high = _mm256_mask_blend_epi8(bit6, c, d);
  return _mm256_mask_blend_epi8(bit7, low, high);
}

// The AVX2 loop with the level lookup done 32 dots at a time by byte
// permutes instead of a gather per eight dots; the same dots. The dots
// after the last whole 32 go through ScreenAvx2.
template <bool Masked>
__attribute__((target(KV_SCREEN_VBMI_TARGET))) void ScreenVbmi(
    const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
    std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep) {
  alignas(32) std::array<std::uint8_t, 256> coarseBytes;
  alignas(32) std::array<std::uint8_t, 256> fractionBytes;
  LevelBytes(*in.levels, Masked ? kEmptyAboveMasked : kEmptyAbove, coarseBytes, fractionBytes);
  __m256i coarseTable[8], fractionTable[8];
  // Register i holds entries 32 * i to 32 * i + 31, the order Lookup256 relies on; the aligned
  // loads need the arrays' alignas(32).
  for (int i = 0; i < 8; ++i) {
    coarseTable[i] =
        _mm256_load_si256(reinterpret_cast<const __m256i *>(coarseBytes.data() + 32 * i));
    fractionTable[i] =
        _mm256_load_si256(reinterpret_cast<const __m256i *>(fractionBytes.data() + 32 * i));
  }
  alignas(32) std::array<std::int32_t, 512> noise;
  std::memcpy(noise.data(), in.noise, 256 * sizeof(std::int32_t));
  std::memcpy(noise.data() + 256, in.noise, 256 * sizeof(std::int32_t));
  const auto du = static_cast<std::uint32_t>(cosineStep);
  const auto dv = static_cast<std::uint32_t>(sineStep);
  const auto *matrixWords = reinterpret_cast<const int *>(in.matrix);

  const __m512i lanes = _mm512_setr_epi32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  __m512i px = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(in.phaseX)),
                                _mm512_mullo_epi32(lanes, _mm512_set1_epi32(static_cast<int>(du))));
  __m512i py = _mm512_sub_epi32(_mm512_set1_epi32(static_cast<int>(in.phaseY)),
                                _mm512_mullo_epi32(lanes, _mm512_set1_epi32(static_cast<int>(dv))));
  const __m512i pxStep = _mm512_set1_epi32(static_cast<int>(16u * du));
  const __m512i pyStep = _mm512_set1_epi32(static_cast<int>(16u * dv));
  const __m512i evenMask = _mm512_set1_epi32(254);
  const __m512i byteMask = _mm512_set1_epi32(0xFF);
  const __m512i three = _mm512_set1_epi32(3);
  const __m512i emptyFraction = _mm512_set1_epi32(255);
  const __m512i neverAbove = _mm512_set1_epi32(kNeverAbove);
  const __m512i one = _mm512_set1_epi32(1);
  const __m512 inverseW = _mm512_set1_ps(1.0f / static_cast<float>(in.matrixWidth));
  const __m512 inverseH = _mm512_set1_ps(1.0f / static_cast<float>(in.matrixHeight));
  const __m512i sideW = _mm512_set1_epi32(in.matrixWidth);
  const __m512i sideH = _mm512_set1_epi32(in.matrixHeight);

  std::uint8_t r = in.noiseStart;
  std::int32_t x = 0;
  for (; x + 32 <= width; x += 32) {
    // Levels are looked up 32 at a time but thresholds sixteen at a time. All 32 source bytes are
    // in a register before either half is stored, so screening in place works here too.
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(source + x));
    const __m256i coarse32 = Lookup256(coarseTable, d);
    const __m256i fraction32 = Lookup256(fractionTable, d);
    // px, py and r advance inside this loop, so the second half starts sixteen dots after the
    // first.
    for (int part = 0; part < 2; ++part) {
      const __m512i c = Widen(part == 0 ? _mm256_castsi256_si128(coarse32)
                                        : _mm256_extracti128_si256(coarse32, 1));
      const __m512i fByte = Widen(part == 0 ? _mm256_castsi256_si128(fraction32)
                                            : _mm256_extracti128_si256(fraction32, 1));
      // Turns the marker 255 back into -1024. Left at 255 it could pass a threshold with its
      // noise, and level 0 minus 1 would be stored as 255.
      const __m512i f =
          _mm512_mask_mov_epi32(fByte, _mm512_cmpeq_epi32_mask(fByte, emptyFraction), neverAbove);
      const __m512i n = _mm512_loadu_si512(noise.data() + static_cast<std::uint8_t>(r + 1));
      r = static_cast<std::uint8_t>(r + 16);
      __m512i u = ShiftRight(px, 16);
      __m512i v = ShiftRight(py, 16);
      if constexpr (Masked) {
        u = _mm512_and_si512(u, evenMask);
        v = _mm512_and_si512(v, evenMask);
      } else {
        u = Wrap16(u, inverseW, sideW);
        v = Wrap16(v, inverseH, sideH);
      }
      const __m512i index = _mm512_or_si512(ShiftLeft(u, 8), v);
      const __m512i held = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), kAll,
                                                       ShiftRight(index, 2), matrixWords, 4);
      const __m512i threshold = _mm512_and_si512(
          _mm512_maskz_srlv_epi32(kAll, held, ShiftLeft(_mm512_and_si512(index, three), 3)),
          byteMask);
      const __mmask16 above = _mm512_cmpgt_epi32_mask(_mm512_add_epi32(f, n), threshold);
      // Subtracts 1 only in lanes above their threshold; the conversion below keeps the low byte
      // of each lane in order, so no shuffle is needed.
      const __m512i out = _mm512_mask_sub_epi32(c, above, c, one);
      _mm_storeu_si128(reinterpret_cast<__m128i *>(destination + x + 16 * part),
                       _mm512_maskz_cvtepi32_epi8(kAll, out));
      px = _mm512_add_epi32(px, pxStep);
      py = _mm512_sub_epi32(py, pyStep);
    }
  }
  // At most 31 dots remain. A width of 45 runs 32 here, 8 in ScreenAvx2 and 5 in ScreenRow.
  if (x < width) {
    ScreenInput rest = in;
    rest.noiseStart = r;
    rest.phaseX = in.phaseX + static_cast<std::uint32_t>(x) * du;
    rest.phaseY = in.phaseY - static_cast<std::uint32_t>(x) * dv;
    ScreenAvx2<Masked>(rest, source + x, destination + x, width - x, sineStep, cosineStep);
  }
}

}  // namespace
#endif

ScreenVectors WidestScreenVectors() {
#ifdef KV_SCREEN_AVX2
  const ProcessorVectors widest = WidestProcessorVectors();
  // The test for VBMI is exact, while Avx2 also takes the other values ordered above it, so the
  // order of ProcessorVectors matters here.
  if (widest == ProcessorVectors::Avx512Vbmi) return ScreenVectors::Vbmi;
  return widest >= ProcessorVectors::Avx2 ? ScreenVectors::Avx2 : ScreenVectors::Plain;
#else
  return ScreenVectors::Plain;
#endif
}

void ScreenRowFast(const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
                   std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep) {
  ScreenRowFast(in, source, destination, width, sineStep, cosineStep, WidestScreenVectors());
}

// The masked test is the one ScreenRow makes, so both index the matrix alike. In a build without
// the vector forms, vectors has no effect and the row is plain.
void ScreenRowFast(const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
                   std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep,
                   ScreenVectors vectors) {
#ifdef KV_SCREEN_AVX2
  const bool masked = in.matrixWidth == kEmptyScreenSide;
  if (vectors == ScreenVectors::Vbmi) {
    if (masked) return ScreenVbmi<true>(in, source, destination, width, sineStep, cosineStep);
    return ScreenVbmi<false>(in, source, destination, width, sineStep, cosineStep);
  }
  if (vectors == ScreenVectors::Avx2) {
    if (masked) return ScreenAvx2<true>(in, source, destination, width, sineStep, cosineStep);
    return ScreenAvx2<false>(in, source, destination, width, sineStep, cosineStep);
  }
#endif
  ScreenRow(in, source, destination, width, sineStep, cosineStep);
}

}  // namespace kv
