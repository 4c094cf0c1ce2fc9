#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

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
  namespace fs = std::filesystem;
  const fs::path final_path(path);
  const fs::path temporary =
      final_path.parent_path() / ("." + final_path.filename().string() + ".partial");
  std::error_code ec;
  if (fs::is_directory(final_path, ec)) return pc::Invalid(path + " is a directory");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return pc::Invalid("cannot create " + temporary.string());
    if (const pc::Expected<pc::Done> written = pc::WritePng(image, out); !written) {
      out.close();
      fs::remove(temporary, ec);
      return pc::Invalid(path + ": " + written.error().message);
    }
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      return pc::Invalid(path + ": writing failed");
    }
  }
  fs::rename(temporary, final_path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return pc::Invalid(path + ": " + ec.message());
  }
  return pc::Done{};
}

}  // namespace sheet
