#include "frontends/headless/mp4/text_track_off.h"

#include <cstdint>
#include <optional>

namespace pc {
namespace {

// A box within `data`: its type, and where its contents lie.
struct Box {
  std::string_view type;
  std::size_t begin = 0, end = 0;  // of its contents
};

std::uint32_t Be32(std::string_view data, std::size_t at) {
  return static_cast<std::uint32_t>(
      static_cast<unsigned char>(data[at]) << 24 | static_cast<unsigned char>(data[at + 1]) << 16 |
      static_cast<unsigned char>(data[at + 2]) << 8 | static_cast<unsigned char>(data[at + 3]));
}

// The boxes one after the other within [begin, end); nothing when they do
// not fit it exactly (64-bit sizes are not written in a movie box here).
std::optional<std::vector<Box>> Children(std::string_view data, std::size_t begin,
                                         std::size_t end) {
  std::vector<Box> boxes;
  while (begin < end) {
    if (end - begin < 8) return std::nullopt;
    const std::uint32_t size = Be32(data, begin);
    if (size < 8 || size > end - begin) return std::nullopt;
    boxes.push_back({data.substr(begin + 4, 4), begin + 8, begin + size});
    begin += size;
  }
  return boxes;
}

const Box* Find(const std::vector<Box>& boxes, std::string_view type) {
  for (const Box& box : boxes) {
    if (box.type == type) return &box;
  }
  return nullptr;
}

}  // namespace

std::vector<std::size_t> TextTrackEnabledBytes(std::string_view moov) {
  std::vector<std::size_t> flags;
  const auto top = Children(moov, 0, moov.size());
  if (!top || top->size() != 1 || top->front().type != "moov") return flags;
  const auto tracks = Children(moov, top->front().begin, top->front().end);
  if (!tracks) return flags;
  for (const Box& trak : *tracks) {
    if (trak.type != "trak") continue;
    const auto parts = Children(moov, trak.begin, trak.end);
    if (!parts) continue;
    const Box* tkhd = Find(*parts, "tkhd");
    const Box* mdia = Find(*parts, "mdia");
    if (tkhd == nullptr || mdia == nullptr || tkhd->end - tkhd->begin < 4) continue;
    const auto media = Children(moov, mdia->begin, mdia->end);
    if (!media) continue;
    // hdlr: version and flags (4), pre-defined (4), then the handler type.
    const Box* hdlr = Find(*media, "hdlr");
    if (hdlr == nullptr || hdlr->end - hdlr->begin < 12) continue;
    const std::string_view handler = moov.substr(hdlr->begin + 8, 4);
    // tkhd: version (1), then the flags in 3 bytes, the enabled bit in the last.
    if (handler == "sbtl" || handler == "text") flags.push_back(tkhd->begin + 3);
  }
  return flags;
}

}  // namespace pc
