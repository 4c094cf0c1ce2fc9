// The driver file and stroked font file formats: round trips, and the result
// codes for missing, truncated and inconsistent files, and for what is not a
// file at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fonts/driver_file.h"
#include "fonts/stroke_font.h"
#include "pc/types.h"

namespace {

// How a load or decode ended: "ok", "invalid" or "missing".
template <typename T>
std::string Outcome(const pc::Expected<T>& loaded) {
  if (loaded) return "ok";
  // Every error kind other than kMissing reads as "invalid", so a case that expects "invalid" only
  // shows that the load failed and that the file was not reported missing.
  return loaded.error().kind == pc::Error::Kind::kMissing ? "missing" : "invalid";
}

// The two modes differ in every field but the width, so a decoder that read one record twice would
// be caught. All values stay within the limits that RejectsDamagedFiles probes, since each of its
// cases must start from a file that decodes.
pc::DriverData SampleDriver() {
  pc::DriverData d;
  d.modes = {{3, 1, 640, 350, 2, 70}, {9, 2, 640, 480, 1, 60}};
  // Entries run from 63 down to 48: all different, and starting at the highest value the decoder
  // takes, as 64 is refused below.
  for (int i = 0; i < 16; ++i) d.palette[i] = static_cast<std::uint8_t>(63 - i);
  // The cast keeps the low eight bits, so i = 37 gives 259, stored as 3. As 7 is odd, 256 bytes in
  // a row are all different, and a shifted font table would not compare equal.
  for (std::size_t i = 0; i < d.font.size(); ++i) d.font[i] = static_cast<std::uint8_t>(i * 7);
  return d;
}

// The glyphs cover the shapes a decoder must tell apart: several strokes, a lone point with a
// negative y that survives only if read as signed, and the last glyph with an advance but no
// strokes. 'B' stays empty for RefusesGlyphsPastTheLimits to fill.
pc::StrokeFont SampleFont() {
  pc::StrokeFont f;
  f.cap_height = 21;
  f.descent = 7;
  f.glyphs['A'].advance = 20;
  f.glyphs['A'].strokes = {{{0, 21}, {10, 0}, {20, 21}}, {{5, 12}, {15, 12}}};
  f.glyphs['.'].advance = 8;
  f.glyphs['.'].strokes = {{{4, -3}}};
  f.glyphs[0xFF].advance = 16;
  return f;
}

// Overwrites two bytes in place, low byte first. The index is not checked, so at + 1 must lie
// inside b.
void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  // The cast drops the high half, which the next line stores after the low one: 0x7FFFFFFF becomes
  // the bytes FF FF FF 7F.
  PutU16(b, at, static_cast<std::uint16_t>(v));
  PutU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// The process id keeps test programs that run at the same time apart. Nothing is created here; a
// test that makes something at the path also removes it.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("fonts_test_" + std::to_string(::getpid()) + "_" + name);
}

using Corruption = std::function<void(std::vector<std::uint8_t>&)>;
struct CorruptCase {
  const char* what;
  Corruption corrupt;
};

TEST(FontsDriverFile, RoundTripKeepsEveryTable) {
  const pc::DriverData in = SampleDriver();
  const pc::Expected<pc::DriverData> decoded = pc::DecodeDriverFile(pc::EncodeDriverFile(in));
  // Ends the test on a failed decode, because *decoded needs a value.
  ASSERT_TRUE(decoded) << decoded.error().message;
  const pc::DriverData& out = *decoded;
  ASSERT_EQ(out.modes.size(), 2u);
  // The second record is checked rather than the first, because finding it also depends on the
  // size of a record.
  EXPECT_EQ(out.modes[1].driver, 9);
  EXPECT_EQ(out.modes[1].mode, 2);
  EXPECT_EQ(out.modes[1].height, 480);
  EXPECT_EQ(out.modes[1].pages, 1);
  EXPECT_EQ(out.modes[1].refresh_hz, 60);
  EXPECT_EQ(out.palette, in.palette);
  EXPECT_EQ(out.font, in.font);
}

TEST(FontsDriverFile, RejectsDamagedFiles) {
  // Header: magic 0..7, version 8, mode count 10, offsets of modes 12,
  // palette 16, glyphs 20, glyph count 24, glyph height 26; modes from 28.
  const CorruptCase cases[] = {
      {"empty file", [](auto& b) { b.clear(); }},
      {"cut inside the header", [](auto& b) { b.resize(20); }},
      {"cut inside the glyphs", [](auto& b) { b.pop_back(); }},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }},
      {"unknown version", [](auto& b) { PutU16(b, 8, 2); }},
      {"no modes", [](auto& b) { PutU16(b, 10, 0); }},
      {"mode count past the end", [](auto& b) { PutU16(b, 10, 60); }},
      {"mode table offset past the end", [](auto& b) { PutU32(b, 12, 0xFFFFFFF0u); }},
      {"palette offset past the end", [](auto& b) { PutU32(b, 16, b.size() - 8); }},
      {"glyph offset past the end", [](auto& b) { PutU32(b, 20, 100); }},
      {"offset into the header", [](auto& b) { PutU32(b, 12, 4); }},
      {"glyph count not 256", [](auto& b) { PutU16(b, 24, 128); }},
      {"glyph height not 8", [](auto& b) { PutU16(b, 26, 16); }},
      {"mode with no width", [](auto& b) { PutU16(b, 28 + 4, 0); }},
      {"mode with no pages", [](auto& b) { PutU16(b, 28 + 8, 0); }},
      {"same mode twice",
       [](auto& b) {
         // The second mode record starts at 28 + 12 = 40, so these two writes give it driver 3 and
         // mode 1, the pair the first record already has.
         PutU16(b, 40, 3);
         PutU16(b, 42, 1);
       }},
      {"palette value above 63", [](auto& b) { b[28 + 2 * 12] = 64; }},
      // Past what any card had: a mode set must not take unbounded memory.
      {"mode 2048 pixels wide", [](auto& b) { PutU16(b, 28 + 4, 2048); }},
      {"mode of 16 pages", [](auto& b) { PutU16(b, 28 + 8, 16); }},
      {"mode of 1024 x 1024 pixels in 4 pages",
       [](auto& b) {
         // Width and page count are each below the ones refused just above; it is the product,
         // 1024 x 1024 x 4 = 4194304 pixels, that goes too far.
         PutU16(b, 28 + 4, 1024);
         PutU16(b, 28 + 6, 1024);
         PutU16(b, 28 + 8, 4);
       }},
  };
  const std::vector<std::uint8_t> good = pc::EncodeDriverFile(SampleDriver());
  for (const CorruptCase& c : cases) {
    // A fresh copy for each case, so that damage does not add up and a refusal belongs to the case
    // named.
    std::vector<std::uint8_t> bytes = good;
    c.corrupt(bytes);
    EXPECT_EQ(Outcome(pc::DecodeDriverFile(bytes)), "invalid") << c.what;
  }
}

TEST(FontsStrokeFont, RoundTripKeepsStrokesAndMetrics) {
  const pc::StrokeFont in = SampleFont();
  const pc::Expected<pc::StrokeFont> decoded = pc::DecodeStrokeFont(pc::EncodeStrokeFont(in));
  ASSERT_TRUE(decoded) << decoded.error().message;
  const pc::StrokeFont& out = *decoded;
  EXPECT_EQ(out.cap_height, 21);
  EXPECT_EQ(out.descent, 7);
  // An int counter, since an 8-bit one would wrap before it reached 256. Going through all glyphs
  // also shows that those never set come back empty.
  for (int c = 0; c < 256; ++c) {
    const auto& a = in.glyphs[c];
    const auto& b = out.glyphs[c];
    ASSERT_EQ(a.advance, b.advance) << "glyph " << c;
    // The counts are asserted, not just expected, because the loops below index both fonts by the
    // length of the first.
    ASSERT_EQ(a.strokes.size(), b.strokes.size()) << "glyph " << c;
    for (std::size_t s = 0; s < a.strokes.size(); ++s) {
      ASSERT_EQ(a.strokes[s].size(), b.strokes[s].size()) << "glyph " << c << " stroke " << s;
      for (std::size_t p = 0; p < a.strokes[s].size(); ++p) {
        EXPECT_EQ(a.strokes[s][p].x, b.strokes[s][p].x) << "glyph " << c;
        EXPECT_EQ(a.strokes[s][p].y, b.strokes[s][p].y) << "glyph " << c;
      }
    }
  }
}

TEST(FontsStrokeFont, RejectsDamagedFiles) {
  // Header: magic 0..7, version 8, cap height 10, descent 12, glyph count 14,
  // table offset 16; table from 20, 7 bytes per glyph (advance, stroke count,
  // strokes offset).
  constexpr std::size_t kA = 20 + 'A' * 7;
  auto strokes_of_a = [](const std::vector<std::uint8_t>& b) {
    // Puts together the low three bytes of the little-endian offset, enough for a file under 16
    // MB. With kA = 20 + 65 * 7 = 475 they lie at 478 to 480. The offset must still be intact when
    // this is called.
    return static_cast<std::size_t>(b[kA + 3] | (b[kA + 4] << 8) | (b[kA + 5] << 16));
  };
  const CorruptCase cases[] = {
      {"empty file", [](auto& b) { b.clear(); }},
      {"cut inside the header", [](auto& b) { b.resize(12); }},
      {"cut inside the glyph table", [](auto& b) { b.resize(20 + 100 * 7); }},
      {"cut inside the last stroke", [](auto& b) { b.pop_back(); }},
      {"wrong magic", [](auto& b) { b[3] = 'x'; }},
      {"unknown version", [](auto& b) { PutU16(b, 8, 7); }},
      {"cap height 0", [](auto& b) { PutU16(b, 10, 0); }},
      {"negative descent", [](auto& b) { PutU16(b, 12, 0xFFFF); }},
      {"glyph count not 256", [](auto& b) { PutU16(b, 14, 255); }},
      {"table offset past the end", [](auto& b) { PutU32(b, 16, b.size()); }},
      {"stroke count past the end", [](auto& b) { PutU16(b, kA + 1, 5000); }},
      {"strokes offset past the end", [](auto& b) { PutU32(b, kA + 3, 0x7FFFFFFFu); }},
      {"strokes offset into the header", [](auto& b) { PutU32(b, kA + 3, 2); }},
      {"stroke without points", [&](auto& b) { PutU16(b, strokes_of_a(b), 0); }},
      {"point count past the end", [&](auto& b) { PutU16(b, strokes_of_a(b), 40000); }},
  };
  const std::vector<std::uint8_t> good = pc::EncodeStrokeFont(SampleFont());
  for (const CorruptCase& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.corrupt(bytes);
    EXPECT_EQ(Outcome(pc::DecodeStrokeFont(bytes)), "invalid") << c.what;
  }
}

// Glyphs far past any real font would make loading or drawing a text take
// unbounded memory or time; the limits sit just above the cases that pass.
TEST(FontsStrokeFont, RefusesGlyphsPastTheLimits) {
  using Stroke = std::vector<pc::StrokePoint>;
  // The points swing between x = 0 and x = amplitude on one row, so the line is (points - 1) *
  // amplitude long: 18 points at 79 give 17 * 79 = 1343. The labels below count one more unit for
  // each stroke, hence 1344, and 1345 once a lone point is added.
  const auto zigzag = [](int points, std::int8_t amplitude) {
    Stroke s;
    for (int i = 0; i < points; ++i) s.push_back({static_cast<std::int8_t>(i % 2 * amplitude), 0});
    return s;
  };
  const struct {
    const char* what;
    std::vector<Stroke> strokes;
    const char* outcome;
  } cases[] = {
      {"128 strokes", std::vector<Stroke>(128, Stroke{{1, 1}}), "ok"},
      {"129 strokes", std::vector<Stroke>(129, Stroke{{1, 1}}), "invalid"},
      {"1024 points", {Stroke(1024, {2, 2})}, "ok"},
      {"1025 points in two strokes", {Stroke(1000, {2, 2}), Stroke(25, {2, 2})}, "invalid"},
      // Cap height 21: at most 64 x 21 = 1344 units of line.
      {"1344 units of line", {zigzag(18, 79)}, "ok"},
      {"1345 units of line", {zigzag(18, 79), Stroke{{0, 0}}}, "invalid"},
  };
  for (const auto& c : cases) {
    pc::StrokeFont font = SampleFont();
    // Only 'B' changes, so the other glyphs cannot cause a refusal, and the cap height of 21 that
    // sets the line limit stays. The 1000 and 25 points show that points are summed over the
    // strokes of a glyph.
    font.glyphs['B'].strokes = c.strokes;
    // The limits are tested in the decoder, so the encoder has to write glyphs past them as they
    // are.
    EXPECT_EQ(Outcome(pc::DecodeStrokeFont(pc::EncodeStrokeFont(font))), c.outcome) << c.what;
  }
}

TEST(FontsFileLoading, MissingFilesAndDirectoriesAreNotFound) {
  const std::filesystem::path missing = TempPath("does_not_exist");
  const std::filesystem::path dir = TempPath("a_directory");
  // Does not fail if the directory is already there. It stays empty, which lets the plain remove
  // at the end delete it.
  std::filesystem::create_directories(dir);
  EXPECT_EQ(Outcome(pc::LoadDriverFile(missing.string())), "missing");
  EXPECT_EQ(Outcome(pc::LoadStrokeFont(missing.string())), "missing");
  EXPECT_EQ(Outcome(pc::LoadDriverFile(dir.string())), "missing");
  EXPECT_EQ(Outcome(pc::LoadStrokeFont(dir.string())), "missing");
  std::filesystem::remove(dir);
}

TEST(FontsFileLoading, WhatIsNotARegularFileIsInvalidAndNeverWaitedOn) {
  // A pipe nothing writes into would keep a reader waiting for ever; a link
  // is not followed, even to a good file.
  const std::filesystem::path good = TempPath("good.drv");
  const std::vector<std::uint8_t> bytes = pc::EncodeDriverFile(SampleDriver());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before anything loads it.
  std::ofstream(good, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  const std::filesystem::path pipe = TempPath("pipe.drv");
  // Asserted because without the pipe the loads below would report "missing" instead of "invalid".
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path link = TempPath("link.drv");
  std::filesystem::create_symlink(good, link);
  // /dev/zero never ends, so a loader that read it to the end would not return.
  for (const std::filesystem::path& path : {pipe, link, std::filesystem::path("/dev/zero")}) {
    EXPECT_EQ(Outcome(pc::LoadDriverFile(path.string())), "invalid") << path;
    EXPECT_EQ(Outcome(pc::LoadStrokeFont(path.string())), "invalid") << path;
  }
  // Shows that the driver loader refused the link for being a link, as the file it points to
  // loads.
  EXPECT_EQ(Outcome(pc::LoadDriverFile(good.string())), "ok");
  // Removing a link deletes the link and not its target, so it does not matter that the target
  // goes first. /dev/zero is not in this list.
  for (const auto& path : {good, pipe, link}) std::filesystem::remove(path);
}

TEST(FontsFileLoading, FilesLargerThanAnyRealOneAreInvalid) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t limit;
    // Turns the result into a string, so that loaders with different result types fit one table.
    std::function<std::string(const std::string&)> load;
  } cases[] = {
      {"driver", pc::EncodeDriverFile(SampleDriver()), 16 * 1024,
       [](const std::string& p) { return Outcome(pc::LoadDriverFile(p)); }},
      {"font", pc::EncodeStrokeFont(SampleFont()), 128 * 1024,
       [](const std::string& p) { return Outcome(pc::LoadStrokeFont(p)); }},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = TempPath(std::string("padded_") + c.what);
    // Both sides of the limit: a driver file of 16384 bytes loads, with the padding ignored, and
    // one of 16385 is refused. The encoded file must be shorter than the limit, or the resize
    // would cut its tables.
    for (const std::size_t size : {c.limit, c.limit + 1}) {
      std::vector<std::uint8_t> bytes = c.bytes;
      bytes.resize(size);  // zeros after the tables
      // Opening for output empties the file, so the second size replaces the first under the same
      // path.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
      EXPECT_EQ(c.load(path.string()), size > c.limit ? "invalid" : "ok")
          << c.what << " of " << size << " bytes";
    }
    std::filesystem::remove(path);
  }
}

TEST(FontsFileLoading, ReadsWrittenFilesAndRejectsSwappedOnes) {
  const std::filesystem::path drv = TempPath("x.drv");
  const std::filesystem::path fnt = TempPath("x.fnt");
  auto write = [](const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  };
  write(drv, pc::EncodeDriverFile(SampleDriver()));
  write(fnt, pc::EncodeStrokeFont(SampleFont()));
  EXPECT_EQ(Outcome(pc::LoadDriverFile(drv.string())), "ok");
  EXPECT_EQ(Outcome(pc::LoadStrokeFont(fnt.string())), "ok");
  // Both files are sound, so each loader must refuse the other's format by its content; the names
  // play no part in the expectation.
  EXPECT_EQ(Outcome(pc::LoadDriverFile(fnt.string())), "invalid");
  EXPECT_EQ(Outcome(pc::LoadStrokeFont(drv.string())), "invalid");
  std::filesystem::remove(drv);
  std::filesystem::remove(fnt);
}

}  // namespace
