// The drawing core against its plain models (raster_model.h): shapes at
// random on surfaces of several sizes, near them, far off them and at the
// edges of the coordinate range, in every line style and fill pattern, and
// the flood fill in every instruction set this processor runs. The pixels and
// the Touch must be the model's.
#include "raster_model.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "raster/flood_fill.h"
#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

class Random {
 public:
  int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool OneIn(int n) { return In(1, n) == 1; }

  // A surface size: the screen's, or a small one of any shape.
  std::pair<int, int> Size() {
    if (OneIn(6)) return {640, 480};
    return {In(1, 140), In(1, 40)};
  }
  // A coordinate for a surface of this size: mostly on or near it.
  int Coord(int size) {
    if (OneIn(12)) return In(-32768, 32767);
    if (OneIn(6)) return In(-3 * size, 3 * size);
    return In(-8, size + 8);
  }
  Point Near(const Canvas& c) { return {Coord(c.width()), Coord(c.height())}; }
  int Radius() {
    if (OneIn(12)) return In(0, 40000);
    return OneIn(3) ? In(0, 300) : In(0, 30);
  }
  int Angle() { return OneIn(3) ? 90 * In(-4, 4) : In(-400, 400); }
  std::uint16_t Pattern() {
    const std::uint16_t styles[] = {0xFFFF, 0xFFFF, 0xCCCC, 0xFF18, 0xF8F8};
    return OneIn(6) ? static_cast<std::uint16_t>(In(0, 0xFFFF)) : styles[In(0, 4)];
  }
  Fill AnyFill() {
    const int pattern = OneIn(2) ? 1 : In(0, 11);
    return {FillPatternBits(pattern), static_cast<std::uint8_t>(In(0, 15))};
  }
  std::uint8_t Color() { return static_cast<std::uint8_t>(In(1, 15)); }

 private:
  std::mt19937 rng_{20240611};
};

// A canvas of scattered colours, so that every pixel written shows.
Canvas Scattered(Random& r) {
  const auto [w, h] = r.Size();
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((3 * x + 5 * y) % 7 == 0) c.set(x, y, static_cast<std::uint8_t>((x ^ y) & 15));
    }
  }
  return c;
}

std::string Describe(const Touch& t) {
  std::ostringstream out;
  out << "written " << t.written << ", runs " << t.runs << ", read " << t.read;
  return out.str();
}

// Empty when the canvases and the touches agree; else what differs first.
std::string Difference(const Canvas& expected, const Canvas& got, const Touch& expected_touch,
                       const Touch& got_touch) {
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      if (got.at(x, y) != expected.at(x, y)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": expected " +
               std::to_string(expected.at(x, y)) + ", got " + std::to_string(got.at(x, y));
      }
    }
  }
  if (!got.GuardsIntact()) return "wrote outside the surface";
  const std::string e = Describe(expected_touch);
  const std::string g = Describe(got_touch);
  return e == g ? "" : "touch: expected " + e + ", got " + g;
}

std::string Where(const Canvas& c, const std::string& shape) {
  return shape + " on " + std::to_string(c.width()) + " x " + std::to_string(c.height());
}

std::string P(Point p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

TEST(RasterAgainstModel, Lines) {
  Random r;
  for (int i = 0; i < 1500; ++i) {
    Canvas core = Scattered(r);
    Canvas model = core;
    const Point a = r.Near(core);
    const Point b = r.OneIn(10) ? a : r.Near(core);
    const LineStyle style{r.Pattern(), r.OneIn(4) ? 3 : 1};
    const std::uint8_t color = r.Color();
    Surface cs = core.surface();
    Surface ms = model.surface();
    const Touch got = DrawLine(cs, a, b, color, style);
    const Touch expected = ModelLine(ms, a, b, color, style);
    const std::string diff = Difference(model, core, expected, got);
    ASSERT_EQ(diff, "") << Where(core, "line " + P(a) + "-" + P(b)) << " pattern " << style.pattern
                        << " width " << style.width;
  }
}

TEST(RasterAgainstModel, FilledPolygonsWithoutOutline) {
  Random r;
  for (int i = 0; i < 600; ++i) {
    Canvas core = Scattered(r);
    Canvas model = core;
    std::vector<Point> points(static_cast<std::size_t>(r.In(1, 9)));
    for (Point& p : points) p = r.Near(core);
    // Horizontal edges and shared rows, which the crossing rule must handle.
    if (points.size() > 2 && r.OneIn(2)) points[1].y = points[0].y;
    const Fill fill = r.AnyFill();
    Surface cs = core.surface();
    Surface ms = model.surface();
    // An outline of pattern 0 draws nothing: the fill alone is compared.
    const Touch got = FillPolygon(cs, points, fill, 15, {0, 1});
    const Touch expected = ModelPolygonFill(ms, points, fill);
    const std::string diff = Difference(model, core, expected, got);
    ASSERT_EQ(diff, "") << Where(core, std::to_string(points.size()) + "-gon from " + P(points[0]) +
                                           " to " + P(points.back()));
  }
}

TEST(RasterAgainstModel, ArcsAndOutlines) {
  Random r;
  for (int i = 0; i < 800; ++i) {
    Canvas core = Scattered(r);
    Canvas model = core;
    const Point c = r.Near(core);
    const int rx = r.Radius();
    const int ry = r.OneIn(3) ? rx : r.Radius();
    const int start = r.Angle();
    const int end = r.OneIn(4) ? start + 360 : r.Angle();
    const std::uint8_t color = r.Color();
    Surface cs = core.surface();
    Surface ms = model.surface();
    const Touch got = DrawEllipseArc(cs, c, start, end, rx, ry, color, kSolid);
    const Touch expected = ModelArc(ms, c, start, end, rx, ry, color);
    const std::string diff = Difference(model, core, expected, got);
    ASSERT_EQ(diff, "") << Where(core, "arc at " + P(c) + " " + std::to_string(start) + ".." +
                                           std::to_string(end) + " radii " + std::to_string(rx) +
                                           "," + std::to_string(ry));
  }
}

TEST(RasterAgainstModel, FilledEllipses) {
  Random r;
  for (int i = 0; i < 600; ++i) {
    Canvas core = Scattered(r);
    Canvas model = core;
    const Point c = r.Near(core);
    const int rx = r.Radius();
    const int ry = r.Radius();
    const Fill fill = r.AnyFill();
    const std::uint8_t outline = r.OneIn(4) ? fill.color : r.Color();
    Surface cs = core.surface();
    Surface ms = model.surface();
    const Touch got = FillEllipse(cs, c, rx, ry, fill, outline, kSolid);
    const Touch expected = ModelFillEllipse(ms, c, rx, ry, fill, outline);
    const std::string diff = Difference(model, core, expected, got);
    ASSERT_EQ(diff, "") << Where(
        core, "ellipse at " + P(c) + " radii " + std::to_string(rx) + "," + std::to_string(ry));
  }
}

// Regions of every shape: borders drawn at random in the border colour and
// in others, seeds anywhere, patterns that paint the border colour too.
TEST(RasterAgainstModel, FloodFillsInEveryInstructionSet) {
  for (const InstructionSet set : FloodFillInstructionSets()) {
    Random r;
    for (int i = 0; i < 150; ++i) {
      Canvas core = Scattered(r);
      const std::uint8_t border = static_cast<std::uint8_t>(r.In(0, 15));
      Surface cs = core.surface();
      for (int k = r.In(0, 12); k > 0; --k) {
        const std::uint8_t color = r.OneIn(3) ? r.Color() : border;
        const Point at = r.Near(core);
        if (r.OneIn(2)) {
          DrawEllipseArc(cs, at, 0, 360, r.In(0, 90), r.In(0, 60), color, kSolid);
        } else {
          DrawLine(cs, at, r.Near(core), color, {0xFFFF, r.OneIn(3) ? 3 : 1});
        }
      }
      Canvas model = core;
      Surface ms = model.surface();
      const Fill fill = r.OneIn(3) ? Fill{FillPatternBits(r.In(0, 11)), border} : r.AnyFill();
      for (int fills = 0; fills < 2; ++fills) {
        const Point seed{r.In(-1, core.width()), r.In(-1, core.height())};
        const Touch got = FloodFillWith(set, cs, seed, border, fill);
        const Touch expected = ModelFloodFill(ms, seed, border, fill);
        const std::string diff = Difference(model, core, expected, got);
        ASSERT_EQ(diff, "") << InstructionSetName(set) << ": "
                            << Where(core, "flood fill from " + P(seed)) << " border "
                            << int{border};
      }
    }
  }
}

}  // namespace
}  // namespace pc::raster::testing
