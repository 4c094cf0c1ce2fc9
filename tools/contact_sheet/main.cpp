// contact_sheet: lays posters out on one picture with their names.
//
//   contact_sheet OUT.png NAME=POSTER.png...
//
// Each NAME=POSTER.png is one thumbnail, in the order given (see sheet.h for
// the layout). Exit code 0 when OUT.png was written, 2 for bad arguments, 1
// when a poster cannot be read or the sheet cannot be written.
#include <cstdio>
#include <string>
#include <vector>

#include "base/exit_codes.h"
#include "png_file.h"
#include "sheet.h"

namespace {

constexpr const char* kUsage = "usage: contact_sheet OUT.png NAME=POSTER.png...\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(kUsage, stderr);
    return pc::kExitUsage;
  }
  std::vector<sheet::Entry> entries;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t equals = arg.find('=');
    if (equals == 0 || equals == std::string::npos || equals + 1 == arg.size()) {
      std::fprintf(stderr, "contact_sheet: expected NAME=POSTER.png, not \"%s\"\n%s", argv[i],
                   kUsage);
      return pc::kExitUsage;
    }
    pc::Expected<pc::RgbImage> picture = sheet::ReadPngFile(arg.substr(equals + 1));
    if (!picture) {
      std::fprintf(stderr, "contact_sheet: %s\n", picture.error().message.c_str());
      return pc::kExitToolFailed;
    }
    entries.push_back({arg.substr(0, equals), std::move(*picture)});
  }
  const pc::Expected<pc::RgbImage> made = sheet::MakeSheet(entries);
  if (!made) {
    std::fprintf(stderr, "contact_sheet: %s\n", made.error().message.c_str());
    return pc::kExitToolFailed;
  }
  if (const pc::Expected<pc::Done> written = sheet::WritePngFile(*made, argv[1]); !written) {
    std::fprintf(stderr, "contact_sheet: %s\n", written.error().message.c_str());
    return pc::kExitToolFailed;
  }
  return pc::kExitOk;
}
