// The drawing cases, each drawn by our core and by OpenCV's equivalent (and,
// where the work is only a fill or a copy, by memset or memcpy, its limit).
//
// A case is a type with:
//   kName, kLabel             the benchmark's name and the table's wording
//   Prepare(Page&)            what is on the page before every draw
//   Ours(Surface&, int i)     our core's call, returning its Touch
//   Theirs(cv::Mat&, int i)   OpenCV's equivalent
//   Limit(uint8_t*, int i)    optional: memset or memcpy of the same bytes
// `i` counts the draws; the flood fills use it to alternate the fill colour,
// so every draw fills the region again without the page being reset.
//
// Shapes are the same on both sides: colour 15 on colour 0, solid fills, thin
// lines. Our filled shapes draw their outline too (one call), so OpenCV's
// equivalent of a filled triangle is fillPoly followed by polylines; its
// filled ellipse draws the rim as part of the fill.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "page.h"
#include "raster/flood_fill.h"
#include "raster/raster.h"

namespace bench {

using pc::raster::Fill;
using pc::raster::LineStyle;
using pc::raster::Point;
using pc::raster::Surface;
using pc::raster::Touch;

inline constexpr std::uint8_t kInk = 15;
inline const Fill kSolid{pc::raster::FillPatternBits(1), kInk};
inline constexpr LineStyle kThin{};

// Cases drawn on a blank page.
struct NoPreparation {
  static void Prepare(Page&) {}
};

struct ClearPage : NoPreparation {
  static constexpr const char* kName = "clear_640x480";
  static constexpr const char* kLabel = "clear 640 x 480";
  static Touch Ours(Surface& s, int) { return pc::raster::ClearSurface(s, 7); }
  static void Theirs(cv::Mat& m, int) { m.setTo(7); }
  static void Limit(std::uint8_t* page, int) {
    std::memset(page, 7, static_cast<std::size_t>(kWidth) * kHeight);
  }
};

struct BarFullScreen : NoPreparation {
  static constexpr const char* kName = "bar_640x480";
  static constexpr const char* kLabel = "solid bar full screen";
  static Touch Ours(Surface& s, int) { return pc::raster::FillRect(s, {0, 0}, {639, 479}, kSolid); }
  static void Theirs(cv::Mat& m, int) { cv::rectangle(m, {0, 0}, {639, 479}, kInk, cv::FILLED); }
  static void Limit(std::uint8_t* page, int) {
    std::memset(page, kInk, static_cast<std::size_t>(kWidth) * kHeight);
  }
};

struct Bar121x201 : NoPreparation {
  static constexpr const char* kName = "bar_121x201";
  static constexpr const char* kLabel = "solid bar 121 x 201";
  static Touch Ours(Surface& s, int) {
    return pc::raster::FillRect(s, {100, 100}, {220, 300}, kSolid);
  }
  static void Theirs(cv::Mat& m, int) {
    cv::rectangle(m, {100, 100}, {220, 300}, kInk, cv::FILLED);
  }
  // A memset of each row, of a width the compiler cannot see.
  static void Limit(std::uint8_t* page, int) {
    std::size_t width = 121;
    benchmark::DoNotOptimize(width);
    for (int y = 100; y <= 300; ++y) std::memset(page + y * kWidth + 100, kInk, width);
  }
};

struct LineDiagonal : NoPreparation {
  static constexpr const char* kName = "line_640_diagonal";
  static constexpr const char* kLabel = "1-pixel line, 640-pixel diagonal";
  static Touch Ours(Surface& s, int) {
    return pc::raster::DrawLine(s, {0, 0}, {639, 479}, kInk, kThin);
  }
  static void Theirs(cv::Mat& m, int) { cv::line(m, {0, 0}, {639, 479}, kInk, 1, cv::LINE_8); }
};

struct LineShort : NoPreparation {
  static constexpr const char* kName = "line_20";
  static constexpr const char* kLabel = "1-pixel line, 20 pixels";
  static Touch Ours(Surface& s, int) {
    return pc::raster::DrawLine(s, {310, 230}, {329, 241}, kInk, kThin);
  }
  static void Theirs(cv::Mat& m, int) { cv::line(m, {310, 230}, {329, 241}, kInk, 1, cv::LINE_8); }
};

struct CircleOutline : NoPreparation {
  static constexpr const char* kName = "circle_r100";
  static constexpr const char* kLabel = "circle outline, radius 100";
  static Touch Ours(Surface& s, int) {
    return pc::raster::DrawEllipseArc(s, {320, 240}, 0, 360, 100, 100, kInk, kThin);
  }
  static void Theirs(cv::Mat& m, int) { cv::circle(m, {320, 240}, 100, kInk, 1, cv::LINE_8); }
};

struct EllipseOutline : NoPreparation {
  static constexpr const char* kName = "ellipse_80x45";
  static constexpr const char* kLabel = "ellipse outline 80 x 45";
  static Touch Ours(Surface& s, int) {
    return pc::raster::DrawEllipseArc(s, {320, 240}, 0, 360, 80, 45, kInk, kThin);
  }
  static void Theirs(cv::Mat& m, int) {
    cv::ellipse(m, {320, 240}, {80, 45}, 0, 0, 360, kInk, 1, cv::LINE_8);
  }
};

template <int Rx, int Ry>
struct FilledEllipse : NoPreparation {
  static Touch Ours(Surface& s, int) {
    return pc::raster::FillEllipse(s, {320, 240}, Rx, Ry, kSolid, kInk, kThin);
  }
  static void Theirs(cv::Mat& m, int) {
    cv::ellipse(m, {320, 240}, {Rx, Ry}, 0, 0, 360, kInk, cv::FILLED, cv::LINE_8);
  }
};
struct FilledEllipseSmall : FilledEllipse<73, 20> {
  static constexpr const char* kName = "fill_ellipse_73x20";
  static constexpr const char* kLabel = "filled ellipse 73 x 20";
};
struct FilledEllipseLarge : FilledEllipse<200, 100> {
  static constexpr const char* kName = "fill_ellipse_200x100";
  static constexpr const char* kLabel = "filled ellipse 200 x 100";
};

// OpenCV's side fills with fillPoly and draws the outline with polylines,
// or, when Convex, only fills with fillConvexPoly (its faster fill of a
// convex polygon), which sets the edges' own pixels too: the same pixels.
template <class Corners, bool Convex = false>
struct FilledTriangle : NoPreparation {
  static Touch Ours(Surface& s, int) {
    static constexpr Point kPoints[] = {Corners::kA, Corners::kB, Corners::kC};
    return pc::raster::FillPolygon(s, kPoints, kSolid, kInk, kThin);
  }
  static void Theirs(cv::Mat& m, int) {
    static const cv::Point kPoints[] = {{Corners::kA.x, Corners::kA.y},
                                        {Corners::kB.x, Corners::kB.y},
                                        {Corners::kC.x, Corners::kC.y}};
    const cv::Point* polygon = kPoints;
    const int count = 3;
    if (Convex) {
      cv::fillConvexPoly(m, kPoints, count, kInk, cv::LINE_8);
      return;
    }
    cv::fillPoly(m, &polygon, &count, 1, kInk, cv::LINE_8);
    cv::polylines(m, &polygon, &count, 1, true, kInk, 1, cv::LINE_8);
  }
};
struct SmallCorners {
  static constexpr Point kA{300, 200}, kB{371, 214}, kC{330, 236};
};
struct LargeCorners {
  static constexpr Point kA{100, 100}, kB{501, 250}, kC{200, 401};
};
struct FilledTriangleSmall : FilledTriangle<SmallCorners> {
  static constexpr const char* kName = "fill_triangle_71x36";
  static constexpr const char* kLabel = "filled triangle 71 x 36";
};
struct FilledTriangleLarge : FilledTriangle<LargeCorners> {
  static constexpr const char* kName = "fill_triangle_401x301";
  static constexpr const char* kLabel = "filled triangle 401 x 301";
};
struct ConvexTriangleSmall : FilledTriangle<SmallCorners, true> {
  static constexpr const char* kName = "fill_convex_triangle_71x36";
  static constexpr const char* kLabel = "filled triangle 71 x 36 (fillConvexPoly)";
};
struct ConvexTriangleLarge : FilledTriangle<LargeCorners, true> {
  static constexpr const char* kName = "fill_convex_triangle_401x301";
  static constexpr const char* kLabel = "filled triangle 401 x 301 (fillConvexPoly)";
};

// Flood fills alternate between colours 1 and 2 inside a border of colour 15:
// ours stops at the border colour, OpenCV's fills the seed's 4-connected
// colour, which is the same region.
inline std::uint8_t FloodColor(int i) {
  return static_cast<std::uint8_t>(1 + (i & 1));
}

// Flood fills as FloodFill runs them (the best instruction set this
// processor has) or in the portable build every processor runs.
template <bool kPortable>
Touch Flood(Surface& s, Point seed, int i) {
  const Fill fill{kSolid.rows, FloodColor(i)};
  if (kPortable) {
    return pc::raster::FloodFillWith(pc::raster::InstructionSet::kPortable, s, seed, kInk, fill);
  }
  return pc::raster::FloodFill(s, seed, kInk, fill);
}

template <bool kPortable = false>
struct FloodWholeScreen {
  static constexpr const char* kName =
      kPortable ? "flood_whole_screen_portable" : "flood_whole_screen";
  static constexpr const char* kLabel = kPortable ? "flood fill, whole screen in a frame (portable)"
                                                  : "flood fill, whole screen in a frame";
  // A frame one pixel in from the edges, with six ellipses to flow around.
  static void Prepare(Page& p) {
    Surface s = p.surface();
    const Point frame[] = {{1, 1}, {638, 1}, {638, 478}, {1, 478}};
    for (int k = 0; k < 4; ++k) pc::raster::DrawLine(s, frame[k], frame[(k + 1) % 4], kInk, kThin);
    for (int k = 0; k < 6; ++k) {
      pc::raster::DrawEllipseArc(s, {80 + 95 * k, 240}, 0, 360, 30, 60, kInk, kThin);
    }
  }
  static Touch Ours(Surface& s, int i) { return Flood<kPortable>(s, {5, 5}, i); }
  static void Theirs(cv::Mat& m, int i) {
    cv::floodFill(m, cv::Point(5, 5), FloodColor(i), nullptr, 0, 0, 4);
  }
};

template <bool kPortable = false>
struct FloodRegion {
  static constexpr const char* kName = kPortable ? "flood_100x50_portable" : "flood_100x50";
  static constexpr const char* kLabel =
      kPortable ? "flood fill, 100 x 50 region (portable)" : "flood fill, 100 x 50 region";
  static void Prepare(Page& p) {
    Surface s = p.surface();
    const Point frame[] = {{199, 199}, {300, 199}, {300, 250}, {199, 250}};
    for (int k = 0; k < 4; ++k) pc::raster::DrawLine(s, frame[k], frame[(k + 1) % 4], kInk, kThin);
  }
  static Touch Ours(Surface& s, int i) { return Flood<kPortable>(s, {250, 225}, i); }
  static void Theirs(cv::Mat& m, int i) {
    cv::floodFill(m, cv::Point(250, 225), FloodColor(i), nullptr, 0, 0, 4);
  }
};

// Blocks: read from `From` and put back one pixel to the right, as a moving
// picture does, on a page of varied colours so that every put changes it.
template <int X, int Y, int W, int H>
struct Block {
  static constexpr int kX = X, kY = Y, kW = W, kH = H;
  static std::uint8_t* Buffer() {
    static std::vector<std::uint8_t> buffer(static_cast<std::size_t>(W) * H);
    return buffer.data();
  }
  static cv::Mat BufferMat() { return cv::Mat(H, W, CV_8UC1, Buffer()); }
  static void Prepare(Page& p) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) p.bytes[y * kWidth + x] = (3 * x + y / 4) & 15;
    }
  }
  static Touch Read(Surface& s) {
    return pc::raster::ReadBlock(s, {X, Y}, {X + W - 1, Y + H - 1}, Buffer());
  }
  static Touch Put(Surface& s) { return pc::raster::WriteBlock(s, {X + 1, Y}, W, H, Buffer(), 0); }
  static void ReadTheirs(cv::Mat& m) {
    cv::Mat out = BufferMat();
    m(cv::Rect(X, Y, W, H)).copyTo(out);
  }
  static void PutTheirs(cv::Mat& m) { BufferMat().copyTo(m(cv::Rect(X + 1, Y, W, H))); }
  // The limits copy rows of a width known only at run time, as our core
  // does: a copy of a width fixed at compile time would be inlined.
  static std::size_t Width() {
    std::size_t w = W;
    benchmark::DoNotOptimize(w);
    return w;
  }
  static void ReadRows(const std::uint8_t* page) {
    const std::size_t w = Width();
    for (int r = 0; r < H; ++r) std::memcpy(Buffer() + r * w, page + (Y + r) * kWidth + X, w);
  }
  static void PutRows(std::uint8_t* page) {
    const std::size_t w = Width();
    for (int r = 0; r < H; ++r) std::memcpy(page + (Y + r) * kWidth + X + 1, Buffer() + r * w, w);
  }
};

template <class B>
struct BlockRead : B {
  static Touch Ours(Surface& s, int) { return B::Read(s); }
  static void Theirs(cv::Mat& m, int) { B::ReadTheirs(m); }
  static void Limit(std::uint8_t* page, int) { B::ReadRows(page); }
};
template <class B>
struct BlockPut : B {
  static Touch Ours(Surface& s, int) { return B::Put(s); }
  static void Theirs(cv::Mat& m, int) { B::PutTheirs(m); }
  static void Limit(std::uint8_t* page, int) { B::PutRows(page); }
};
template <class B>
struct BlockReadPut : B {
  static Touch Ours(Surface& s, int) {
    Touch t = B::Read(s);
    t += B::Put(s);
    return t;
  }
  static void Theirs(cv::Mat& m, int) {
    B::ReadTheirs(m);
    B::PutTheirs(m);
  }
  static void Limit(std::uint8_t* page, int) {
    B::ReadRows(page);
    B::PutRows(page);
  }
};

using BigBlock = Block<28, 328, 215, 126>;
using SmallBlock = Block<300, 100, 101, 81>;

struct BigBlockReadPut : BlockReadPut<BigBlock> {
  static constexpr const char* kName = "block_read_put_215x126";
  static constexpr const char* kLabel = "block read and put back 215 x 126";
};
struct SmallBlockReadPut : BlockReadPut<SmallBlock> {
  static constexpr const char* kName = "block_read_put_101x81";
  static constexpr const char* kLabel = "block read and put back 101 x 81";
};
struct BigBlockRead : BlockRead<BigBlock> {
  static constexpr const char* kName = "block_read_215x126";
  static constexpr const char* kLabel = "block read 215 x 126";
};
struct BigBlockPut : BlockPut<BigBlock> {
  static constexpr const char* kName = "block_put_215x126";
  static constexpr const char* kLabel = "block put 215 x 126";
};
struct SmallBlockRead : BlockRead<SmallBlock> {
  static constexpr const char* kName = "block_read_101x81";
  static constexpr const char* kLabel = "block read 101 x 81";
};
struct SmallBlockPut : BlockPut<SmallBlock> {
  static constexpr const char* kName = "block_put_101x81";
  static constexpr const char* kLabel = "block put 101 x 81";
};

}  // namespace bench
