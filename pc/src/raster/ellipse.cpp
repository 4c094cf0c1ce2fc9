// Ellipse outlines, arcs, filled ellipses and sectors. All of them take their
// pixels from one shape (EllipseHalfWidths), so an outline closes without
// gaps, is symmetric in both axes, and lies exactly on the rim of the fill.
// Arcs and sectors keep the pixels whose parametric angle, the a of
// (rx cos a, ry sin a), lies in the angle range.
//
// Whole shapes that lie on the surface (an outline: whose columns do) are
// written row by row without clipping; a filled ellipse with a thin outline
// in one pass that writes each pixel once.
#include <algorithm>
#include <cmath>

#include "raster/ellipse_geometry.h"
#include "raster/raster.h"
#include "raster/span.h"

namespace pc::raster {

namespace {

// The first dy at which row centre_y + dy or centre_y - dy lies on the
// surface.
int FirstVisibleRow(const Surface& s, int centre_y) {
  if (centre_y < 0) return -centre_y;
  return centre_y >= s.height ? centre_y - s.height + 1 : 0;
}

// Calls emit(dy, x0, x1) for every outline run on a row of the surface, dy
// and x relative to the centre (dy downwards), x0 <= x1.
template <class Emit>
void ForEachOutlineRun(const Surface& s, Point centre, std::span<const int> widths, Emit emit) {
  const int ry = static_cast<int>(widths.size()) - 1;
  for (int dy = FirstVisibleRow(s, centre.y); dy <= ry; ++dy) {
    if (centre.y + dy >= s.height && centre.y - dy < 0) break;
    const OutlineRow row = OutlineOfRow(widths, dy);
    for (const int y : {dy, -dy}) {
      if (centre.y + y >= 0 && centre.y + y < s.height) {
        if (row.from <= 0) {
          emit(y, -row.to, row.to);
        } else {
          emit(y, row.from, row.to);
          emit(y, -row.to, -row.from);
        }
      }
      if (dy == 0) break;
    }
  }
}

// Tests the parametric angle of pixels relative to the centre. A flat
// ellipse has no parametric angle to speak of; its pixels take their polar one.
//
// A quadrant (0 to 3 counter-clockwise from three o'clock, its bounding
// directions included) that lies wholly in the range passes whole; one that
// shares no more than a bounding direction with it passes nothing strictly
// inside it. The per-pixel test finds the same: the range's ends are whole
// degrees, so such a pixel lies a degree or more past an end, or past an end
// on an axis, whose unit vector is exact; either way far beyond the test's
// tolerance. Pixels strictly inside such quadrants need no test of their own.
class AngleFilter {
 public:
  enum class Part { kNothing, kWhole, kSome };

  AngleFilter(const AngleRange& range, int rx, int ry)
      : range_(range),
        scale_x_(rx == 0 || ry == 0 ? 1.0 : ry),
        scale_y_(rx == 0 || ry == 0 ? 1.0 : rx) {
    for (int q = 0; q < 4; ++q) parts_[q] = PartOf(q);
  }

  bool whole() const { return range_.whole(); }
  bool Contains(int x, int dy) const { return range_.Contains(x * scale_x_, -dy * scale_y_); }

  // What passes of the pixels strictly inside the quadrant of (x, dy), x and
  // dy not 0.
  Part QuadrantPart(int x, int dy) const {
    const int q = dy < 0 ? (x > 0 ? 0 : 1) : (x < 0 ? 2 : 3);
    return parts_[q];
  }

 private:
  Part PartOf(int q) const {
    const int first = 90 * q;
    bool near = false;
    for (const int turn : {-360, 0, 360}) {
      const int lo = first + turn;
      if (range_.start() <= lo && lo + 90 <= range_.end()) return Part::kWhole;
      if (lo + 90 > range_.start() && lo < range_.end()) near = true;
    }
    return near ? Part::kSome : Part::kNothing;
  }

  const AngleRange& range_;
  double scale_x_;
  double scale_y_;
  Part parts_[4];
};

// Draws the pixels x0..x1 of the row dy below the centre that pass the
// filter, as runs, with draw(y, x0, x1) in surface coordinates; draw clips.
template <class Draw>
void FilteredRun(const Surface& s, Point centre, int dy, int x0, int x1, const AngleFilter& filter,
                 Draw draw) {
  const int y = centre.y + dy;
  int from = centre.x + x0;
  int to = centre.x + x1;
  if (filter.whole()) {
    draw(y, from, to);
    return;
  }
  if (!ClipSpan(s, y, from, to)) return;
  int run_start = -1;
  const auto pass = [&](int x, bool in) {
    if (in && run_start < 0) run_start = x;
    if (!in && run_start >= 0) {
      draw(y, run_start, x - 1);
      run_start = -1;
    }
  };
  // The row in pieces: left of the centre, the centre column, right of it;
  // the pixels of the row through the centre lie on the axis.
  for (int x = from; x <= to;) {
    const int rel = x - centre.x;
    const int end = dy == 0 || rel == 0 ? x : rel < 0 ? std::min(to, centre.x - 1) : to;
    const AngleFilter::Part part =
        dy == 0 || rel == 0 ? AngleFilter::Part::kSome : filter.QuadrantPart(rel, dy);
    if (part == AngleFilter::Part::kSome) {
      for (int p = x; p <= end; ++p) pass(p, filter.Contains(p - centre.x, dy));
    } else {
      pass(x, part == AngleFilter::Part::kWhole);
    }
    x = end + 1;
  }
  if (run_start >= 0) draw(y, run_start, to);
}

// Whether the ellipse's bounding box lies on the surface.
bool OnSurface(const Surface& s, Point centre, int rx, int ry) {
  return centre.x - rx >= 0 && centre.x + rx < s.width && centre.y - ry >= 0 &&
         centre.y + ry < s.height;
}

// Whether the ellipse's columns lie on the surface.
bool ColumnsInside(const Surface& s, Point centre, int rx) {
  return centre.x - rx >= 0 && centre.x + rx < s.width;
}

// A whole outline whose columns lie on the surface: its runs written without
// clipping, on the rows that lie on the surface; most of them are one or two
// pixels long.
void OutlineInColumns(Surface& s, Point centre, std::span<const int> widths, std::uint8_t color,
                      Touch& touch) {
  const auto put = [color](std::uint8_t* p, int n) {
    if (n == 1) {
      *p = color;
    } else {
      FillBytes(p, static_cast<std::size_t>(n), color);
    }
  };
  std::uint64_t written = 0;
  std::uint64_t runs = 0;
  // From the first row on the surface, the row below the centre lies on it
  // until it passes the bottom, the one above until it passes the top.
  for (int dy = FirstVisibleRow(s, centre.y); dy < static_cast<int>(widths.size()); ++dy) {
    const bool below = centre.y + dy < s.height;
    const bool above = dy != 0 && centre.y - dy >= 0;
    if (!below && !above) break;
    const OutlineRow row = OutlineOfRow(widths, dy);
    const int rows = static_cast<int>(below) + static_cast<int>(above);
    const auto line = [&](int y) { return s.row(y) + centre.x; };
    if (row.from <= 0) {
      const int n = 2 * row.to + 1;
      if (below) put(line(centre.y + dy) - row.to, n);
      if (above) put(line(centre.y - dy) - row.to, n);
      written += static_cast<std::uint64_t>(rows * n);
      runs += static_cast<std::uint64_t>(rows);
    } else {
      const int n = row.to - row.from + 1;
      if (below) {
        std::uint8_t* const middle = line(centre.y + dy);
        put(middle + row.from, n);
        put(middle - row.to, n);
      }
      if (above) {
        std::uint8_t* const middle = line(centre.y - dy);
        put(middle + row.from, n);
        put(middle - row.to, n);
      }
      written += static_cast<std::uint64_t>(2 * rows * n);
      runs += static_cast<std::uint64_t>(2 * rows);
    }
  }
  touch.written += written;
  touch.runs += runs;
}

void Outline(Surface& s, Point centre, const AngleRange& range, int rx, int ry, std::uint8_t color,
             Touch& touch) {
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  const EllipseHalfWidths widths(rx, ry);
  if (range.whole() && ColumnsInside(s, centre, rx)) {
    OutlineInColumns(s, centre, widths.rows(), color, touch);
    return;
  }
  if (range.whole()) {
    Touch drawn;  // summed here, so that it can stay in registers
    ForEachOutlineRun(s, centre, widths.rows(), [&](int dy, int x0, int x1) {
      SolidSpan(s, centre.y + dy, centre.x + x0, centre.x + x1, color, drawn);
    });
    touch += drawn;
    return;
  }
  const AngleFilter filter(range, rx, ry);
  auto draw = [&](int y, int x0, int x1) { SolidSpan(s, y, x0, x1, color, touch); };
  ForEachOutlineRun(s, centre, widths.rows(), [&](int dy, int x0, int x1) {
    // Most runs of an arc lie in quadrants it does not reach.
    const bool one_quadrant = dy != 0 && (x0 > 0 || x1 < 0);
    if (one_quadrant && filter.QuadrantPart(x0, dy) == AngleFilter::Part::kNothing) return;
    FilteredRun(s, centre, dy, x0, x1, filter, draw);
  });
}

// A thick outline: every pixel of the ellipse at (rx + 1, ry + 1) that does
// not lie inside the rim of the one at (rx - 1, ry - 1). This covers the three
// outlines at rx - 1 .. rx + 1 and the pixels between them, so the band has no
// holes where the rings step diagonally.
void ThickOutline(Surface& s, Point centre, const AngleRange& range, int rx, int ry,
                  std::uint8_t color, Touch& touch) {
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  const AngleFilter filter(range, rx, ry);
  auto draw = [&](int y, int x0, int x1) { SolidSpan(s, y, x0, x1, color, touch); };
  const EllipseHalfWidths outer_widths(rx + 1, ry + 1);
  const EllipseHalfWidths inner_widths(rx - 1, ry - 1);
  const std::span<const int> outer = outer_widths.rows();
  const std::span<const int> inner = inner_widths.rows();
  for (int dy = 0; dy < static_cast<int>(outer.size()); ++dy) {
    const int to = outer[static_cast<std::size_t>(dy)];
    const int from = dy < static_cast<int>(inner.size()) ? OutlineOfRow(inner, dy).from : 0;
    for (const int y : {dy, -dy}) {
      if (from <= 0) {
        FilteredRun(s, centre, y, -to, to, filter, draw);
      } else {
        FilteredRun(s, centre, y, from, to, filter, draw);
        FilteredRun(s, centre, y, -to, -from, filter, draw);
      }
      if (dy == 0) break;
    }
  }
}

// The outline at radii (rx, ry), three pixels wide for a thick line.
void Outlines(Surface& s, Point centre, const AngleRange& range, int rx, int ry, std::uint8_t color,
              int width, Touch& touch) {
  if (width >= 3) {
    ThickOutline(s, centre, range, rx, ry, color, touch);
  } else {
    Outline(s, centre, range, rx, ry, color, touch);
  }
}

// Fills the inside of the ellipse, where the filter lets it.
void Inside(Surface& s, Point centre, const AngleRange& range, int rx, int ry, const Fill& fill,
            Touch& touch) {
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  const AngleFilter filter(range, rx, ry);
  auto draw = [&](int y, int x0, int x1) { PatternSpan(s, y, x0, x1, fill, touch); };
  const EllipseHalfWidths half_widths(rx, ry);
  const std::span<const int> widths = half_widths.rows();
  for (int dy = -ry; dy <= ry; ++dy) {
    const int w = widths[static_cast<std::size_t>(std::abs(dy))];
    FilteredRun(s, centre, dy, -w, w, filter, draw);
  }
}

// Counts the pixels x0..x1 of row y that lie on the surface as a run of
// the Touch, and clips them; false when none do.
bool CountSpan(const Surface& s, int y, int& x0, int& x1, Touch& touch) {
  if (!ClipSpan(s, y, x0, x1)) return false;
  touch.written += static_cast<std::uint64_t>(x1 - x0 + 1);
  ++touch.runs;
  return true;
}

// FilledAndOutlined for an ellipse that lies on the surface: no clipping, and
// the Touch summed per row.
void FilledOnSurface(Surface& s, Point centre, std::span<const int> widths, const Fill& fill,
                     std::uint8_t outline, Touch& touch) {
  const bool one_colour = fill.solid() && fill.color == outline;
  std::uint64_t written = 0;
  std::uint64_t runs = 0;
  for (int dy = 0; dy < static_cast<int>(widths.size()); ++dy) {
    const OutlineRow row = OutlineOfRow(widths, dy);
    const int whole = 2 * row.to + 1;
    const int edge = row.from <= 0 ? 0 : row.to - row.from + 1;
    for (const int y : {centre.y + dy, centre.y - dy}) {
      std::uint8_t* const line = s.row(y);
      std::uint8_t* const left = line + centre.x - row.to;
      if (one_colour || edge == 0) {
        FillBytes(left, static_cast<std::size_t>(whole), one_colour ? fill.color : outline);
      } else {
        FillBytes(left, static_cast<std::size_t>(edge), outline);
        WritePatternRun(line, centre.x - row.from + 1, centre.x + row.from - 1, fill.rows[y & 7],
                        fill.color);
        FillBytes(line + centre.x + row.from, static_cast<std::size_t>(edge), outline);
      }
      // The fill's run, then the outline's one or two.
      written += static_cast<std::uint64_t>(edge == 0 ? 2 * whole : whole + 2 * edge);
      runs += edge == 0 ? 2 : 3;
      if (dy == 0) break;
    }
  }
  touch.written += written;
  touch.runs += runs;
}

// A whole ellipse filled and then outlined one pixel wide, in one pass that
// writes every pixel once: the outline runs of each row in the outline colour,
// the pixels between them in the fill. The Touch counts both drawings, as if
// the outline were drawn over the filled rows.
void FilledAndOutlined(Surface& s, Point centre, int rx, int ry, const Fill& fill,
                       std::uint8_t outline, Touch& touch) {
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  const EllipseHalfWidths half_widths(rx, ry);
  const std::span<const int> widths = half_widths.rows();
  if (OnSurface(s, centre, rx, ry)) {
    FilledOnSurface(s, centre, widths, fill, outline, touch);
    return;
  }
  for (int dy = 0; dy < static_cast<int>(widths.size()); ++dy) {
    const OutlineRow row = OutlineOfRow(widths, dy);
    for (const int y : {centre.y + dy, centre.y - dy}) {
      int x0 = centre.x - row.to;
      int x1 = centre.x + row.to;
      if (CountSpan(s, y, x0, x1, touch)) {
        if (row.from <= 0) {
          SolidSpan(s, y, centre.x - row.to, centre.x + row.to, outline, touch);
        } else {
          int in0 = centre.x - row.from + 1;
          int in1 = centre.x + row.from - 1;
          if (ClipSpan(s, y, in0, in1))
            WritePatternRun(s.row(y), in0, in1, fill.rows[y & 7], fill.color);
          SolidSpan(s, y, centre.x - row.to, centre.x - row.from, outline, touch);
          SolidSpan(s, y, centre.x + row.from, centre.x + row.to, outline, touch);
        }
      }
      if (dy == 0) break;
    }
  }
}

Point PointAt(Point centre, int degrees, int rx, int ry) {
  const Direction d = DirectionAt(degrees);
  return {centre.x + static_cast<int>(std::lround(ClampRadius(rx) * d.x)),
          centre.y - static_cast<int>(std::lround(ClampRadius(ry) * d.y))};
}

}  // namespace

ArcEnds EllipseArcEnds(Point centre, int start, int end, int rx, int ry) {
  return {PointAt(centre, start, rx, ry), PointAt(centre, end, rx, ry)};
}

Touch DrawEllipseArc(Surface& s, Point centre, int start, int end, int rx, int ry,
                     std::uint8_t color, const LineStyle& style) {
  Touch touch;
  const AngleRange range(start, end);
  Outlines(s, centre, range, rx, ry, color, style.width, touch);
  // An arc reaches the rounded points at its angles, where lines drawn to
  // them meet it, even when the pixel there lies a little past the angle.
  if (!range.whole()) {
    const ArcEnds ends = EllipseArcEnds(centre, start, end, rx, ry);
    touch += PutPixel(s, ends.start.x, ends.start.y, color);
    touch += PutPixel(s, ends.end.x, ends.end.y, color);
  }
  return touch;
}

Touch FillEllipse(Surface& s, Point centre, int rx, int ry, const Fill& fill, std::uint8_t outline,
                  const LineStyle& style) {
  Touch touch;
  const AngleRange whole(0, 360);
  if (style.width < 3) {
    FilledAndOutlined(s, centre, rx, ry, fill, outline, touch);
    return touch;
  }
  Inside(s, centre, whole, rx, ry, fill, touch);
  Outlines(s, centre, whole, rx, ry, outline, style.width, touch);
  return touch;
}

Touch FillSector(Surface& s, Point centre, int start, int end, int rx, int ry, const Fill& fill,
                 std::uint8_t outline, const LineStyle& style) {
  Touch touch;
  const AngleRange range(start, end);
  Inside(s, centre, range, rx, ry, fill, touch);
  Outlines(s, centre, range, rx, ry, outline, style.width, touch);
  const ArcEnds ends = EllipseArcEnds(centre, start, end, rx, ry);
  touch += DrawLine(s, centre, ends.start, outline, style);
  touch += DrawLine(s, centre, ends.end, outline, style);
  return touch;
}

}  // namespace pc::raster
