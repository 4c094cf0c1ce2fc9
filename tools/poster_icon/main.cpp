// poster_icon: makes a cartoon's icons from its poster (the 4:3 picture
// `cartoons record --poster` writes): square RGBA PNGs of the given sizes,
// the whole poster scaled down through the library's scaler (even: each
// icon pixel the average of the poster pixels it covers) and letterboxed,
// the bands above and below it transparent.
//
//   poster_icon POSTER.png SIZE=OUT.png...
//
// Exit code 0 when every icon was written, 2 for bad arguments, 1 when the
// poster cannot be read or an icon cannot be written (an icon is written
// whole or not at all).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/exit_codes.h"
#include "picture/scaler.h"
#include "png_file.h"

namespace {

constexpr int kMaxSize = 1024;

struct Icon {
  int size = 0;
  std::string path;
};

bool ParseIcon(const std::string& arg, Icon& icon) {
  const std::size_t equals = arg.find('=');
  if (equals == std::string::npos || equals + 1 == arg.size()) return false;
  std::size_t used = 0;
  try {
    icon.size = std::stoi(arg.substr(0, equals), &used);
  } catch (const std::exception&) {
    return false;
  }
  icon.path = arg.substr(equals + 1);
  return used == equals && icon.size >= 1 && icon.size <= kMaxSize;
}

// The poster at size x size, its shape kept, centred on transparency.
std::vector<std::uint8_t> Letterboxed(const pc::RgbImage& poster, int size) {
  const bool wide = poster.width >= poster.height;
  const int w =
      wide ? size : std::max(1, (size * poster.width + poster.height / 2) / poster.height);
  const int h = wide ? std::max(1, (size * poster.height + poster.width / 2) / poster.width) : size;
  const pc::RgbImage scaled = pc::ScaledPicture(poster, {}, w, h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  const int left = (size - w) / 2;
  const int top = (size - h) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* from = &scaled.rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      std::uint8_t* to = &rgba[(static_cast<std::size_t>(top + y) * size + left + x) * 4];
      std::copy_n(from, 3, to);
      to[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Icon> icons;
  for (int i = 2; i < argc; ++i) {
    Icon icon;
    if (!ParseIcon(argv[i], icon)) {
      std::fprintf(stderr, "poster_icon: bad icon \"%s\" (expected SIZE=OUT.png, SIZE 1 to %d)\n",
                   argv[i], kMaxSize);
      return pc::kExitUsage;
    }
    icons.push_back(icon);
  }
  if (icons.empty()) {
    std::fputs("usage: poster_icon POSTER.png SIZE=OUT.png...\n", stderr);
    return pc::kExitUsage;
  }
  const pc::Expected<pc::RgbImage> poster = sheet::ReadPngFile(argv[1]);
  if (!poster) {
    std::fprintf(stderr, "poster_icon: %s\n", poster.error().message.c_str());
    return pc::kExitToolFailed;
  }
  for (const Icon& icon : icons) {
    const pc::Expected<pc::Done> written =
        sheet::WriteRgbaPngFile(Letterboxed(*poster, icon.size), icon.size, icon.size, icon.path);
    if (!written) {
      std::fprintf(stderr, "poster_icon: cannot write %s\n", written.error().message.c_str());
      return pc::kExitToolFailed;
    }
  }
  return pc::kExitOk;
}
