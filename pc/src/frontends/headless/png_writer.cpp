#include "frontends/headless/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "frontends/headless/color_list.h"

namespace pc {
namespace {

// The picture as palette indices into `indices` and its colours, RGB, into
// `palette`; false when it has more than 256 colours.
bool ToPalette(const RgbImage& image, std::vector<std::uint8_t>& indices,
               std::vector<std::uint8_t>& palette) {
  ColorList colors;
  const std::size_t pixels = image.rgb.size() / 3;
  indices.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    const int found = colors.Find(ColorAt(image.rgb.data() + 3 * i));
    if (found < 0) return false;
    indices[i] = static_cast<std::uint8_t>(found);
  }
  for (const PackedColor c : colors.colors()) {
    palette.insert(palette.end(),
                   {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                    static_cast<std::uint8_t>(c)});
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

}  // namespace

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
  std::vector<unsigned char> bytes;
  std::vector<std::uint8_t> indices, palette;
  const bool fits = ToPalette(image, indices, palette);
  const auto colors = static_cast<png_uint_32>(palette.size() / 3);
  if (fits) {
    const Expected<Done> encoded =
        Encode(png, PNG_FORMAT_RGB_COLORMAP, indices.data(), palette.data(), colors, bytes);
    if (!encoded) return encoded;
  }
  // A palette of more than 16 colours takes a byte a pixel, which RGB's
  // filters sometimes compress better: the smaller one is kept.
  if (!fits || colors > 16) {
    std::vector<unsigned char> rgb;
    const Expected<Done> encoded = Encode(png, PNG_FORMAT_RGB, image.rgb.data(), nullptr, 0, rgb);
    if (!encoded) return encoded;
    if (!fits || rgb.size() < bytes.size()) bytes.swap(rgb);
  }
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) return Invalid("writing the PNG failed");
  return Done{};
}

}  // namespace pc
