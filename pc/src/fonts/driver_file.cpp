// The driver file format, version 1, little-endian:
//
//   header   "PCCARD16", u16 version, u16 mode count, u32 mode table offset,
//            u32 palette offset, u32 glyph offset, u16 glyph count (256),
//            u16 glyph height (8)
//   modes    per mode: i16 driver, i16 mode, u16 width, u16 height,
//            u16 pages, u16 refresh rate in Hz
//   palette  16 attribute register values, each 0..63
//   glyphs   glyph count x glyph height bytes, one byte per row
#include "fonts/driver_file.h"

#include <algorithm>

#include "base/whole_file.h"
#include "fonts/byte_io.h"

namespace pc {
namespace {

constexpr std::string_view kMagic = "PCCARD16";
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kModeSize = 12;
constexpr std::size_t kMaxModes = 64;
constexpr int kGlyphCount = 256;
constexpr int kGlyphHeight = 8;
// Limits far above any card of the period (a driver file of 2 KB; at most
// 640 x 480 pixels, 4 pages, 512 K pixels of video memory in all), so that a
// damaged file cannot make a mode set take unbounded memory.
constexpr std::size_t kMaxFileBytes = 16 * 1024;
constexpr int kMaxSide = 1024;
constexpr int kMaxPages = 8;
constexpr long kMaxVideoPixels = 2L * 1024 * 1024;

bool ModeIsSane(const DriverMode& m) {
  return m.driver > 0 && m.mode >= 0 && m.width > 0 && m.width <= kMaxSide && m.height > 0 &&
         m.height <= kMaxSide && m.pages >= 1 && m.pages <= kMaxPages &&
         static_cast<long>(m.width) * m.height * m.pages <= kMaxVideoPixels && m.refresh_hz >= 1 &&
         m.refresh_hz <= 240;
}

}  // namespace

std::vector<std::uint8_t> EncodeDriverFile(const DriverData& data) {
  const auto modes_at = static_cast<std::uint32_t>(kHeaderSize);
  const auto palette_at = static_cast<std::uint32_t>(modes_at + data.modes.size() * kModeSize);
  const auto glyphs_at = static_cast<std::uint32_t>(palette_at + data.palette.size());
  FormatWriter w;
  w.Bytes(kMagic);
  w.U16(kVersion);
  w.U16(static_cast<std::uint16_t>(data.modes.size()));
  w.U32(modes_at);
  w.U32(palette_at);
  w.U32(glyphs_at);
  w.U16(kGlyphCount);
  w.U16(kGlyphHeight);
  for (const DriverMode& m : data.modes) {
    w.I16(m.driver);
    w.I16(m.mode);
    w.U16(static_cast<std::uint16_t>(m.width));
    w.U16(static_cast<std::uint16_t>(m.height));
    w.U16(static_cast<std::uint16_t>(m.pages));
    w.U16(static_cast<std::uint16_t>(m.refresh_hz));
  }
  for (std::uint8_t v : data.palette) w.U8(v);
  for (std::uint8_t row : data.font) w.U8(row);
  return w.Take();
}

Expected<DriverData> DecodeDriverFile(const std::vector<std::uint8_t>& bytes) {
  FormatReader r(bytes);
  if (!r.Tag(kMagic) || r.U16() != kVersion) return Invalid("not a driver file of version 1");
  const std::uint16_t mode_count = r.U16();
  const std::uint32_t modes_at = r.U32();
  const std::uint32_t palette_at = r.U32();
  const std::uint32_t glyphs_at = r.U32();
  const std::uint16_t glyph_count = r.U16();
  const std::uint16_t glyph_height = r.U16();
  if (!r.ok() || mode_count == 0 || mode_count > kMaxModes || glyph_count != kGlyphCount ||
      glyph_height != kGlyphHeight || modes_at < kHeaderSize || palette_at < kHeaderSize ||
      glyphs_at < kHeaderSize || !r.Fits(modes_at, mode_count, kModeSize) ||
      !r.Fits(palette_at, 16, 1) ||
      !r.Fits(glyphs_at, std::size_t{glyph_count} * glyph_height, 1)) {
    return Invalid("bad driver file header");
  }

  DriverData data;
  r.Seek(modes_at);
  for (int i = 0; i < mode_count; ++i) {
    DriverMode m;
    m.driver = r.I16();
    m.mode = r.I16();
    m.width = r.U16();
    m.height = r.U16();
    m.pages = r.U16();
    m.refresh_hz = r.U16();
    if (!ModeIsSane(m)) return Invalid("bad mode " + std::to_string(i) + " in the mode table");
    const bool duplicate = std::any_of(data.modes.begin(), data.modes.end(), [&](const auto& o) {
      return o.driver == m.driver && o.mode == m.mode;
    });
    if (duplicate) return Invalid("mode " + std::to_string(i) + " is listed twice");
    data.modes.push_back(m);
  }
  r.Seek(palette_at);
  for (std::uint8_t& v : data.palette) {
    v = r.U8();
    if (v > 63) return Invalid("palette value above 63");
  }
  r.Seek(glyphs_at);
  for (std::uint8_t& row : data.font) row = r.U8();
  if (!r.ok()) return Invalid("driver file cut short");
  return data;
}

Expected<DriverData> LoadDriverFile(const std::string& path) {
  const Expected<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return bytes.error();
  return DecodeDriverFile(*bytes);
}

}  // namespace pc
