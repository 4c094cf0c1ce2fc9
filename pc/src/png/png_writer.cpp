#include "png/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "video/color_list.h"

namespace pc {
namespace {

// The picture's pixels of `channels` bytes (3 or 4) as palette indices into
// `indices` and its colours, of as many bytes, into `palette`; false when it
// has more than 256 colours.
bool ToPalette(const std::uint8_t* pixels, std::size_t count, int channels,
               std::vector<std::uint8_t>& indices, std::vector<std::uint8_t>& palette) {
  ColorList colors;
  indices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = pixels + i * static_cast<std::size_t>(channels);
    const PackedColor c = channels == 4 ? ColorAt(p) << 8 | p[3] : ColorAt(p);
    const int found = colors.Find(c);
    if (found < 0) return false;
    indices[i] = static_cast<std::uint8_t>(found);
  }
  for (const PackedColor c : colors.colors()) {
    for (int byte = channels - 1; byte >= 0; --byte) {
      palette.push_back(static_cast<std::uint8_t>(c >> (8 * byte)));
    }
  }
  return true;
}

// The PNG of `pixels` in `format` (with `colormap` for a palette) into
// `bytes`; an error with the reason when libpng fails.
Expected<Done> Encode(png_image png, png_uint_32 format, const void* pixels, const void* colormap,
                      png_uint_32 colors, std::vector<unsigned char>& bytes) {
  png.format = format;
  png.colormap_entries = colors;
  // The simplified API encodes into memory in two passes: size, then bytes.
  png_alloc_size_t size = 0;
  bool ok = png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, colormap) != 0;
  if (ok) {
    bytes.resize(size);
    ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, colormap) != 0;
    bytes.resize(size);
  }
  const std::string why = ok ? "" : std::string("PNG encoding failed: ") + png.message;
  png_image_free(&png);
  if (!ok) return Invalid(why);
  return Done{};
}

// The PNG of `pixels` (`channels` bytes each, 3 or 4) into `out`.
Expected<Done> WritePixels(const std::uint8_t* pixels, int width, int height, int channels,
                           std::ostream& out) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  const bool rgba = channels == 4;
  std::vector<unsigned char> bytes;
  std::vector<std::uint8_t> indices, palette;
  const bool fits =
      ToPalette(pixels, static_cast<std::size_t>(width) * height, channels, indices, palette);
  const auto colors = static_cast<png_uint_32>(palette.size() / channels);
  if (fits) {
    const Expected<Done> encoded =
        Encode(png, rgba ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP, indices.data(),
               palette.data(), colors, bytes);
    if (!encoded) return encoded;
  }
  // A palette of more than 16 colours takes a byte a pixel, which the direct
  // colours' filters sometimes compress better: the smaller one is kept.
  if (!fits || colors > 16) {
    std::vector<unsigned char> direct;
    const Expected<Done> encoded =
        Encode(png, rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, pixels, nullptr, 0, direct);
    if (!encoded) return encoded;
    if (!fits || direct.size() < bytes.size()) bytes.swap(direct);
  }
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) return Invalid("writing the PNG failed");
  return Done{};
}

}  // namespace

Expected<Done> WritePng(const RgbImage& image, std::ostream& out) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    return Invalid("cannot write an empty or malformed picture");
  }
  return WritePixels(image.rgb.data(), image.width, image.height, 3, out);
}

Expected<Done> WriteRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height,
                            std::ostream& out) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return Invalid("cannot write an empty or malformed picture");
  }
  return WritePixels(rgba.data(), width, height, 4, out);
}

}  // namespace pc
