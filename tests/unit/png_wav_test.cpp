/*
 * Checks the PNG and WAV writers on bytes captured in string streams, so no disk file is involved.
 * Pictures built in memory go through a writer, the header bytes are inspected at fixed offsets,
 * and libpng, rather than the project's own code, decodes the result for a pixel by pixel
 * comparison. The WAV tests stream samples, finish the writer and then read the little-endian
 * header fields straight from the string. Size assertions come before the fixed-offset reads,
 * which do no bounds checks of their own.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/wav_writer.h"
#include "png/png_writer.h"

namespace pc {
namespace {

// A 6 x 5 "F" in red on blue, its stem's top pixel green: a flip, a
// transposition or a channel swap all change some pixel.
RgbImage FixtureF() {
  const char* rows[] = {"GRRRR.", "R.....", "RRR...", "R.....", "R....."};
  RgbImage image;
  image.Resize(6, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Rows are packed with no padding, three bytes a pixel: x = 1, y = 2 starts at byte (2 * 6 +
      // 1) * 3 = 39.
      std::uint8_t* p = &image.rgb[(y * 6 + x) * 3];
      switch (rows[y][x]) {
        case 'R':
          p[0] = 0xFC, p[1] = 0x54, p[2] = 0x10;
          break;
        case 'G':
          p[0] = 0x00, p[1] = 0xA8, p[2] = 0x01;
          break;
        default:
          p[0] = 0x02, p[1] = 0x03, p[2] = 0xA8;
      }
    }
  }
  return image;
}

// Decodes with libpng's simplified API, converting palette and RGB files alike to packed 8-bit
// RGB. Either read step failing yields a default-constructed image instead of a test failure here,
// so callers compare the dimensions before they index pixels.
RgbImage DecodePng(const std::string& bytes) {
  png_image png;
  // libpng needs the control structure zeroed and its version set before the read begins.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  RgbImage image;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return image;
  png.format = PNG_FORMAT_RGB;
  image.Resize(static_cast<int>(png.width), static_cast<int>(png.height));
  // A row stride of 0 means tightly packed rows, the layout the pixel comparison relies on.
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) image = RgbImage{};
  png_image_free(&png);
  return image;
}

// A 64 x 64 picture of `colors` distinct colours scattered over the colour
// cube, each pixel's picked at random (and each colour at least once).
RgbImage ManyColors(int colors) {
  RgbImage image;
  image.Resize(64, 64);
  std::uint32_t random = 1;
  for (int i = 0; i < 64 * 64; ++i) {
    random = random * 1103515245 + 12345;
    // The first `colors` pixels take each index once, which guarantees the exact count; only the
    // rest are random.
    const int c = i < colors ? i : static_cast<int>(random >> 16) % colors;
    std::uint8_t* p = &image.rgb[3 * static_cast<std::size_t>(i)];
    // 97 is odd, so c * 97 modulo 256 differs for every c below 256. Index 256 wraps to the same
    // red and green as index 0, and the (c >> 8) * 100 term keeps them apart: blue is 111 against
    // 11.
    p[0] = static_cast<std::uint8_t>(c * 97), p[1] = static_cast<std::uint8_t>(c * 53 + 7);
    p[2] = static_cast<std::uint8_t>(c * 31 + 11 + (c >> 8) * 100);
  }
  return image;
}

// A 64 x 64 diagonal ramp of 127 colours, which RGB's filters predict well.
RgbImage Ramp() {
  RgbImage image;
  image.Resize(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = &image.rgb[3 * static_cast<std::size_t>(y * 64 + x)];
      // x + y runs from 0 to 126, so doubling it peaks at 252 and never wraps. The 127 colours
      // would fit a palette, so choosing RGB here has to come from the coded size, not the colour
      // count.
      p[0] = static_cast<std::uint8_t>((x + y) * 2), p[1] = 0, p[2] = 200;
    }
  }
  return image;
}

TEST(WritePng, DecodesBackToTheSamePixelsWithAPaletteWhereTheyFit) {
  // IHDR's bit depth and colour type: 3 for a palette, 2 for RGB.
  const struct {
    const char* name;
    RgbImage image;
    int bit_depth, color_type;
  } cases[] = {
      {"three colours: a palette of 2 bits a pixel", FixtureF(), 2, 3},
      {"16 colours: 4 bits", ManyColors(16), 4, 3},
      {"256 colours: 8 bits", ManyColors(256), 8, 3},
      {"127 colours that RGB codes smaller: RGB", Ramp(), 8, 2},
      {"257 colours: RGB", ManyColors(257), 8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    const Expected<Done> written = WritePng(c.image, out);
    ASSERT_TRUE(written) << written.error().message;
    const std::string bytes = out.str();
    // The signature takes 8 bytes, then IHDR's length and type 4 each, and width and height 4
    // each, which puts the bit depth at 24 and the colour type at 25.
    ASSERT_GE(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], c.bit_depth);
    EXPECT_EQ(bytes[25], c.color_type);
    const RgbImage back = DecodePng(bytes);
    ASSERT_EQ(back.width, c.image.width);
    ASSERT_EQ(back.height, c.image.height);
    for (std::size_t i = 0; i < c.image.rgb.size(); ++i) {
      ASSERT_EQ(back.rgb[i], c.image.rgb[i])
          << "pixel " << i / 3 % c.image.width << "," << i / 3 / c.image.width << " channel "
          << i % 3 << ": expected " << int{c.image.rgb[i]} << ", got " << int{back.rgb[i]};
    }
  }
}

TEST(WritePng, AnRgbaPictureKeepsItsOpacityInItsPalette) {
  // An icon's look: a transparent band above and below three opaque colours.
  constexpr int kSize = 8;
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
  // Rows 2 to 5 are opaque with shades 0, 80 and 160. With the all-zero transparent pixels that
  // makes four colours, exactly what 2 bits can index.
  for (int i = 2 * kSize; i < 6 * kSize; ++i) {
    const std::uint8_t shade = static_cast<std::uint8_t>(80 * (i % 3));
    rgba[4 * i] = shade, rgba[4 * i + 1] = 200, rgba[4 * i + 2] = 10, rgba[4 * i + 3] = 255;
  }
  std::ostringstream out;
  const Expected<Done> written = WriteRgbaPng(rgba, kSize, kSize, out);
  ASSERT_TRUE(written) << written.error().message;
  const std::string bytes = out.str();
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], 3) << "expected a palette";
  EXPECT_EQ(bytes[24], 2) << "expected 2 bits a pixel for 4 colours";
  EXPECT_NE(bytes.find("tRNS"), std::string::npos) << "expected the palette's opacity";
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()));
  png.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format, so the format must be set first.
  std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(back, rgba);
  // The buffer holds 8 * 8 * 4 = 256 bytes, while 8 x 9 would need 288.
  EXPECT_FALSE(WriteRgbaPng(rgba, kSize, kSize + 1, out)) << "expected a size mismatch refused";
}

TEST(WritePng, RefusesMalformedPictures) {
  RgbImage empty;
  RgbImage short_buffer = FixtureF();
  // One byte short: 89 where 6 x 5 pixels need 90.
  short_buffer.rgb.pop_back();
  for (const RgbImage* image : {&empty, &short_buffer}) {
    std::ostringstream out;
    const Expected<Done> written = WritePng(*image, out);
    ASSERT_FALSE(written);
    const std::string& error = written.error().message;
    EXPECT_NE(error.find("malformed"), std::string::npos) << "got error '" << error << "'";
    EXPECT_TRUE(out.str().empty()) << "expected nothing written";
  }
}

std::uint32_t U32At(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  // Starts at the most significant byte: 44 AC 00 00 in hex gives 0xAC44, or 44100. The unsigned
  // cast stops bytes of 0x80 and up from sign-extending over the higher bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::uint16_t U16At(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                    (static_cast<unsigned char>(s[at + 1]) << 8));
}

TEST(WavWriter, HeaderDescribesTheStreamedSamples) {
  std::stringstream out;
  WavWriter wav(out, 44100);
  wav.Write({0, 1, -2});
  // An empty block between two others must add no bytes and not end the stream.
  wav.Write({});
  wav.Write({32767, -32768});
  const Expected<Done> finished = wav.Finish();
  ASSERT_TRUE(finished) << finished.error().message;
  const std::string s = out.str();
  // Five 16-bit samples after a 44-byte header; the RIFF size below leaves out the first 8 bytes,
  // hence 54 - 8 = 46.
  ASSERT_EQ(s.size(), 44u + 10u);
  const struct {
    const char* field;
    std::uint32_t expected, got;
  } fields[] = {
      {"RIFF size", 46, U32At(s, 4)},       {"fmt size", 16, U32At(s, 16)},
      {"format (PCM)", 1, U16At(s, 20)},    {"channels", 1, U16At(s, 22)},
      {"sample rate", 44100, U32At(s, 24)}, {"byte rate", 88200, U32At(s, 28)},
      {"block align", 2, U16At(s, 32)},     {"bits per sample", 16, U16At(s, 34)},
      {"data size", 10, U32At(s, 40)},
  };
  EXPECT_EQ(s.substr(0, 4), "RIFF");
  EXPECT_EQ(s.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(s.substr(36, 4), "data");
  for (const auto& f : fields) {
    EXPECT_EQ(f.got, f.expected) << f.field << ": expected " << f.expected << ", got " << f.got;
  }
  const std::int16_t samples[] = {0, 1, -2, 32767, -32768};
  for (int i = 0; i < 5; ++i) {
    // The cast back to signed turns 0xFFFE into -2; the last two samples are the extremes of the
    // 16-bit range.
    EXPECT_EQ(static_cast<std::int16_t>(U16At(s, 44 + 2 * i)), samples[i]) << "sample " << i;
  }
}

TEST(WavWriter, EmptyAudioIsAValidFile) {
  std::stringstream out;
  WavWriter wav(out, 8000);
  const Expected<Done> finished = wav.Finish();
  ASSERT_TRUE(finished) << finished.error().message;
  const std::string s = out.str();
  ASSERT_EQ(s.size(), 44u);
  // With no samples the RIFF size is still 44 - 8 = 36, while the data size is 0.
  EXPECT_EQ(U32At(s, 4), 36u);
  EXPECT_EQ(U32At(s, 24), 8000u);
  EXPECT_EQ(U32At(s, 40), 0u);
}

}  // namespace
}  // namespace pc
