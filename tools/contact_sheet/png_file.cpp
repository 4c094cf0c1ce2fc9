/*
 * Reads PNG files into RGB pictures through libpng's simplified interface, and writes RGB or RGBA
 * pictures through the library's own PNG writers. Both writing functions go through WriteWhole,
 * which commits the file only after the writer has succeeded. Errors come back with the path in
 * front.
 */
#include "png_file.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "frontends/headless/output_file.h"
#include "png/png_writer.h"

namespace sheet {

pc::Expected<pc::RgbImage> ReadPngFile(const std::string& path) {
  png_image png;
  // libpng needs the structure zeroed and its version set before the read begins.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    return pc::Invalid(path + ": " + png.message);
  }
  // Asks for three bytes a pixel whatever the file holds. The size is known only now, so the
  // buffer is made between the two read calls.
  png.format = PNG_FORMAT_RGB;
  pc::RgbImage image;
  image.Resize(static_cast<int>(png.width), static_cast<int>(png.height));
  // A row stride of 0 means rows without padding: 320 pixels take 960 bytes.
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    const std::string why = path + ": " + png.message;
    png_image_free(&png);
    return pc::Invalid(why);
  }
  return image;
}

namespace {

// Writes through `write` (to a stream) into an OutputFile at `path`, kept
// only when whole.
template <typename Write>
pc::Expected<pc::Done> WriteWhole(const std::string& path, Write write) {
  pc::Expected<std::unique_ptr<pc::OutputFile>> file = pc::OutputFile::Create(path);
  if (!file) return pc::Invalid(path + ": " + file.error().message);
  // A file not committed is removed when it goes.
  if (const pc::Expected<pc::Done> written = write((*file)->stream()); !written) {
    return pc::Invalid(path + ": " + written.error().message);
  }
  if (const pc::Expected<pc::Done> kept = (*file)->Commit(); !kept) {
    return pc::Invalid(path + ": " + kept.error().message);
  }
  return pc::Done{};
}

}  // namespace

pc::Expected<pc::Done> WritePngFile(const pc::RgbImage& image, const std::string& path) {
  return WriteWhole(path, [&](std::ostream& out) { return pc::WritePng(image, out); });
}

// `rgba` must hold width x height x 4 bytes, so 4096 for a 32 x 32 icon.
pc::Expected<pc::Done> WriteRgbaPngFile(const std::vector<std::uint8_t>& rgba, int width,
                                        int height, const std::string& path) {
  return WriteWhole(path,
                    [&](std::ostream& out) { return pc::WriteRgbaPng(rgba, width, height, out); });
}

}  // namespace sheet
