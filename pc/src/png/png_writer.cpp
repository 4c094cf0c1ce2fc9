#include "png/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace pc {

Expected<Done> WritePng(const RgbImage& image, std::ostream& out) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    return Invalid("cannot write an empty or malformed picture");
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;

  // The simplified API encodes into memory in two passes: size, then bytes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr)) {
    const std::string why = std::string("PNG encoding failed: ") + png.message;
    png_image_free(&png);
    return Invalid(why);
  }
  std::vector<unsigned char> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr)) {
    const std::string why = std::string("PNG encoding failed: ") + png.message;
    png_image_free(&png);
    return Invalid(why);
  }
  png_image_free(&png);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!out) return Invalid("writing the PNG failed");
  return Done{};
}

}  // namespace pc
