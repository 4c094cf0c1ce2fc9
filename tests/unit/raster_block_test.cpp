// Pixel blocks: read back with black outside the surface, drawn with the five
// operations, cut off below the surface, bytes counted as planes.
#include <gtest/gtest.h>

#include <vector>

#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

// An asymmetric "F" shows flips and transpositions.
const std::vector<std::string> kF = {
    "......", ".eeee.", ".e....", ".eee..", ".e....",
};

TEST(RasterBlock, ReadsAndWritesBackTheSamePicture) {
  Canvas source = Canvas::FromPicture(kF);
  std::vector<std::uint8_t> block(6 * 5);
  Surface src = source.surface();
  // Both corners belong to the block, so {0, 0} to {5, 4} is 6 x 5 = 30 pixels.
  const Touch read = ReadBlock(src, {0, 0}, {5, 4}, block.data());
  EXPECT_EQ(read.read, 30u);
  // Six pixels fit in one byte per plane row; four planes and five rows make 20 bytes.
  EXPECT_EQ(read.bytes, 1u * 4 * 5);
  Canvas target(10, 7, 2);
  Surface dst = target.surface();
  // Unlike ReadBlock, this takes a top left corner with a width and a height. Operation 0 replaces
  // the page, so the block's black pixels overwrite colour 2 as well.
  const Touch written = WriteBlock(dst, {3, 1}, 6, 5, block.data(), 0);
  EXPECT_EQ(written.written, 30u);
  EXPECT_EQ(written.runs, 5u);
  EXPECT_EQ(target.Picture(), (std::vector<std::string>{
                                  "2222222222",
                                  "222......2",
                                  "222.eeee.2",
                                  "222.e....2",
                                  "222.eee..2",
                                  "222.e....2",
                                  "2222222222",
                              }));
}

TEST(RasterBlock, ReadOutsideTheSurfaceGivesColourZero) {
  Canvas source(4, 3, 7);
  Surface s = source.surface();
  // Prefilled with 99 so that a pixel ReadBlock skips shows up, instead of passing as black by
  // luck.
  std::vector<std::uint8_t> block(4 * 3, 99);
  // The block covers x 2..5 and y 1..3, but the surface ends at x 3 and y 2. Only 2 x 2 pixels are
  // read, while the byte count still covers the whole 4 x 3 block.
  const Touch t = ReadBlock(s, {2, 1}, {5, 3}, block.data());
  EXPECT_EQ(block, (std::vector<std::uint8_t>{7, 7, 0, 0, 7, 7, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.read, 4u);
  EXPECT_EQ(t.bytes, 1u * 4 * 3);
}

TEST(RasterBlock, RowsBelowTheSurfaceAreCutOff) {
  Canvas source = Canvas::FromPicture(kF);
  std::vector<std::uint8_t> block(6 * 5);
  Surface src = source.surface();
  ReadBlock(src, {0, 0}, {5, 4}, block.data());
  Canvas target(6, 4, 2);
  Surface dst = target.surface();
  // Starting at row 2 of a surface 4 high, only block rows 0 and 1 land: 12 pixels, and 2 plane
  // rows of bytes instead of 5.
  const Touch t = WriteBlock(dst, {0, 2}, 6, 5, block.data(), 0);
  EXPECT_EQ(target.Picture(), (std::vector<std::string>{
                                  "222222",
                                  "222222",
                                  "......",
                                  ".eeee.",
                              }));
  EXPECT_EQ(t.written, 12u);
  EXPECT_EQ(t.bytes, 1u * 4 * 2);
  EXPECT_TRUE(target.GuardsIntact());
  // Defensively clipped on every side too.
  WriteBlock(dst, {-3, -4}, 6, 5, block.data(), 0);
  // Here the block sticks out on the right and below: columns 4 and 5 of the page are all that its
  // six columns can reach.
  WriteBlock(dst, {4, 1}, 6, 5, block.data(), 0);
  EXPECT_TRUE(target.GuardsIntact());
}

TEST(RasterBlock, CombiningOperations) {
  struct Case {
    int op;
    std::uint8_t page, block, expected;
    bool reads;
  };
  // In order: replace, xor, or, and, not. The last inverts the block within four bits, 1010 to
  // 0101. Only xor, or and and depend on the old page value, so only they count reads.
  const Case cases[] = {
      {0, 0b1100, 0b1010, 0b1010, false}, {1, 0b1100, 0b1010, 0b0110, true},
      {2, 0b1100, 0b1010, 0b1110, true},  {3, 0b1100, 0b1010, 0b1000, true},
      {4, 0b1100, 0b1010, 0b0101, false},
  };
  for (const auto& c : cases) {
    // Three pixels with the block at x 1 leave pixel 0 as a control that must keep the page
    // colour.
    Canvas canvas(3, 1, c.page);
    Surface s = canvas.surface();
    const std::uint8_t pixels[2] = {c.block, c.block};
    const Touch t = WriteBlock(s, {1, 0}, 2, 1, pixels, c.op);
    EXPECT_EQ(canvas.at(0, 0), c.page) << "op " << c.op << " wrote left of the block";
    EXPECT_EQ(canvas.at(1, 0), c.expected) << "op " << c.op;
    EXPECT_EQ(canvas.at(2, 0), c.expected) << "op " << c.op;
    EXPECT_EQ(t.read, c.reads ? 2u : 0u) << "op " << c.op;
  }
}

TEST(RasterBlock, BytesAreCountedByPlaneRows) {
  Canvas canvas(300, 200);
  Surface s = canvas.surface();
  std::vector<std::uint8_t> block(215 * 126);
  // The block is 242 - 28 + 1 = 215 pixels wide, which rounds up to 27 bytes, and 126 rows high.
  // The count goes by width alone: in the page, x 28..242 touches 28 bytes, from byte 3 to byte
  // 30.
  EXPECT_EQ(ReadBlock(s, {28, 328 - 300}, {242, 453 - 300}, block.data()).bytes, 27u * 4 * 126);
  EXPECT_EQ(WriteBlock(s, {0, 0}, 215, 126, block.data(), 0).bytes, 27u * 4 * 126);
}

}  // namespace
}  // namespace pc::raster::testing
