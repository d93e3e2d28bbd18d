/*
 * Moves separation tables between disk, memory and the colour engine, and interpolates ink amounts
 * from them. Parsing and reading check size and magic before NewZeroedLut allocates the nodes, and
 * set valid only once all the data is in place. LoadSeparationLut puts a table into the engine's
 * single CurrentLut slot, which FreeSeparationLut empties. LutLookup works on whichever table it
 * is handed and changes nothing, but loading or freeing the current table must not overlap with
 * lookups in it.
 */
#include "Drivers/Gamut/colour/profile/lut_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/atomic_file.h"

namespace kv::gamut {

namespace {

// Assembles the bytes by position, so the result does not depend on the machine's byte order.
// Widening to unsigned first keeps the shift by 24 out of the sign bit of an int. Bytes 0x37,
// 0x02, 0, 0 give 0x237 = 567.
std::int32_t ReadInt32Le(const std::uint8_t *p) {
  std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                    (static_cast<std::uint32_t>(p[2]) << 16) |
                    (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(v);
}

void WriteInt32Le(std::uint8_t *p, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The table comes back with valid still false; each caller sets it after filling in the header and
// nodes.
std::unique_ptr<TSeparationLut> NewZeroedLut() {
  auto lut = std::make_unique<TSeparationLut>();
  lut->nodes = std::make_unique<std::uint8_t[]>(kLutDataBytes);  // value-initialised: zeros
  return lut;
}

// Grid position of one axis: lower node, upper node and the weight of the upper.
struct Axis {
  int i0, i1;
  double f;
};

// Maps -1..1 onto grid positions 0..64. For x = 0.51, p is 48.32, giving nodes 48 and 49 with
// weight 0.32 on the upper one. At x = 1 both indices are 64 and the weight is 0, so the lookup
// never steps past the last node.
inline Axis AxisAt(double x) {
  // Has to come before the limits: NaN fails both comparisons and would reach the integer cast,
  // which is undefined for it.
  if (std::isnan(x)) x = 0.0;  // as NormaliseJab treats it: the grid's centre
  if (x < -1.0) x = -1.0;
  if (x > 1.0) x = 1.0;
  double p = 32.0 * x + 32.0;
  int i = static_cast<int>(p);  // p >= 0, so truncation is the floor
  if (i > kLutGridMax) i = kLutGridMax;
  return Axis{i, std::min(i + 1, kLutGridMax), p - i};
}

}  // namespace

void TSeparationLut::SetNode(int ia, int ib, int iJ, const SixInks &inks) {
  std::uint8_t *n = Node(ia, ib, iJ);
  // Limits before narrowing, since a plain cast would turn 300 into 44 instead of 255.
  for (int k = 0; k < kLutInkCount; ++k)
    n[k] = static_cast<std::uint8_t>(std::clamp(inks[k], 0, 255));
}

std::unique_ptr<TSeparationLut> MakeSeparationLut() {
  auto lut = NewZeroedLut();
  WriteInt32Le(lut->header.data(), kLutMagic);
  lut->valid = true;
  return lut;
}

std::unique_ptr<TSeparationLut> ParseSeparationLut(std::string_view bytes) {
  if (bytes.size() < kLutFileBytes || bytes.size() > kMaxLutFileBytes) return nullptr;
  const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.data());
  if (ReadInt32Le(p) != kLutMagic) return nullptr;
  auto lut = NewZeroedLut();
  std::memcpy(lut->header.data(), p, kLutHeaderBytes);
  std::memcpy(lut->nodes.get(), p + kLutHeaderBytes, kLutDataBytes);
  lut->valid = true;
  return lut;
}

std::unique_ptr<TSeparationLut> ReadSeparationLut(const std::filesystem::path &path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  // The size is checked up front, but the file may still shrink afterwards, so both reads below
  // are checked as well.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size < kLutFileBytes || size > kMaxLutFileBytes) return nullptr;

  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::array<std::uint8_t, kLutHeaderBytes> header{};
  if (!in.read(reinterpret_cast<char *>(header.data()), kLutHeaderBytes)) return nullptr;
  if (ReadInt32Le(header.data()) != kLutMagic) return nullptr;

  // Size and header are known good: only now allocate the table.
  auto lut = NewZeroedLut();
  lut->header = header;
  if (!in.read(reinterpret_cast<char *>(lut->nodes.get()), kLutDataBytes)) return nullptr;
  lut->valid = true;
  return lut;
}

bool WriteSeparationLut(const std::filesystem::path &path, const TSeparationLut &lut) {
  if (!lut.nodes) return false;
  // The magic is stamped into a copy because the caller's table is const. A table not marked valid
  // is written with its header as held.
  std::array<std::uint8_t, kLutHeaderBytes> header = lut.header;
  if (lut.valid) WriteInt32Le(header.data(), kLutMagic);

  return ReplaceFileAtomically(
      path,
      {std::string_view(reinterpret_cast<const char *>(header.data()), kLutHeaderBytes),
       std::string_view(reinterpret_cast<const char *>(lut.nodes.get()), kLutDataBytes)},
      nullptr, NewFileAccess::Shared);  // read by every user's jobs, as its profile is
}

bool LoadSeparationLut(const std::filesystem::path &path) {
  // The old table goes first, so an empty path or a failed read cannot leave the previous
  // profile's inks in use.
  FreeSeparationLut();
  if (path.empty()) return false;
  ColourEngine().profile.CurrentLut = ReadSeparationLut(path);
  return ColourEngine().profile.CurrentLut != nullptr;
}

void FreeSeparationLut() {
  ColourEngine().profile.CurrentLut.reset();
}

SixInks LutLookup(const TSeparationLut &lut, double u, double v, double w) {
  SixInks out{};
  if (!lut.valid || !lut.nodes) return out;
  const Axis a = AxisAt(u), b = AxisAt(v), j = AxisAt(w);
  const std::uint8_t *base = lut.nodes.get();
  // The three digits stand for a, b and J: 0 takes the lower node of that axis, 1 the upper.
  const std::uint8_t *n000 = base + LutNodeIndex(a.i0, b.i0, j.i0) * kLutNodeBytes;
  const std::uint8_t *n001 = base + LutNodeIndex(a.i0, b.i0, j.i1) * kLutNodeBytes;
  const std::uint8_t *n010 = base + LutNodeIndex(a.i0, b.i1, j.i0) * kLutNodeBytes;
  const std::uint8_t *n011 = base + LutNodeIndex(a.i0, b.i1, j.i1) * kLutNodeBytes;
  const std::uint8_t *n100 = base + LutNodeIndex(a.i1, b.i0, j.i0) * kLutNodeBytes;
  const std::uint8_t *n101 = base + LutNodeIndex(a.i1, b.i0, j.i1) * kLutNodeBytes;
  const std::uint8_t *n110 = base + LutNodeIndex(a.i1, b.i1, j.i0) * kLutNodeBytes;
  const std::uint8_t *n111 = base + LutNodeIndex(a.i1, b.i1, j.i1) * kLutNodeBytes;
  const double fa = a.f, fb = b.f, fj = j.f;
  const double ga = 1.0 - fa, gb = 1.0 - fb, gj = 1.0 - fj;
  // Blends along J, then b, then a, separately for each ink. Amounts 100 and 200 with fj = 0.25
  // give c00 = 125. The loop stops after six inks, leaving out the two unused bytes of a node.
  for (int k = 0; k < kLutInkCount; ++k) {
    const double c00 = n000[k] * gj + n001[k] * fj;
    const double c01 = n010[k] * gj + n011[k] * fj;
    const double c10 = n100[k] * gj + n101[k] * fj;
    const double c11 = n110[k] * gj + n111[k] * fj;
    const double c0 = c00 * gb + c01 * fb;
    const double c1 = c10 * gb + c11 * fb;
    const double value = c0 * ga + c1 * fa;
    // Nearest, ties to even (the default rounding mode, which we never change).
    const long r = std::lrint(value);
    out[k] = static_cast<std::int32_t>(std::clamp(r, 0L, 255L));
  }
  return out;
}

}  // namespace kv::gamut
