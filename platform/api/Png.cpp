// PNG writing through stb_image_write (its one implementation in the program lives here).
#include "platform/api/Png.h"

#ifdef RAMPDRIVE_HAVE_ZLIB
#include <zlib.h>

#include <cstdlib>

namespace {

// zlib's fastest level: a screenshot is written in a fraction of the time of stb's own
// compressor (most of a start that writes one), and screens of flat colour stay small.
unsigned char* deflateFast(unsigned char* data, int length, int* outLength, int /*quality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), 1) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS deflateFast
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rd {

namespace {
// Every row with the "up" filter, rather than trying all five per row: half the time of a
// screenshot, and as small for screens of flat colour and vertical gradients (sky, panels).
[[maybe_unused]] const bool kUpFilter = (stbi_write_force_png_filter = 2, true);
}  // namespace

bool writePng(const Image& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "the image is empty";
    return false;
  }
  if (image.channels != 4) {
    error = "only RGBA images are written";
    return false;
  }
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "the image's pixel data does not match its size";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace rd
