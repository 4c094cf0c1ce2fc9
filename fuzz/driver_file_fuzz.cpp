// The driver file decoder on any bytes: no crash, no sanitizer report, and a
// file it accepts encodes back to a file it reads the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fonts/driver_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const pc::Expected<pc::DriverData> decoded = pc::DecodeDriverFile(bytes);
  if (!decoded) return 0;
  const pc::Expected<pc::DriverData> again = pc::DecodeDriverFile(pc::EncodeDriverFile(*decoded));
  if (!again || again->modes.size() != decoded->modes.size() ||
      again->palette != decoded->palette || again->font != decoded->font) {
    std::abort();
  }
  return 0;
}
