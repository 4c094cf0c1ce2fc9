// The stroked font format, version 1, little-endian:
//
//   header   "PCSTROKE", u16 version, i16 cap height, i16 descent,
//            u16 glyph count (256), u32 glyph table offset
//   table    per glyph: u8 advance, u16 stroke count, u32 offset of its strokes
//   strokes  per stroke: u16 point count (at least 1), then x, y as i8 pairs
#include "fonts/stroke_font.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/whole_file.h"
#include "fonts/byte_io.h"

namespace pc {
namespace {

constexpr std::string_view kMagic = "PCSTROKE";
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kEntrySize = 7;
constexpr int kGlyphCount = 256;
// Limits far above the triplex font (14 KB; at most 27 strokes, 79 points and
// 13 cap heights of line in a glyph), so that a damaged file cannot make
// loading take unbounded memory or drawing a text unbounded time: the line
// drawn per character stays below kMaxInkPerCap cap heights, whatever the
// size.
constexpr std::size_t kMaxFileBytes = 128 * 1024;
constexpr std::size_t kMaxStrokes = 128;
constexpr std::size_t kMaxPoints = 1024;
constexpr long kMaxInkPerCap = 64;

// The length of a glyph's line in font units: each segment counted along its
// longer axis, a single point as one.
long InkOf(const StrokeGlyph& g) {
  long ink = 0;
  for (const auto& stroke : g.strokes) {
    ink += 1;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      ink += std::max(std::abs(stroke[i].x - stroke[i - 1].x),
                      std::abs(stroke[i].y - stroke[i - 1].y));
    }
  }
  return ink;
}

std::uint16_t CheckedCount(std::size_t n) {
  if (n > 0xFFFF) throw std::length_error("stroke font: more than 65535 strokes or points");
  return static_cast<std::uint16_t>(n);
}

}  // namespace

std::vector<std::uint8_t> EncodeStrokeFont(const StrokeFont& font) {
  FormatWriter w;
  w.Bytes(kMagic);
  w.U16(kVersion);
  w.I16(static_cast<std::int16_t>(font.cap_height));
  w.I16(static_cast<std::int16_t>(font.descent));
  w.U16(kGlyphCount);
  w.U32(static_cast<std::uint32_t>(kHeaderSize));

  const std::size_t table_at = w.size();
  for (const StrokeGlyph& g : font.glyphs) {
    w.U8(g.advance);
    w.U16(CheckedCount(g.strokes.size()));
    w.U32(0);
  }
  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    const StrokeGlyph& g = font.glyphs[i];
    if (g.strokes.empty()) continue;
    w.PatchU32(table_at + i * kEntrySize + 3, static_cast<std::uint32_t>(w.size()));
    for (const auto& stroke : g.strokes) {
      if (stroke.empty()) throw std::length_error("stroke font: a stroke without points");
      w.U16(CheckedCount(stroke.size()));
      for (const StrokePoint& p : stroke) {
        w.U8(static_cast<std::uint8_t>(p.x));
        w.U8(static_cast<std::uint8_t>(p.y));
      }
    }
  }
  return w.Take();
}

Expected<StrokeFont> DecodeStrokeFont(const std::vector<std::uint8_t>& bytes) {
  FormatReader r(bytes);
  if (!r.Tag(kMagic) || r.U16() != kVersion) return Invalid("not a stroked font of version 1");
  StrokeFont font;
  font.cap_height = r.I16();
  font.descent = r.I16();
  const std::uint16_t glyph_count = r.U16();
  const std::uint32_t table_at = r.U32();
  if (!r.ok() || font.cap_height < 1 || font.cap_height > 127 || font.descent < 0 ||
      font.descent > 127 || glyph_count != kGlyphCount || table_at < kHeaderSize ||
      !r.Fits(table_at, glyph_count, kEntrySize)) {
    return Invalid("bad font header");
  }

  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    StrokeGlyph& g = font.glyphs[i];
    r.Seek(table_at + i * kEntrySize);
    g.advance = r.U8();
    const std::uint16_t stroke_count = r.U16();
    const std::uint32_t strokes_at = r.U32();
    if (stroke_count == 0) continue;
    const std::string glyph = "glyph " + std::to_string(i);
    if (stroke_count > kMaxStrokes) return Invalid(glyph + ": more strokes than any font has");
    // Each stroke takes at least its count and one point.
    if (strokes_at < kHeaderSize || !r.Fits(strokes_at, stroke_count, 4)) {
      return Invalid(glyph + ": strokes outside the file");
    }
    r.Seek(strokes_at);
    g.strokes.resize(stroke_count);
    std::size_t points = 0;
    for (auto& stroke : g.strokes) {
      const std::uint16_t point_count = r.U16();
      if (!r.ok() || point_count == 0) return Invalid(glyph + ": bad stroke");
      points += point_count;
      if (points > kMaxPoints) return Invalid(glyph + ": more points than any font has");
      if (!r.Fits(r.position(), point_count, 2)) return Invalid(glyph + ": stroke cut short");
      stroke.resize(point_count);
      for (StrokePoint& p : stroke) {
        p.x = r.I8();
        p.y = r.I8();
      }
    }
    if (InkOf(g) > kMaxInkPerCap * font.cap_height) {
      return Invalid(glyph + ": more line than any font has");
    }
  }
  return font;
}

Expected<StrokeFont> LoadStrokeFont(const std::string& path) {
  const Expected<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return bytes.error();
  return DecodeStrokeFont(*bytes);
}

}  // namespace pc
