// The drawing core against its plain models (raster_model.h): shapes at
// random on surfaces of several sizes, near them, far off them and at the
// edges of the coordinate range, in every line style and fill pattern, and
// the flood fill in every instruction set this processor runs. The pixels and
// the Touch must be the model's.
#include "raster_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "raster/convex_polygon.h"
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

// A polygon that is convex, or nearly: triangles of every kind (clipped,
// far off, degenerate, slivers) and convex polygons of more points, in
// either turning direction and from any starting point.
std::vector<Point> ConvexIsh(Random& r, const Canvas& c) {
  const Point a = r.Near(c);
  switch (r.In(0, 7)) {
    case 0:  // the same point, once or more
      return std::vector<Point>(static_cast<std::size_t>(r.In(1, 4)), a);
    case 1: {  // on one line, in any order
      const Point v{r.In(-9, 9), r.In(-9, 9)};
      std::vector<Point> line;
      for (int k = r.In(2, 5); k > 0; --k) {
        const int t = r.In(-6, 6);
        line.push_back({a.x + t * v.x, a.y + t * v.y});
      }
      return line;
    }
    case 2: {  // a sliver: two corners side by side or one above the other
      const Point b = r.Near(c);
      const Point side = r.OneIn(2) ? Point{b.x + r.In(-1, 1), b.y} : Point{b.x, b.y + r.In(-1, 1)};
      return {a, b, side};
    }
    case 3: {  // corners around an ellipse, in order, maybe closed by the first again
      const int rx = r.OneIn(4) ? r.In(0, 3) : r.In(0, 2 * c.width());
      const int ry = r.OneIn(4) ? r.In(0, 3) : r.In(0, 2 * c.height());
      std::vector<double> angles(static_cast<std::size_t>(r.In(3, 9)));
      for (double& angle : angles) angle = r.In(0, 3599) * 3.14159265358979 / 1800;
      std::sort(angles.begin(), angles.end());
      std::vector<Point> around;
      for (const double angle : angles) {
        around.push_back({a.x + static_cast<int>(std::lround(rx * std::cos(angle))),
                          a.y + static_cast<int>(std::lround(ry * std::sin(angle)))});
      }
      if (r.OneIn(2)) std::reverse(around.begin(), around.end());
      if (r.OneIn(3)) around.push_back(around.front());
      return around;
    }
    case 4: {  // a triangle with a repeated corner
      const Point b = r.Near(c);
      return r.OneIn(2) ? std::vector<Point>{a, a, b} : std::vector<Point>{a, b, b, r.Near(c)};
    }
    case 5: {  // a corner beyond 16 bits
      const int far = r.In(32769, 90000) * (r.OneIn(2) ? 1 : -1);
      const Point b = r.OneIn(2) ? Point{far, r.Coord(c.height())} : Point{r.Coord(c.width()), far};
      return {a, b, r.Near(c)};
    }
    default:
      return {a, r.Near(c), r.Near(c)};
  }
}

// The one-pass drawing of a convex polygon in one colour against the fill
// and the outline's lines drawn one after the other: every triangle is
// taken, and whatever is taken draws and counts the same. What is not taken
// is left untouched.
TEST(RasterAgainstModel, ConvexPolygonsInOnePass) {
  Random r;
  int taken = 0;
  for (int i = 0; i < 3000; ++i) {
    Canvas core = Scattered(r);
    Canvas model = core;
    const std::vector<Point> points = ConvexIsh(r, core);
    const std::uint8_t color = static_cast<std::uint8_t>(r.In(0, 15));
    Surface cs = core.surface();
    Surface ms = model.surface();
    Touch got;
    const bool one_pass = FillConvexPolygon(cs, points, color, got);
    const std::string what = Where(core, std::to_string(points.size()) + "-gon from " +
                                             P(points[0]) + " to " + P(points.back()));
    ASSERT_TRUE(one_pass || points.size() != 3) << what;
    if (!one_pass) {
      ASSERT_EQ(Difference(model, core, Touch{}, got), "") << what;
      continue;
    }
    ++taken;
    Touch expected = ModelPolygonFill(ms, points, {FillPatternBits(1), color});
    for (std::size_t k = 0; k < points.size(); ++k) {
      expected += ModelLine(ms, points[k], points[(k + 1) % points.size()], color, kSolid);
    }
    ASSERT_EQ(Difference(model, core, expected, got), "") << what;
  }
  EXPECT_GT(taken, 2500);
}

// FillPolygon in every fill and outline style, the one-pass polygons among
// them (a fill of one colour, the outline of that colour, thin and solid),
// against the fill and then the outline.
TEST(RasterAgainstModel, FilledPolygonsWithTheirOutline) {
  Random r;
  for (int i = 0; i < 1500; ++i) {
    Canvas core = Scattered(r);
    Canvas model = core;
    std::vector<Point> points = ConvexIsh(r, core);
    if (r.OneIn(4)) {
      points.resize(static_cast<std::size_t>(r.In(1, 7)));
      for (Point& p : points) p = r.Near(core);
    }
    Fill fill = r.AnyFill();
    std::uint8_t outline = r.Color();
    switch (r.In(0, 3)) {
      case 0:  // colour 0 paints every pattern alike
        fill.color = 0;
        outline = 0;
        break;
      case 1:
        fill.rows = FillPatternBits(0);
        outline = 0;
        break;
      case 2:
        outline = fill.color;
        break;
      default:
        break;
    }
    const LineStyle style = r.OneIn(5) ? LineStyle{r.Pattern(), r.OneIn(2) ? 3 : 1} : kSolid;
    Surface cs = core.surface();
    Surface ms = model.surface();
    const Touch got = FillPolygon(cs, points, fill, outline, style);
    Touch expected = ModelPolygonFill(ms, points, fill);
    for (std::size_t k = 0; k < points.size(); ++k) {
      expected += ModelLine(ms, points[k], points[(k + 1) % points.size()], outline, style);
    }
    ASSERT_EQ(Difference(model, core, expected, got), "")
        << Where(core, std::to_string(points.size()) + "-gon from " + P(points[0]) + " to " +
                           P(points.back()))
        << " fill colour " << int{fill.color} << " outline " << int{outline} << " pattern "
        << style.pattern << " width " << style.width;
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
