#include "png_file.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "frontends/headless/output_file.h"
#include "frontends/headless/png_writer.h"

namespace sheet {

pc::Expected<pc::RgbImage> ReadPngFile(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    return pc::Invalid(path + ": " + png.message);
  }
  png.format = PNG_FORMAT_RGB;
  pc::RgbImage image;
  image.Resize(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    const std::string why = path + ": " + png.message;
    png_image_free(&png);
    return pc::Invalid(why);
  }
  return image;
}

pc::Expected<pc::Done> WritePngFile(const pc::RgbImage& image, const std::string& path) {
  pc::Expected<std::unique_ptr<pc::OutputFile>> file = pc::OutputFile::Create(path);
  if (!file) return pc::Invalid(path + ": " + file.error().message);
  if (const pc::Expected<pc::Done> written = pc::WritePng(image, (*file)->stream()); !written) {
    return pc::Invalid(path + ": " + written.error().message);
  }
  if (const pc::Expected<pc::Done> kept = (*file)->Commit(); !kept) {
    return pc::Invalid(path + ": " + kept.error().message);
  }
  return pc::Done{};
}

}  // namespace sheet
