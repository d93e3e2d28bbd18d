#pragma once
// The image readers beyond 8-bit RGB, grey and L*a*b* TIFF: CMYK and 16-bit
// TIFF, and JPEG (grey, RGB, CMYK). Each reads a row at a time. 16-bit
// samples are reduced to 8 bits with rounding; CMYK rows come as ink-code
// pixels (cmyk_inks.h).
#include <memory>
#include <string>

#include "tools/kvhost/image_source.h"

namespace kvhost {

// nullptr when the TIFF is one the 8-bit reader takes (8-bit RGB, grey or
// L*a*b*); else the reader, or std::runtime_error naming the file.
std::unique_ptr<ImageSource> OpenWideTiff(const std::string &path);

// Throws std::runtime_error naming the file when it is not a readable JPEG.
std::unique_ptr<ImageSource> OpenJpeg(const std::string &path);

}  // namespace kvhost
