/*
 * Loads a picture through libpng's simplified API in two steps, header first and pixels second,
 * into one tightly packed RGB buffer that pixel lookups index directly.
 */
#include "png_reader.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

std::array<std::uint8_t, 3> Png::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw std::runtime_error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") outside a " + std::to_string(width) + " x " +
                             std::to_string(height) + " picture");
  }
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Png ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  }
  // The format must be set between the two steps: PNG_IMAGE_SIZE computes the buffer from it, and
  // libpng converts to it while decoding.
  image.format = PNG_FORMAT_RGB;
  Png png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) == 0) {
    // The message lives inside the image structure, so it is copied before that is released.
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path + ": " + message);
  }
  return png;
}
