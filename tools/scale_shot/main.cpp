// scale_shot: shows a picture of the screen (a recording's PNG, at its native
// size) as an output of the given size shows it, through the library's
// scaler, and writes a part of that, enlarged if asked, as a PNG. For
// looking at the scaler's pixels closely; docs/make-crops.sh makes the
// pictures of the README with it.
//
//   scale_shot IN.png OUT.png --size 960x720 [--filter even|nearest] [--monitor]
//              [--crop X,Y,W,H] [--zoom N]
//
// Exit code 0 when the PNG was written, 2 for bad arguments, 1 when IN
// cannot be read or OUT cannot be written (OUT is written whole or not at
// all).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "base/exit_codes.h"
#include "picture/scaler.h"
#include "png_file.h"

namespace {

int Fail(const std::string& why, int code = pc::kExitUsage) {
  std::cerr << "scale_shot: " << why << "\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Shows a screen picture through the scaler, as an output of a given size does.",
               "scale_shot"};
  std::string in, out, size, filter = "even", crop;
  bool monitor = false;
  int zoom = 1;
  app.add_option("IN", in, "A picture of the screen (PNG)")->required();
  app.add_option("OUT", out, "The PNG to write")->required();
  app.add_option("--size", size, "The output's size, WxH")->required();
  app.add_option("--filter", filter, "even (default) or nearest")->type_name("NAME");
  app.add_flag("--monitor", monitor, "The period monitor's look");
  app.add_option("--crop", crop, "The part of the output to write (default: all)")
      ->type_name("X,Y,W,H");
  app.add_option("--zoom", zoom, "Each output pixel this many pixels wide and high")
      ->check(CLI::Range(1, 16));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  int w = 0, h = 0;
  char end = 0;
  if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 || h < 1 || w > 16384 ||
      h > 16384) {
    return Fail("bad --size \"" + size + "\" (expected WxH, e.g. 960x720)");
  }
  const pc::Expected<pc::ScaleFilter> parsed = pc::ParseScaleFilter(filter);
  if (!parsed) return Fail("--filter: " + parsed.error().message);
  pc::Region part{0, 0, w, h};
  if (!crop.empty() &&
      (std::sscanf(crop.c_str(), "%d,%d,%d,%d%c", &part.x, &part.y, &part.w, &part.h, &end) != 4 ||
       part.x < 0 || part.y < 0 || part.w < 1 || part.h < 1 || part.x + part.w > w ||
       part.y + part.h > h)) {
    return Fail("bad --crop \"" + crop + "\" (expected X,Y,W,H inside the " + size + " output)");
  }
  const pc::Expected<pc::RgbImage> picture = sheet::ReadPngFile(in);
  if (!picture) return Fail("cannot read " + picture.error().message, pc::kExitToolFailed);

  pc::Scaler scaler({*parsed, monitor}, pc::PixelLayout::kRgb24);
  scaler.SetOutputSize(w, h);
  scaler.Update(*picture);
  pc::RgbImage shown;
  shown.Resize(part.w * zoom, part.h * zoom);
  for (int y = 0; y < shown.height; ++y) {
    const std::uint8_t* row = scaler.row(part.y + y / zoom);
    for (int x = 0; x < shown.width; ++x) {
      const std::uint8_t* p = row + static_cast<std::size_t>(part.x + x / zoom) * 3;
      std::copy_n(p, 3, &shown.rgb[(static_cast<std::size_t>(y) * shown.width + x) * 3]);
    }
  }
  if (const pc::Expected<pc::Done> written = sheet::WritePngFile(shown, out); !written) {
    return Fail("cannot write " + written.error().message, pc::kExitToolFailed);
  }
  return pc::kExitOk;
}
