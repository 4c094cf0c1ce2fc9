#include "frontends/headless/mp4/encoder_settings_sei.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace pc {
namespace {

constexpr int kNalSei = 6;
constexpr std::uint8_t kUserDataUnregistered = 5;
// The UUID x264 gives its user data.
constexpr std::uint8_t kX264Uuid[16] = {0xdc, 0x45, 0xe9, 0xbd, 0xe6, 0xd9, 0x48, 0xb7,
                                        0x96, 0x2c, 0xd8, 0x20, 0xd9, 0x23, 0xee, 0xef};

// Whether the NAL unit of `size` bytes at `nal` (its header byte first) is
// x264's SEI message of its settings.
bool IsEncoderSettings(const std::uint8_t* nal, std::size_t size) {
  if (size < 3 || (nal[0] & 0x1f) != kNalSei || nal[1] != kUserDataUnregistered) return false;
  std::size_t at = 2;
  while (at < size && nal[at] == 0xff) ++at;  // the payload's size, 255 a byte
  ++at;
  return at + sizeof kX264Uuid <= size && std::memcmp(nal + at, kX264Uuid, sizeof kX264Uuid) == 0;
}

struct Range {
  std::size_t begin, end;  // the unit with its start code or length
};

// The NAL units of Annex B data: each from its start code (with a leading
// zero byte where there is one) to the next.
std::vector<Range> AnnexBUnits(const std::uint8_t* data, std::size_t size,
                               std::vector<std::size_t>& headers) {
  std::vector<Range> units;
  for (std::size_t i = 0; i + 3 <= size; ++i) {
    if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1) continue;
    const std::size_t begin = i > 0 && data[i - 1] == 0 ? i - 1 : i;
    if (!units.empty()) units.back().end = begin;
    units.push_back({begin, size});
    headers.push_back(i + 3);
    i += 2;
  }
  return units;
}

// The NAL units of data where each comes after its 4-byte length; none when
// the lengths do not add up to the data.
std::vector<Range> LengthPrefixedUnits(const std::uint8_t* data, std::size_t size,
                                       std::vector<std::size_t>& headers) {
  std::vector<Range> units;
  for (std::size_t at = 0; at < size;) {
    if (size - at < 4) return {};
    const std::size_t length = static_cast<std::size_t>(data[at]) << 24 | data[at + 1] << 16 |
                               data[at + 2] << 8 | data[at + 3];
    if (length > size - at - 4) return {};
    units.push_back({at, at + 4 + length});
    headers.push_back(at + 4);
    at += 4 + length;
  }
  return units;
}

}  // namespace

bool DropEncoderSettings(AVPacket& packet) {
  if (packet.data == nullptr || packet.size <= 0) return true;
  const auto size = static_cast<std::size_t>(packet.size);
  const bool annex_b =
      size >= 3 && packet.data[0] == 0 && packet.data[1] == 0 &&
      (packet.data[2] == 1 || (size >= 4 && packet.data[2] == 0 && packet.data[3] == 1));
  std::vector<std::size_t> headers;
  const std::vector<Range> units = annex_b ? AnnexBUnits(packet.data, size, headers)
                                           : LengthPrefixedUnits(packet.data, size, headers);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Range unit = units[i];
    if (!IsEncoderSettings(packet.data + headers[i], unit.end - headers[i])) continue;
    if (av_packet_make_writable(&packet) < 0) return false;
    std::memmove(packet.data + unit.begin, packet.data + unit.end, size - unit.end);
    av_shrink_packet(&packet, static_cast<int>(size - (unit.end - unit.begin)));
    return true;
  }
  return true;
}

}  // namespace pc
