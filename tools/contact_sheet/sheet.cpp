/*
 * Builds one picture from many: every entry is checked first, so a bad one returns an error before
 * anything is drawn. The sheet is then sized from the entry count and filled with the background,
 * and each entry's thumbnail and name are drawn into its cell. The drawing helpers do no checks of
 * their own and rely on those made up front.
 */
#include "sheet.h"

#include <algorithm>

#include "fonts/glyphs.h"

namespace sheet {
namespace {

constexpr int kColumns = 4;
constexpr int kThumbWidth = 320;
constexpr int kThumbHeight = 240;
constexpr int kGap = 16;
constexpr int kGlyphScale = 2;
// 40 pixels: the name starts 6 below the thumbnail and is 32 high, which leaves 2 spare.
constexpr int kLabelHeight = 16 * kGlyphScale + 8;
constexpr std::uint8_t kBackground[3] = {24, 24, 24};
constexpr std::uint8_t kInk[3] = {224, 224, 224};

// Does not clip, so x and y must lie inside the image.
void Fill(pc::RgbImage& image, int x, int y, const std::uint8_t* color) {
  std::copy_n(color, 3, image.rgb.begin() + (static_cast<std::size_t>(y) * image.width + x) * 3);
}

// Each thumbnail pixel the mean of the block of picture pixels it covers.
void PlaceThumbnail(const pc::RgbImage& picture, pc::RgbImage& sheet, int left, int top) {
  const int fx = picture.width / kThumbWidth, fy = picture.height / kThumbHeight;
  const int area = fx * fy;
  for (int y = 0; y < kThumbHeight; ++y) {
    for (int x = 0; x < kThumbWidth; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < fy; ++dy) {
        const std::uint8_t* p =
            picture.rgb.data() +
            ((static_cast<std::size_t>(y) * fy + dy) * picture.width + x * fx) * 3;
        for (int dx = 0; dx < fx * 3; ++dx) sum[dx % 3] += p[dx];
      }
      // Adding half the area rounds to nearest: for a 640 x 480 picture the area is 4, and a sum
      // of 10 gives 12 / 4 = 3.
      const std::uint8_t mean[3] = {static_cast<std::uint8_t>((sum[0] + area / 2) / area),
                                    static_cast<std::uint8_t>((sum[1] + area / 2) / area),
                                    static_cast<std::uint8_t>((sum[2] + area / 2) / area)};
      Fill(sheet, left + x, top + y, mean);
    }
  }
}

void PlaceName(const std::string& name, pc::RgbImage& sheet, int centre, int top) {
  const pc::Glyphs8x16& glyphs = pc::RomFont8x16();
  const int width = static_cast<int>(name.size()) * 8 * kGlyphScale;
  const int left = centre - width / 2;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Unsigned, so that a byte above 127 cannot become a negative glyph index.
    const auto code = static_cast<unsigned char>(name[i]);
    for (int row = 0; row < 16 * kGlyphScale; ++row) {
      const std::uint8_t bits = glyphs[code * 16 + row / kGlyphScale];
      for (int col = 0; col < 8 * kGlyphScale; ++col) {
        // Each glyph bit, leftmost highest, covers kGlyphScale columns: columns 0 and 1 test bit
        // 7, columns 2 and 3 bit 6.
        if ((bits << (col / kGlyphScale)) & 0x80) {
          Fill(sheet, left + static_cast<int>(i) * 8 * kGlyphScale + col, top + row, kInk);
        }
      }
    }
  }
}

}  // namespace

pc::Expected<pc::RgbImage> MakeSheet(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    const pc::RgbImage& p = e.picture;
    // The minimum size matters because 0 would pass the remainder tests and make the thumbnail's
    // block area zero, a division by zero.
    if (p.width < kThumbWidth || p.height < kThumbHeight || p.width % kThumbWidth != 0 ||
        p.height % kThumbHeight != 0 || p.width / kThumbWidth != p.height / kThumbHeight) {
      return pc::Invalid(e.name + ": a picture of " + std::to_string(p.width) + " x " +
                         std::to_string(p.height) + " is no whole multiple of 320 x 240");
    }
    // At 16 pixels a character, 20 characters just fit.
    if (static_cast<int>(e.name.size()) * 8 * kGlyphScale > kThumbWidth) {
      return pc::Invalid(e.name + ": the name is longer than a thumbnail is wide");
    }
  }
  const int count = static_cast<int>(entries.size());
  const int rows = (count + kColumns - 1) / kColumns;
  const int cell_width = kThumbWidth + kGap;
  const int cell_height = kThumbHeight + kLabelHeight + kGap;
  pc::RgbImage sheet;
  // With no entries the sheet still has one empty row.
  sheet.Resize(kGap + kColumns * cell_width, kGap + std::max(rows, 1) * cell_height);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) Fill(sheet, x, y, kBackground);
  }
  for (int i = 0; i < count; ++i) {
    const int row = i / kColumns;
    const int in_row = std::min(kColumns, count - row * kColumns);
    // With five entries the second row holds one, so the indent is 3 * 336 / 2 = 504 and its
    // thumbnail is centred at 680 of 1360.
    const int indent = (kColumns - in_row) * cell_width / 2;
    const int left = kGap + indent + (i % kColumns) * cell_width;
    const int top = kGap + row * cell_height;
    PlaceThumbnail(entries[i].picture, sheet, left, top);
    PlaceName(entries[i].name, sheet, left + kThumbWidth / 2, top + kThumbHeight + 6);
  }
  return sheet;
}

}  // namespace sheet
