/*
 * Converts the settings record and its two embedded records to and from a fixed byte layout, field
 * by field, so that compiler padding and host byte order play no part. A writer and a reader each
 * move a cursor through the buffer, and the order of the calls is the layout. Each encoder must
 * therefore name the same fields in the same order and width as its decoder. No contents are
 * validated here; callers such as AcceptSettingsBlob judge the decoded record.
 */
#include "Drivers/print_core/settings/settings_codec.h"

#include <bit>
#include <cstring>

namespace kv {
namespace {

// Sequential little-endian writer and reader over a fixed buffer.
class Put {
 public:
  // The cursor carries no end pointer, so the caller must supply a buffer large enough for
  // everything written through it.
  explicit Put(std::uint8_t *p) : p_(p) {}
  void U32(std::uint32_t v) {
    // Lowest byte first: 600, which is 0x258, is written as 58 02 00 00.
    for (int i = 0; i < 4; ++i) *p_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) *p_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  // Copies the bit pattern rather than converting the number, so a float comes back exactly as
  // stored.
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  void Bytes(const std::uint8_t *b, std::size_t n) {
    std::memcpy(p_, b, n);
    p_ += n;
  }
  // At and Skip work as a pair: a nested encoder writes at the cursor without moving it, and the
  // caller then skips the record's size.
  std::uint8_t *At() const { return p_; }
  void Skip(std::size_t n) { p_ += n; }

 private:
  std::uint8_t *p_;
};

class Get {
 public:
  explicit Get(const std::uint8_t *p) : p_(p) {}
  std::uint32_t U32() {
    std::uint32_t v = 0;
    // Each byte is widened before the shift, since a plain int would reach its sign bit at a shift
    // of 24.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(*p_++) << (8 * i);
    return v;
  }
  std::uint64_t U64() {
    std::uint64_t v = 0;
    // The 64-bit cast is needed here because shifts go up to 56.
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(*p_++) << (8 * i);
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() { return std::bit_cast<double>(U64()); }
  void Bytes(std::uint8_t *b, std::size_t n) {
    std::memcpy(b, p_, n);
    p_ += n;
  }
  const std::uint8_t *At() const { return p_; }
  void Skip(std::size_t n) { p_ += n; }

 private:
  const std::uint8_t *p_;
};

// The length comes from the array type, so resizing a field in the record also shifts every field
// after it in the layout.
template <std::size_t N>
void PutBytes(Put &w, const std::uint8_t (&a)[N]) {
  w.Bytes(a, N);
}
template <std::size_t N>
void GetBytes(Get &r, std::uint8_t (&a)[N]) {
  r.Bytes(a, N);
}

}  // namespace

// Four doubles and two 32-bit integers make 4 x 8 + 2 x 4 = 40 bytes, which must stay equal to
// kBlackGenBytes.
void EncodeBlackGen(const TBlackGenSettings &in, std::uint8_t *out) {
  Put w(out);
  w.F64(in.X1);
  w.F64(in.Y1);
  w.F64(in.X2);
  w.F64(in.Y2);
  w.I32(in.MaxInk);
  w.I32(in.Mode);
}

TBlackGenSettings DecodeBlackGen(const std::uint8_t *in) {
  Get r(in);
  TBlackGenSettings b{};
  b.X1 = r.F64();
  b.Y1 = r.F64();
  b.X2 = r.F64();
  b.Y2 = r.F64();
  b.MaxInk = r.I32();
  b.Mode = r.I32();
  return b;
}

// The total written must equal kGmaRecordBytes, because EncodeSettings skips by that constant and
// not by what was really written.
void EncodeGmaRecord(const TGmaRecord &in, std::uint8_t *out) {
  Put w(out);
  PutBytes(w, in.Description);
  PutBytes(w, in.Reserved41);
  w.I32(in.RenderingIntent);
  w.I32(in.Method);
  PutBytes(w, in.Reserved52);
  for (double v : in.Values) w.F64(v);
  // Entries are interleaved: all the fields of one hue come before the next hue begins.
  for (const TGmaHueEntry &h : in.Hues) {
    w.F64(h.Hue);
    w.U32(h.Colour);
    PutBytes(w, h.Name);
    for (double v : h.HueValues) w.F64(v);
  }
  *w.At() = in.Disabled;
  w.Skip(1);
  PutBytes(w, in.Reserved1545);
}

TGmaRecord DecodeGmaRecord(const std::uint8_t *in) {
  Get r(in);
  TGmaRecord g{};
  GetBytes(r, g.Description);
  GetBytes(r, g.Reserved41);
  g.RenderingIntent = r.I32();
  g.Method = r.I32();
  GetBytes(r, g.Reserved52);
  for (double &v : g.Values) v = r.F64();
  for (TGmaHueEntry &h : g.Hues) {
    h.Hue = r.F64();
    h.Colour = r.U32();
    GetBytes(r, h.Name);
    for (double &v : h.HueValues) v = r.F64();
  }
  g.Disabled = *r.At();
  r.Skip(1);
  GetBytes(r, g.Reserved1545);
  return g;
}

void EncodeSettings(const TDriverSettings &in, std::uint8_t *out) {
  Put w(out);
  w.I32(in.RecordSize);
  // Text fields go out as whole arrays, so bytes beyond the current text length survive a round
  // trip too.
  PutBytes(w, in.Signature);
  // The four flags take one byte each, in this order; DecodeSettings unpacks them by the same
  // positions.
  const std::uint8_t flags[4] = {in.RollMedia, in.CutMedia, in.UseWax, in.PenMode};
  w.Bytes(flags, 4);
  PutBytes(w, in.Reserved29);
  w.F32(in.CutVelocity);
  w.I32(in.CutForce);
  PutBytes(w, in.Header);
  PutBytes(w, in.Footer);
  PutBytes(w, in.ProfileName);
  PutBytes(w, in.Reserved378);
  EncodeBlackGen(in.BlackGen, w.At());
  w.Skip(kBlackGenBytes);
  EncodeGmaRecord(in.Gma, w.At());
  w.Skip(kGmaRecordBytes);
  w.I32(in.DitherMethod);
  w.I32(in.NoiseLevel);
  for (double a : in.ScreenAngles) w.F64(a);
  w.I32(in.ResolutionX);
  w.I32(in.ResolutionY);
  w.I32(in.InkSet);
  w.I32(in.DotStyle);
  w.I32(in.Passes);
  w.I32(in.PrinterIndex);
  PutBytes(w, in.OutputFile);
  w.F32(in.PageWidth);
  w.F32(in.PageHeight);
}

// The array is zeroed first and returned by value, so the caller owns bytes independent of the
// record.
SettingsBytes EncodeSettings(const TDriverSettings &in) {
  SettingsBytes b{};
  EncodeSettings(in, b.data());
  return b;
}

// Reads a full kSettingsBytes from the input and has no length to check, which is why
// AcceptSettingsBlob completes a short blob before calling it. RecordSize is taken as found.
TDriverSettings DecodeSettings(const std::uint8_t *in) {
  Get r(in);
  TDriverSettings s{};
  s.RecordSize = r.I32();
  GetBytes(r, s.Signature);
  std::uint8_t flags[4];
  r.Bytes(flags, 4);
  s.RollMedia = flags[0];
  s.CutMedia = flags[1];
  s.UseWax = flags[2];
  s.PenMode = flags[3];
  GetBytes(r, s.Reserved29);
  s.CutVelocity = r.F32();
  s.CutForce = r.I32();
  GetBytes(r, s.Header);
  GetBytes(r, s.Footer);
  GetBytes(r, s.ProfileName);
  GetBytes(r, s.Reserved378);
  s.BlackGen = DecodeBlackGen(r.At());
  r.Skip(kBlackGenBytes);
  s.Gma = DecodeGmaRecord(r.At());
  r.Skip(kGmaRecordBytes);
  s.DitherMethod = r.I32();
  s.NoiseLevel = r.I32();
  for (double &a : s.ScreenAngles) a = r.F64();
  s.ResolutionX = r.I32();
  s.ResolutionY = r.I32();
  s.InkSet = r.I32();
  s.DotStyle = r.I32();
  s.Passes = r.I32();
  s.PrinterIndex = r.I32();
  GetBytes(r, s.OutputFile);
  s.PageWidth = r.F32();
  s.PageHeight = r.F32();
  return s;
}

}  // namespace kv
