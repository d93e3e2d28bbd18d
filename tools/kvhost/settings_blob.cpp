/*
 * Handles the driver's settings record as raw bytes. One table gives each field a name, a kind and
 * a byte offset, and both the listing and the editing of fields work through it. A blob comes from
 * FetchSettings, may be changed by SetSettingsField, and goes back through OfferSettings, which
 * reads it again to see whether the driver took it. UpdateStoredSettings runs that whole round
 * inside one change of the store. The field functions index the blob without a bounds check, so
 * they need a full-size record such as FetchSettings returns.
 */
#include "tools/kvhost/settings_blob.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>

#include "Drivers/platform/store/settings_store.h"
#include "Drivers/platform/store/store.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "Drivers/print_core/settings/settings_ranges.h"

namespace kvhost {
namespace {

// The kind fixes how many bytes a field takes: 4 for I32 and F32, 8 for F64, 1 for Flag. Text is a
// length byte followed by its characters, with no terminator.
enum class Kind { I32, F32, F64, Flag, Text };

struct Field {
  std::string name;
  Kind kind;
  std::size_t offset;
  // Counts characters without the length byte before them; 0 for the other kinds, which do not use
  // it.
  std::size_t capacity;  // text fields
};

// The two nested records start here; the table adds a member's offset within its record to these.
constexpr std::size_t kGma = offsetof(TDriverSettings, Gma);
constexpr std::size_t kBlackGen = offsetof(TDriverSettings, BlackGen);

// The order of this table is the order in which the names and values are listed. A field missing
// from it can be neither shown nor set.
std::vector<Field> MakeFields() {
  std::vector<Field> f = {
      {"RecordSize", Kind::I32, offsetof(TDriverSettings, RecordSize), 0},
      {"Signature", Kind::Text, offsetof(TDriverSettings, Signature), 20},
      {"RollMedia", Kind::Flag, offsetof(TDriverSettings, RollMedia), 0},
      {"CutMedia", Kind::Flag, offsetof(TDriverSettings, CutMedia), 0},
      {"UseWax", Kind::Flag, offsetof(TDriverSettings, UseWax), 0},
      {"PenMode", Kind::Flag, offsetof(TDriverSettings, PenMode), 0},
      {"CutVelocity", Kind::F32, offsetof(TDriverSettings, CutVelocity), 0},
      {"CutForce", Kind::I32, offsetof(TDriverSettings, CutForce), 0},
      {"Header", Kind::Text, offsetof(TDriverSettings, Header), 40},
      {"Footer", Kind::Text, offsetof(TDriverSettings, Footer), 40},
      {"ProfileName", Kind::Text, offsetof(TDriverSettings, ProfileName), 255},
      {"BlackGen.X1", Kind::F64, kBlackGen + offsetof(TBlackGenSettings, X1), 0},
      {"BlackGen.Y1", Kind::F64, kBlackGen + offsetof(TBlackGenSettings, Y1), 0},
      {"BlackGen.X2", Kind::F64, kBlackGen + offsetof(TBlackGenSettings, X2), 0},
      {"BlackGen.Y2", Kind::F64, kBlackGen + offsetof(TBlackGenSettings, Y2), 0},
      {"BlackGen.MaxInk", Kind::I32, kBlackGen + offsetof(TBlackGenSettings, MaxInk), 0},
      {"BlackGen.Mode", Kind::I32, kBlackGen + offsetof(TBlackGenSettings, Mode), 0},
      {"Gma.Description", Kind::Text, kGma + offsetof(TGmaRecord, Description), 40},
      {"Gma.RenderingIntent", Kind::I32, kGma + offsetof(TGmaRecord, RenderingIntent), 0},
      {"Gma.Method", Kind::I32, kGma + offsetof(TGmaRecord, Method), 0},
  };
  // Array elements are named from 0 and lie 8 bytes apart, so Gma.Values[2] is found 16 bytes
  // after the start of Values.
  for (int i = 0; i < 6; ++i)
    f.push_back({"Gma.Values[" + std::to_string(i) + "]", Kind::F64,
                 kGma + offsetof(TGmaRecord, Values) + 8 * static_cast<std::size_t>(i), 0});
  f.push_back({"Gma.Disabled", Kind::Flag, kGma + offsetof(TGmaRecord, Disabled), 0});
  f.push_back({"DitherMethod", Kind::I32, offsetof(TDriverSettings, DitherMethod), 0});
  f.push_back({"NoiseLevel", Kind::I32, offsetof(TDriverSettings, NoiseLevel), 0});
  for (int i = 0; i < 8; ++i)
    f.push_back({"ScreenAngles[" + std::to_string(i) + "]", Kind::F64,
                 offsetof(TDriverSettings, ScreenAngles) + 8 * static_cast<std::size_t>(i), 0});
  const std::pair<const char *, std::size_t> ints[] = {
      {"ResolutionX", offsetof(TDriverSettings, ResolutionX)},
      {"ResolutionY", offsetof(TDriverSettings, ResolutionY)},
      {"InkSet", offsetof(TDriverSettings, InkSet)},
      {"DotStyle", offsetof(TDriverSettings, DotStyle)},
      {"Passes", offsetof(TDriverSettings, Passes)},
      {"PrinterIndex", offsetof(TDriverSettings, PrinterIndex)}};
  for (const auto &[name, off] : ints) f.push_back({name, Kind::I32, off, 0});
  f.push_back({"OutputFile", Kind::Text, offsetof(TDriverSettings, OutputFile), 255});
  f.push_back({"PageWidth", Kind::F32, offsetof(TDriverSettings, PageWidth), 0});
  f.push_back({"PageHeight", Kind::F32, offsetof(TDriverSettings, PageHeight), 0});
  return f;
}

// Built on the first call and never changed afterwards, so pointers to its entries stay valid.
const std::vector<Field> &Fields() {
  static const std::vector<Field> fields = MakeFields();
  return fields;
}

// Puts the number together with the lowest byte first, whatever the byte order of the machine: 2C
// 01 00 00 gives 300. Each byte is widened to 64 bits before the shift, because an 8-byte value
// shifts by up to 56.
std::uint64_t GetLE(const std::vector<std::uint8_t> &b, std::size_t off, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<std::uint64_t>(b[off + static_cast<std::size_t>(i)]) << (8 * i);
  return v;
}

// The reverse of GetLE; bits of v above the given count of bytes are dropped.
void PutLE(std::vector<std::uint8_t> &b, std::size_t off, int bytes, std::uint64_t v) {
  for (int i = 0; i < bytes; ++i)
    b[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::string ValueText(const std::vector<std::uint8_t> &b, const Field &f) {
  switch (f.kind) {
    case Kind::I32:
      // The narrowing to 32 bits brings the sign back: FF FF FF FF is read as 4294967295 and
      // becomes -1.
      return std::to_string(static_cast<std::int32_t>(GetLE(b, f.offset, 4)));
    case Kind::F32:
      return kv::ini::FormatGeneral(
          std::bit_cast<float>(static_cast<std::uint32_t>(GetLE(b, f.offset, 4))));
    case Kind::F64:
      return kv::ini::FormatGeneral(std::bit_cast<double>(GetLE(b, f.offset, 8)));
    case Kind::Flag:
      // Any byte other than zero counts as true, although SetSettingsField writes only 0 and 1.
      return b[f.offset] != 0 ? "true" : "false";
    case Kind::Text: {
      // The length byte comes from the record and may claim more than the field holds. A length of
      // 200 in Header is cut to 40, so the text never runs into the next field.
      std::size_t len = std::min<std::size_t>(b[f.offset], f.capacity);
      std::string quoted = "\"";
      quoted.append(reinterpret_cast<const char *>(&b[f.offset + 1]), len);
      quoted.push_back('"');
      return quoted;
    }
  }
  return {};
}

}  // namespace

std::vector<std::uint8_t> FetchSettings(const Exports &fn) {
  std::int32_t size = fn.Get_Plugin_Data(nullptr);
  // The offsets in the table are those of TDriverSettings as compiled here, so a driver that
  // reports another size is refused before any buffer is made. This also catches a negative or
  // zero size ahead of the cast below.
  if (size != static_cast<std::int32_t>(sizeof(TDriverSettings)))
    throw std::runtime_error("the driver reports a settings size of " + std::to_string(size) +
                             " bytes instead of 2336");
  std::vector<std::uint8_t> blob(static_cast<std::size_t>(size));
  fn.Get_Plugin_Data(blob.data());
  return blob;
}

// Whether the driver took the blob is judged only by fetching its settings again and comparing
// them byte for byte. A single byte that the driver keeps or changes makes the result false.
bool OfferSettings(const Exports &fn, const std::vector<std::uint8_t> &blob) {
  fn.Set_Plugin_Data(blob.data(), static_cast<std::int32_t>(blob.size()));
  std::vector<std::uint8_t> now = FetchSettings(fn);
  // The size is compared first, because std::equal reads as many bytes from the second range as
  // the first one has.
  return blob.size() <= now.size() && std::equal(blob.begin(), blob.end(), now.begin());
}

// Stores the fetched bytes as they are, without looking at what the store held before. To change
// single fields of the stored record, use UpdateStoredSettings.
bool SaveSettingsToStore(const Exports &fn) {
  std::vector<std::uint8_t> blob = FetchSettings(fn);
  kv::platform::Store store = kv::platform::Store::Default();
  if (!store.WriteBinary(kv::platform::kKelvastorKey, kv::platform::kSettingsValueName, blob)) {
    std::fprintf(stderr, "kvhost: cannot save the settings in %s\n", store.File().c_str());
    return false;
  }
  return true;
}

bool UpdateStoredSettings(const Exports &fn,
                          const std::function<bool(std::vector<std::uint8_t> &blob)> &edit) {
  kv::platform::Store store = kv::platform::Store::Default();
  const std::vector<std::uint8_t> current = FetchSettings(fn);
  TDriverSettings settings = kv::DecodeSettings(current.data());
  // Tells a refusal by the edit or the driver apart from a failure of the store. Both make
  // ModifySettings return without success, but only the second gets the message about the store.
  bool refused = false;
  const bool ok = kv::platform::ModifySettings(settings, store, [&](TDriverSettings &record, bool) {
    const kv::SettingsBytes bytes = kv::EncodeSettings(record);
    std::vector<std::uint8_t> blob(bytes.begin(), bytes.end());
    if (!edit(blob)) {
      refused = true;
      return false;
    }
    // The driver is asked before the callback returns true, so a record it refuses is never passed
    // on for saving.
    if (!OfferSettings(fn, blob)) {
      std::fprintf(stderr, "kvhost: the driver refused the changed settings (signature)\n");
      refused = true;
      return false;
    }
    // The record is taken from what the driver now holds, not from the edited blob, so the store
    // and the driver agree.
    const std::vector<std::uint8_t> held = FetchSettings(fn);
    record = kv::DecodeSettings(held.data());
    return true;
  });
  if (refused) return false;
  if (!ok) std::fprintf(stderr, "kvhost: cannot save the settings in %s\n", store.File().c_str());
  return ok;
}

std::vector<std::string> SettingsFieldNames() {
  std::vector<std::string> names;
  for (const auto &f : Fields()) names.push_back(f.name);
  return names;
}

std::vector<std::string> DescribeSettings(const std::vector<std::uint8_t> &blob) {
  std::vector<std::string> lines;
  for (const auto &f : Fields()) lines.push_back(f.name + " = " + ValueText(blob, f));
  return lines;
}

// The blob is changed only when the result is true; each failure leaves it as it was and puts the
// reason in error.
bool SetSettingsField(std::vector<std::uint8_t> &blob, const std::string &name,
                      const std::string &value, std::string &error) {
  const Field *field = nullptr;
  // Both names are folded, so "pagewidth" finds PageWidth.
  for (const auto &f : Fields())
    if (kv::ini::FoldCase(f.name) == kv::ini::FoldCase(name)) field = &f;
  if (field == nullptr) {
    error = "unknown field \"" + name + "\" (see \"kvhost settings show\" for the names)";
    return false;
  }
  // Values outside a field's documented range never reach a job from here.
  auto outOfRange = [&](double v) {
    error = kv::SettingsRangeProblem(field->name, v);
    return !error.empty();
  };
  // Leaving the switch with break leads to the general message at the end; cases that have a
  // reason of their own set error and return at once.
  switch (field->kind) {
    case Kind::I32: {
      auto v = kv::ini::ParseInteger(value);
      if (!v) break;
      if (outOfRange(*v)) return false;
      PutLE(blob, field->offset, 4, static_cast<std::uint32_t>(*v));
      return true;
    }
    case Kind::F32: {
      auto v = kv::ini::ParseFloat(value);
      // The limit is checked before the cast, since converting a double beyond the range of float
      // is undefined. 1e39 is refused, as float ends near 3.4e38.
      if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) break;
      PutLE(blob, field->offset, 4, std::bit_cast<std::uint32_t>(static_cast<float>(*v)));
      return true;
    }
    case Kind::F64: {
      auto v = kv::ini::ParseFloat(value);
      if (!v) break;
      if (outOfRange(*v)) return false;
      PutLE(blob, field->offset, 8, std::bit_cast<std::uint64_t>(*v));
      return true;
    }
    case Kind::Flag: {
      std::string f = kv::ini::FoldCase(value);
      if (f == "1" || f == "true" || f == "yes")
        blob[field->offset] = 1;
      else if (f == "0" || f == "false" || f == "no")
        blob[field->offset] = 0;
      else
        break;
      return true;
    }
    case Kind::Text: {
      // No capacity in the table is above 255, so a length that passes this test also fits the
      // single length byte.
      if (value.size() > field->capacity) {
        error = field->name + " holds at most " + std::to_string(field->capacity) + " characters";
        return false;
      }
      blob[field->offset] = static_cast<std::uint8_t>(value.size());
      // Only the new characters are written. "ab" set over "hello" leaves the bytes "abllo" with a
      // length of 2, and ValueText shows "ab".
      std::memcpy(&blob[field->offset + 1], value.data(), value.size());
      return true;
    }
  }
  error = "\"" + value + "\" is not a valid value for " + field->name;
  return false;
}

}  // namespace kvhost
