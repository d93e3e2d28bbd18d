#include "tools/kvhost/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

#include "Drivers/print_core/common/atomic_file.h"

namespace kvhost {
namespace {

// libpng hands its bytes to the one file writer; a failed write ends the
// picture through libpng's own error path.
extern "C" void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  auto *writer = static_cast<kv::FileWriter *>(png_get_io_ptr(png));
  if (!writer->Write({reinterpret_cast<const char *>(data), size})) png_error(png, "write failed");
}

extern "C" void FlushNothing(png_structp) {}

// The libpng part, apart from every C++ object, because of its longjmp.
bool Encode(kv::FileWriter &writer, const RgbImage &image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &writer, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width * 3);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::string &path, const RgbImage &image) {
  // A picture that cannot be finished leaves the previous file, never half
  // of a new one.
  kv::FileWriter writer;
  if (!writer.Open(path))
    throw std::runtime_error("cannot write \"" + path + "\": " + writer.ErrorText());
  if (!Encode(writer, image) || !writer.Commit()) {
    const std::string why =
        writer.ErrorText().empty() ? "the picture could not be encoded" : writer.ErrorText();
    writer.Discard();
    throw std::runtime_error("cannot write \"" + path + "\": " + why);
  }
}

}  // namespace kvhost
