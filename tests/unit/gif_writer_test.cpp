// GifWriter and GifRecording: the file decodes (with giflib's own decoder)
// to the pictures given, in their exact colours, each frame holding only what
// changed, with delays in hundredths that add up to the run's length; the
// file loops and has square pixels; failures are reported; the file is the
// same however many threads encode its images; a recording puts pictures
// of every size on one canvas.
#include "frontends/headless/gif/gif_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/gif/gif_recording.h"
#include "temp_dir_test.h"
#include "video/palette.h"

namespace {

using pc::GifWriter;
using pc::Micros;
using pc::RgbImage;
using Rgb = std::array<std::uint8_t, 3>;

// The failure case further down expects "9 x 6" in a message, which is kW + 1 by kH, and several
// cases set pixels as far out as (5, 3), so a change of size here has to be carried through to
// them.
constexpr int kW = 8, kH = 6;

// Pixels are three bytes each with no padding between rows, so i % 3 picks the channel for the
// whole buffer in one pass.
RgbImage Solid(int w, int h, const Rgb& c) {
  RgbImage image;
  image.Resize(w, h);
  for (std::size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = c[i % 3];
  return image;
}

// Nothing checks the bounds: x and y must lie inside the picture. In one 8 wide, (2, 1) is pixel
// 10 and takes bytes 30 to 32.
void Set(RgbImage& image, int x, int y, const Rgb& c) {
  std::memcpy(image.rgb.data() + (static_cast<std::size_t>(y) * image.width + x) * 3, c.data(), 3);
}

// Taken from a freshly made palette, so these are the colours a frame is expected to hold without
// a table of its own.
Rgb ModeSetColor(int index) {
  const pc::Rgb c = pc::Palette().Shown()[index];
  return {c.r, c.g, c.b};
}

// The rectangle, colour table, transparency and disposal say how a frame was stored; the canvas
// says what a viewer sees after it. Tests compare both, since a right picture can be stored
// wastefully.
struct DecodedFrame {
  int delay = 0;
  int left = 0, top = 0, width = 0, height = 0;
  bool own_colors = false;
  int transparent_pixels = 0;  // left showing the frame before
  int disposal = DISPOSAL_UNSPECIFIED;
  RgbImage canvas;  // the whole picture once this frame is drawn
};

// ok stays false unless giflib read the whole file, and the other fields mean nothing until then.
struct DecodedGif {
  bool ok = false;
  std::string version;
  int width = 0, height = 0;
  int aspect_byte = 0;
  int loop_count = -1;  // -1: no loop extension
  std::vector<DecodedFrame> frames;
};

// giflib's read callback: UserData is the stream handed to DGifOpen. The count returned must be
// what was really read, as a count below size is how giflib learns that the data ran out.
int ReadFromString(GifFileType* gif, GifByteType* bytes, int size) {
  auto* in = static_cast<std::istringstream*>(gif->UserData);
  in->read(reinterpret_cast<char*>(bytes), size);
  return static_cast<int>(in->gcount());
}

// Decodes every frame and draws it onto the canvas, as a player does.
DecodedGif Decode(const std::string& bytes) {
  DecodedGif d;
  std::istringstream in(bytes);
  int error = 0;
  GifFileType* gif = DGifOpen(&in, ReadFromString, &error);
  if (gif == nullptr) return d;
  // Slurping reads all frames into SavedImages at once. A handle that opened must be closed on
  // failure too.
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return d;
  }
  d.ok = true;
  d.version = bytes.substr(0, 6);
  d.width = gif->SWidth;
  d.height = gif->SHeight;
  d.aspect_byte = gif->AspectByte;
  // Black to begin with, and kept across the frames: each one draws over what those before it
  // left.
  RgbImage canvas = Solid(d.width, d.height, {0, 0, 0});
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // The loop count is spread over two neighbouring blocks, a name and then its data, so blocks
    // are looked at in pairs. The bound e + 1 keeps the second inside the array, and a frame with
    // no extensions skips the loop.
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& app = image.ExtensionBlocks[e];
      const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
      if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
          std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3) {
        // Byte 0 is the sub-block's id; the count follows, low byte first. Bytes 5 and 1 would
        // give 5 + 256 = 261.
        d.loop_count = data.Bytes[1] | data.Bytes[2] << 8;
      }
    }
    GraphicsControlBlock control;
    DecodedFrame f;
    // This value matches no colour index, so a frame without a graphics control block has each of
    // its pixels drawn and keeps the default delay and disposal.
    int transparent = NO_TRANSPARENT_COLOR;
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
      f.delay = control.DelayTime;
      transparent = control.TransparentColor;
      f.disposal = control.DisposalMode;
    }
    const GifImageDesc& desc = image.ImageDesc;
    f.left = desc.Left;
    f.top = desc.Top;
    f.width = desc.Width;
    f.height = desc.Height;
    f.own_colors = desc.ColorMap != nullptr;
    // A frame's own table takes the place of the global one; the same index can mean another
    // colour in each.
    const ColorMapObject* colors = f.own_colors ? desc.ColorMap : gif->SColorMap;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int index = image.RasterBits[y * desc.Width + x];
        // The canvas is left alone here, so the pixel keeps what an earlier frame put there.
        // Disposal is recorded but not acted on: frames are simply stacked.
        if (index == transparent) {
          ++f.transparent_pixels;
          continue;
        }
        const GifColorType c = colors->Colors[index];
        Set(canvas, desc.Left + x, desc.Top + y, {c.Red, c.Green, c.Blue});
      }
    }
    // A copy, because the next frame goes on drawing on the same canvas.
    f.canvas = canvas;
    d.frames.push_back(f);
  }
  // Frees the images and colour maps, so whatever is needed must have been copied into d by now.
  DGifCloseFile(gif, &error);
  return d;
}

// t has two units: microseconds where a case lists what is shown, hundredths of a second where it
// lists the delays expected.
struct Shown {
  Micros t;
  int picture;  // index into kPictures
};

// The three differ in every pixel's colour and fill the canvas, so comparing a decoded canvas
// tells which picture a frame shows.
const std::array<RgbImage, 3> kPictures = {Solid(kW, kH, ModeSetColor(1)),
                                           Solid(kW, kH, ModeSetColor(14)),
                                           Solid(kW, kH, ModeSetColor(4))};

// In the first case the starts 0, 25000, 51000 and 76000 round to 0, 3, 5 and 8 hundredths and the
// end to 10, giving delays 3, 2, 3 and 2. Rounding each length by itself could drift from the
// total. In the last case 700000000 is 70000 hundredths, more than a 16-bit delay holds, hence
// 65535 + 4465.
struct TimingCase {
  const char* name;
  std::vector<Shown> shown;
  Micros end;
  std::vector<Shown> expected;  // per frame: delay in hundredths, picture
};

// Times in microseconds; "A" is picture 0, "B" 1, "C" 2.
const TimingCase kTimingCases[] = {
    {"starts are rounded, so the remainders carry and add up to the whole",
     {{0, 0}, {25000, 1}, {51000, 2}, {76000, 0}},
     100000,
     {{3, 0}, {2, 1}, {3, 2}, {2, 0}}},
    {"a picture replaced within two hundredths gives way to the new one",
     {{0, 0}, {30000, 1}, {40000, 2}},
     100000,
     {{3, 0}, {7, 2}}},
    {"going back to the picture before at once is no frame",
     {{0, 0}, {30000, 1}, {40000, 0}},
     100000,
     {{10, 0}}},
    {"an unchanged picture is no frame",
     {{0, 0}, {30000, 0}, {60000, 1}},
     100000,
     {{6, 0}, {4, 1}}},
    {"a last picture that would be too short starts earlier",
     {{0, 0}, {50000, 1}, {95000, 2}},
     100000,
     {{5, 0}, {3, 1}, {2, 2}}},
    {"too short for two frames, the last picture takes the one before's place",
     {{0, 0}, {50000, 1}, {75000, 2}},
     80000,
     {{5, 0}, {3, 2}}},
    {"a run shorter than the least delay lasts the least delay", {{0, 0}}, 5000, {{2, 0}}},
    {"a still longer than one delay can say goes on in an unchanged pixel",
     {{0, 0}, {700000000, 1}},
     701000000,
     {{65535, 0}, {4465, 0}, {100, 1}}},
};

// Uses EXPECT because ASSERT needs a function returning void. If opening fails the result is an
// empty string, which Decode reports as not ok.
std::string Encode(const std::vector<Shown>& shown, Micros end) {
  std::ostringstream out;
  pc::Expected<std::unique_ptr<GifWriter>> gif = GifWriter::Open(out, kW, kH);
  EXPECT_TRUE(gif) << gif.error().message;
  if (!gif) return "";
  for (const Shown& s : shown) {
    EXPECT_TRUE((*gif)->AddPicture(s.t, kPictures[s.picture])) << (*gif)->error();
  }
  // The last picture's delay depends on the end time, so the stream is read only after Finish.
  const pc::Expected<pc::Done> finished = (*gif)->Finish(end);
  EXPECT_TRUE(finished) << finished.error().message;
  return out.str();
}

TEST(GifWriter, FramesAndDelaysFollowTheTimesOfThePictures) {
  for (const TimingCase& c : kTimingCases) {
    SCOPED_TRACE(c.name);
    const DecodedGif gif = Decode(Encode(c.shown, c.end));
    ASSERT_TRUE(gif.ok);
    // Must stop the test on a mismatch, as the loop below indexes both lists by the expected size.
    ASSERT_EQ(gif.frames.size(), c.expected.size());
    int total = 0;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(gif.frames[i].delay, c.expected[i].t) << "frame " << i;
      EXPECT_EQ(gif.frames[i].canvas.rgb, kPictures[c.expected[i].picture].rgb)
          << "frame " << i << ": expected picture " << c.expected[i].picture;
      total += gif.frames[i].delay;
    }
    // The larger of the two matters for the 5000 microsecond run: it rounds to 1 hundredth, but
    // its one frame lasts the least delay, 2.
    EXPECT_EQ(total, std::max<std::int64_t>(pc::Hundredths(c.end), GifWriter::kMinDelay))
        << "expected the whole to last to the end";
  }
}

TEST(GifWriter, EachFrameHoldsOnlyTheRectangleThatChanged) {
  RgbImage first = Solid(kW, kH, ModeSetColor(1));
  RgbImage second = first;
  Set(second, 2, 1, ModeSetColor(15));
  Set(second, 5, 3, ModeSetColor(12));
  std::ostringstream out;
  auto gif = GifWriter::Open(out, kW, kH);
  ASSERT_TRUE(gif);
  ASSERT_TRUE((*gif)->AddPicture(0, first));
  ASSERT_TRUE((*gif)->AddPicture(100000, second));
  ASSERT_TRUE((*gif)->Finish(200000));
  const DecodedGif d = Decode(out.str());
  ASSERT_EQ(d.frames.size(), 2u);
  const DecodedFrame& f = d.frames[1];
  // The changed pixels (2, 1) and (5, 3) are opposite corners: 5 - 2 + 1 = 4 wide and 3 - 1 + 1 =
  // 3 high.
  EXPECT_EQ((std::array{f.left, f.top, f.width, f.height}), (std::array{2, 1, 4, 3}))
      << "expected the second frame to hold x 2..5, y 1..3 only, got " << f.width << " x "
      << f.height << " at (" << f.left << ", " << f.top << ")";
  EXPECT_EQ(f.canvas.rgb, second.rgb);
}

TEST(GifWriter, KeepsTheExactColoursShownWithATableOnlyWhereNeeded) {
  // The mode-set colours, then one a changed palette shows, then back.
  RgbImage standard = Solid(kW, kH, ModeSetColor(2));
  Set(standard, 0, 0, ModeSetColor(13));
  RgbImage changed = standard;
  Set(changed, 3, 3, {12, 34, 56});
  const struct {
    const char* what;
    const RgbImage& picture;
    bool own_colors;
  } steps[] = {
      {"mode-set colours", standard, false},
      {"a colour of a changed palette", changed, true},
      {"the mode-set colours again", standard, false},
  };
  std::ostringstream out;
  auto gif = GifWriter::Open(out, kW, kH);
  ASSERT_TRUE(gif);
  Micros t = 0;
  // t is raised before it is used, so the pictures start at 100000, 200000 and 300000. The delays
  // are not checked here, only the number of frames, their tables and their colours.
  for (const auto& s : steps) ASSERT_TRUE((*gif)->AddPicture(t += 100000, s.picture));
  ASSERT_TRUE((*gif)->Finish(t + 100000));
  const DecodedGif d = Decode(out.str());
  ASSERT_EQ(d.frames.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].what);
    EXPECT_EQ(d.frames[i].own_colors, steps[i].own_colors);
    EXPECT_EQ(d.frames[i].canvas.rgb, steps[i].picture.rgb);
  }
}

// Two pictures of one size, the second changing some of the first's pixels.
struct KeptCase {
  // The pixel count is taken within the second frame's rectangle, not over the whole picture.
  const char* name;
  RgbImage before, after;
  int transparent_pixels;  // in the second frame
  bool own_colors;         // of the second frame
};

// A checked pattern of two mode-set colours: a detailed background.
RgbImage Checked(int w, int h, int a, int b) {
  RgbImage image = Solid(w, h, ModeSetColor(a));
  for (int y = 0; y < h; ++y) {
    // Row 0 starts at x = 1 and row 1 at x = 0, so colour b lands where x + y is odd and no two
    // side-by-side pixels are alike.
    for (int x = (y + 1) % 2; x < w; x += 2) Set(image, x, y, ModeSetColor(b));
  }
  return image;
}

std::vector<KeptCase> KeptCases() {
  std::vector<KeptCase> cases;
  for (const bool detailed : {true, false}) {
    RgbImage before = detailed ? Checked(kW, kH, 1, 14) : Solid(kW, kH, ModeSetColor(1));
    RgbImage after = before;
    // These two corners span a 4 x 3 rectangle of 12 pixels, which leaves 10 unchanged. On the
    // plain background those 10 are expected in their own colour, so that count is 0.
    Set(after, 2, 1, ModeSetColor(15));
    Set(after, 5, 3, ModeSetColor(12));
    cases.push_back({detailed ? "two pixels changed on a detailed background: the other ten of "
                                "their rectangle are transparent"
                              : "two pixels changed on a plain background: it stays in its colour",
                     before, after, detailed ? 10 : 0, false});
  }
  {
    // Row 0 black over a detailed row 1; then 15 pixels of row 0 take
    // colours 1..15 and one of row 1 black: no global index is left for the
    // transparent colour.
    RgbImage before = Checked(16, 2, 15, 7);
    for (int x = 0; x < 16; ++x) Set(before, x, 0, ModeSetColor(0));
    RgbImage after = before;
    // The changes reach x 0..14 on both rows, a rectangle of 30 pixels. 15 + 1 of them change, and
    // together they use all 16 mode-set colours, so 14 are left to be transparent.
    for (int x = 0; x < 15; ++x) Set(after, x, 0, ModeSetColor(x + 1));
    Set(after, 0, 1, ModeSetColor(0));
    cases.push_back({"every global colour changed: a table of its own with a transparent entry",
                     before, after, 14, true});
  }
  {
    // Column 8 stays blue; the 256 other pixels take 256 colours, blue among
    // them: no table has room for a transparent colour too.
    RgbImage before = Solid(17, 16, ModeSetColor(4));
    for (int y = 0; y < 16; ++y) Set(before, 8, y, ModeSetColor(1));
    RgbImage after = before;
    // Counts the pixels outside column 8, 16 x 16 = 256 of them. The first becomes blue and the
    // rest take red values 1 to 255, so none repeats. Column 8 needs no further table entry
    // because blue is already there.
    int i = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 17; ++x) {
        if (x == 8) continue;
        Set(after, x, y, i == 0 ? ModeSetColor(1) : Rgb{static_cast<std::uint8_t>(i), 7, 9});
        ++i;
      }
    }
    cases.push_back(
        {"256 colours changed: the unchanged pixels in their own colour", before, after, 0, true});
  }
  return cases;
}

TEST(GifWriter, LeavesUnchangedPixelsTransparentOverTheFrameBefore) {
  for (const KeptCase& c : KeptCases()) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    auto gif = GifWriter::Open(out, c.before.width, c.before.height);
    ASSERT_TRUE(gif);
    ASSERT_TRUE((*gif)->AddPicture(0, c.before));
    ASSERT_TRUE((*gif)->AddPicture(100000, c.after));
    ASSERT_TRUE((*gif)->Finish(200000));
    const DecodedGif d = Decode(out.str());
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_EQ(d.frames[0].transparent_pixels, 0) << "expected the first frame whole";
    const DecodedFrame& f = d.frames[1];
    // A transparent pixel shows whatever is left beneath it, so clearing the earlier frame would
    // leave holes.
    EXPECT_EQ(f.disposal, DISPOSE_DO_NOT) << "expected the frame before to stay under it";
    EXPECT_EQ(f.transparent_pixels, c.transparent_pixels);
    EXPECT_EQ(f.own_colors, c.own_colors);
    EXPECT_EQ(f.canvas.rgb, c.after.rgb) << "expected the second picture exactly";
  }
}

TEST(GifWriter, LoopsForEverWithSquarePixels) {
  const DecodedGif d = Decode(Encode({{0, 0}}, 100000));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.version, "GIF89a");
  EXPECT_EQ(d.loop_count, 0) << "expected a loop extension saying: for ever";
  // GIF stores the pixel ratio as (byte + 15) / 64, so square pixels need the byte 49. A byte of 0
  // means no ratio is given and would fail here.
  EXPECT_EQ((d.aspect_byte + 15) / 64.0, 1.0) << "expected square pixels";
  EXPECT_EQ((std::array{d.width, d.height}), (std::array{kW, kH}));
}

// A stream that takes `room` bytes, then fails, like a full disk.
class FullStream : public std::streambuf {
 public:
  // No put area is ever set up, so each byte written goes through overflow and is counted.
  explicit FullStream(std::size_t room) : room_(room) {}

 protected:
  // Returning eof makes the ostream set its badbit, which is how the writer can notice the
  // failure.
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

TEST(GifWriter, ReportsFailures) {
  {
    SCOPED_TRACE("a picture of another size");
    std::ostringstream out;
    auto gif = GifWriter::Open(out, kW, kH);
    ASSERT_TRUE(gif);
    EXPECT_FALSE((*gif)->AddPicture(0, Solid(kW + 1, kH, {0, 0, 0})));
    EXPECT_NE((*gif)->error().find("9 x 6"), std::string::npos) << (*gif)->error();
    // The refused picture is not forgotten: finishing afterwards fails as well.
    EXPECT_FALSE((*gif)->Finish(100000));
  }
  {
    SCOPED_TRACE("no picture at all");
    std::ostringstream out;
    auto gif = GifWriter::Open(out, kW, kH);
    ASSERT_TRUE(gif);
    const pc::Expected<pc::Done> finished = (*gif)->Finish(100000);
    ASSERT_FALSE(finished);
    EXPECT_EQ(finished.error().message, "no picture to write");
  }
  {
    SCOPED_TRACE("a stream that fills up");
    FullStream full(100);
    std::ostream out(&full);
    auto gif = GifWriter::Open(out, 64, 48);
    ASSERT_TRUE(gif);
    RgbImage noise = Solid(64, 48, {0, 0, 0});
    // 7 and 16 share no factor, so the index runs 0, 7, 14, 5 and on through all 16 colours, with
    // no two neighbours in a row alike to compress away.
    for (int i = 0; i < 64 * 48; ++i) Set(noise, i % 64, i / 64, ModeSetColor(i * 7 % 16));
    EXPECT_TRUE((*gif)->AddPicture(0, noise));  // held back until the end
    const pc::Expected<pc::Done> finished = (*gif)->Finish(100000);
    ASSERT_FALSE(finished);
    EXPECT_NE(finished.error().message.find("writing failed"), std::string::npos)
        << finished.error().message;
  }
  {
    SCOPED_TRACE("a picture of more than 256 colours");
    std::ostringstream out;
    auto gif = GifWriter::Open(out, 32, 16);
    ASSERT_TRUE(gif);
    RgbImage many = Solid(32, 16, {0, 0, 0});
    // i runs to 511, its low byte in red and its high bit in green, so all 512 pixels differ.
    for (int i = 0; i < 32 * 16; ++i)
      Set(many, i % 32, i / 32,
          {static_cast<std::uint8_t>(i & 255), static_cast<std::uint8_t>(i >> 8), 1});
    (*gif)->AddPicture(0, many);
    // AddPicture's own result is left unchecked above; what the test requires is that the error
    // has surfaced by Finish.
    const pc::Expected<pc::Done> finished = (*gif)->Finish(100000);
    ASSERT_FALSE(finished);
    EXPECT_EQ(finished.error().message, "a picture has more than 256 colours");
  }
  {
    SCOPED_TRACE("a size no GIF can have");
    std::ostringstream out;
    EXPECT_FALSE(GifWriter::Open(out, 0, kH));
    // GIF holds width and height in 16 bits each, so 65535 is the most.
    EXPECT_FALSE(GifWriter::Open(out, 70000, kH));
  }
}

TEST(GifWriter, TheFileIsTheSameWhateverTheNumberOfThreads) {
  // Each picture changes a rectangle of its own, some in colours of their
  // own, so that the images differ in place, size, colour table and
  // compression.
  std::vector<RgbImage> pictures;
  RgbImage picture = Solid(64, 48, ModeSetColor(0));
  // The last rectangle covers x 22..41 and y 11..20, well inside 64 x 48. Every fourth one takes
  // colours outside the mode-set ones; x * 4 is at most 164 and fits a byte.
  for (int i = 0; i < 12; ++i) {
    for (int y = i; y < i + 10; ++y) {
      for (int x = 2 * i; x < 2 * i + 20; ++x) {
        Set(picture, x, y,
            i % 4 == 3 ? Rgb{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(i), 9}
                       : ModeSetColor((x * y + i) % 16));
      }
    }
    // Stores a copy while picture keeps accumulating, so each entry differs from the one before by
    // its new rectangle.
    pictures.push_back(picture);
  }
  std::string files[3];
  for (int threads = 1; threads <= 3; ++threads) {
    std::ostringstream out;
    auto gif = GifWriter::Open(out, 64, 48, threads);
    ASSERT_TRUE(gif);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      ASSERT_TRUE((*gif)->AddPicture(static_cast<Micros>(i) * 50000, pictures[i]));
    }
    ASSERT_TRUE((*gif)->Finish(1000000));
    files[threads - 1] = out.str();
  }
  // Decoding one file is enough, since the other two must equal it byte for byte.
  const DecodedGif d = Decode(files[0]);
  ASSERT_EQ(d.frames.size(), pictures.size());
  EXPECT_EQ(d.frames.back().canvas.rgb, pictures.back().rgb);
  // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
  EXPECT_TRUE(files[1] == files[0]) << "expected 2 threads to write what 1 writes";
  EXPECT_TRUE(files[2] == files[0]) << "expected 3 threads to write what 1 writes";
}

// Supplies dir_, because a GifRecording is opened on an output file and not on a string stream.
class GifRecordingTest : public pc::test::TempDirTest {};

TEST_F(GifRecordingTest, PicturesOfEveryNativeSizeShareOneCanvas) {
  auto file = pc::OutputFile::Create(dir_ / "video.gif");
  ASSERT_TRUE(file) << file.error().message;
  auto gif = pc::GifRecording::Open(**file);
  ASSERT_TRUE(gif) << gif.error().message;
  ASSERT_TRUE((*gif)->AddPicture(0, Solid(720, 400, ModeSetColor(1))));
  ASSERT_TRUE((*gif)->AddPicture(500000, Solid(640, 350, ModeSetColor(2))));
  ASSERT_TRUE((*gif)->Finish(1000000));
  // The order counts: Finish completes the GIF, Commit completes the file, and only then is it
  // read back.
  ASSERT_TRUE((*file)->Commit());
  std::ifstream in(dir_ / "video.gif", std::ios::binary);
  const DecodedGif d = Decode(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ((std::array{d.width, d.height}), (std::array{640, 480}))
      << "expected text and graphics on one 640 x 480 canvas";
  ASSERT_EQ(d.frames.size(), 2u);
  // A one-colour 640 x 350 picture must cover the whole canvas, with no border and nothing of the
  // first picture left.
  EXPECT_EQ(d.frames[1].canvas.rgb, Solid(640, 480, ModeSetColor(2)).rgb);
}

}  // namespace
