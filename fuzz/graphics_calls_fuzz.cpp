// Sequences of graphics calls with arbitrary 16-bit arguments on a machine
// of the period profile: every mode, page, colour, line style, fill pattern
// and text style, extreme and negative coordinates, huge radii and sizes,
// blocks of any size put anywhere, text of any length. Each input starts a
// fresh machine and runs up to kMaxCalls calls:
//
//   - no crash, no sanitizer report (a write outside the pages is one), no
//     exception escaping the library;
//   - each call costs at most kMaxCallTime of virtual time: the pixels it
//     touches are bounded (a full-screen flood fill costs well under it);
//   - before each mode set and at the end, every pixel of every page is a
//     colour index 0..15, and a page that was never the active one is as
//     the mode set left it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "clock/profile.h"
#include "machine/machine.h"
#include "machine/run_loop.h"
#include "pc/graph.h"
#include "pc/runtime.h"

namespace {

constexpr int kMaxCalls = 128;
constexpr pc::Micros kMaxCallTime = 2000000;

class QuietFrontend : public pc::Frontend {
 public:
  void OnEvent(pc::Micros, const pc::MachineEvent&) override {}
  void OnRetrace(pc::Micros, const pc::Screen&, bool) override {}
  void PollKeys(pc::Micros, pc::KeySink&) override {}
  pc::Micros NextKeyDue(pc::Micros) override { return pc::kNever; }
  pc::Micros Deadline() const override { return pc::kNever; }
  bool QuitRequested() const override { return false; }
  pc::RunMemory* Memory() override { return nullptr; }
  void OnEnd(pc::Micros, int, const pc::Screen&) override {}
};

// The fuzzer's bytes as arguments; zeros once they run out.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() { return U16() | (static_cast<std::uint32_t>(U16()) << 16); }
  std::string Text(std::size_t n) {
    std::string s;
    while (s.size() < n && !empty()) s.push_back(static_cast<char>(U8()));
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

Input* input = nullptr;

[[noreturn]] void Finding(const char* what, int op) {
  std::fprintf(stderr, "graphics_calls: %s after call %d\n", what, op);
  std::abort();
}

constexpr int kCallKinds = 33;

// Whether call `op` sets a mode, which clears every page.
bool IsModeSet(int op) {
  return op <= 1;
}

void Call(int op, Input& in, pc::ImageBlock (&blocks)[2]) {
  using namespace pc;
  switch (op) {
    case 0: {
      std::int16_t driver = in.I16(), mode = in.I16();
      InitGraph(driver, mode, CARTOONS_BIN_DIR);
      break;
    }
    case 1:
      SetGraphMode(in.I16());
      break;
    case 2:
      SetActivePage(in.U16());
      break;
    case 3:
      SetVisualPage(in.U16());
      break;
    case 4:
      SetColor(in.U16());
      break;
    case 5:
      SetBkColor(in.U16());
      break;
    case 6: {
      const std::uint16_t style = in.U16(), pattern = in.U16(), thickness = in.U16();
      SetLineStyle(style, pattern, thickness);
      break;
    }
    case 7: {
      const std::uint16_t pattern = in.U16(), color = in.U16();
      SetFillStyle(pattern, color);
      break;
    }
    case 8: {
      const std::uint16_t font = in.U16(), direction = in.U16(), size = in.U16();
      SetTextStyle(font, direction, size);
      break;
    }
    case 9: {
      const std::uint16_t horiz = in.U16(), vert = in.U16();
      SetTextJustify(horiz, vert);
      break;
    }
    case 10: {
      const std::int16_t reg = in.I16(), r = in.I16(), g = in.I16(), b = in.I16();
      SetRGBPalette(reg, r, g, b);
      break;
    }
    case 11: {
      const std::uint16_t x = in.U16(), y = in.U16();
      SetAspectRatio(x, y);
      break;
    }
    case 12: {
      const std::int16_t x = in.I16(), y = in.I16();
      MoveTo(x, y);
      break;
    }
    case 13: {
      const std::int16_t dx = in.I16(), dy = in.I16();
      LineRel(dx, dy);
      break;
    }
    case 14: {
      const std::int16_t x1 = in.I16(), y1 = in.I16(), x2 = in.I16(), y2 = in.I16();
      Line(x1, y1, x2, y2);
      break;
    }
    case 15: {
      const std::int16_t x1 = in.I16(), y1 = in.I16(), x2 = in.I16(), y2 = in.I16();
      Rectangle(x1, y1, x2, y2);
      break;
    }
    case 16: {
      const std::int16_t x = in.I16(), y = in.I16();
      Circle(x, y, in.U16());
      break;
    }
    case 17: {
      const std::int16_t x = in.I16(), y = in.I16();
      const std::uint16_t start = in.U16(), end = in.U16(), r = in.U16();
      Arc(x, y, start, end, r);
      break;
    }
    case 18: {
      const std::int16_t x = in.I16(), y = in.I16();
      const std::uint16_t start = in.U16(), end = in.U16(), rx = in.U16(), ry = in.U16();
      Ellipse(x, y, start, end, rx, ry);
      break;
    }
    case 19: {
      const std::int16_t x = in.I16(), y = in.I16();
      PutPixel(x, y, in.U16());
      break;
    }
    case 20: {
      const std::int16_t x1 = in.I16(), y1 = in.I16(), x2 = in.I16(), y2 = in.I16();
      Bar(x1, y1, x2, y2);
      break;
    }
    case 21: {
      const std::int16_t x = in.I16(), y = in.I16();
      const std::uint16_t rx = in.U16(), ry = in.U16();
      FillEllipse(x, y, rx, ry);
      break;
    }
    case 22: {
      const std::int16_t x = in.I16(), y = in.I16();
      const std::uint16_t start = in.U16(), end = in.U16(), rx = in.U16(), ry = in.U16();
      Sector(x, y, start, end, rx, ry);
      break;
    }
    case 23: {
      const std::int16_t x = in.I16(), y = in.I16();
      const std::uint16_t start = in.U16(), end = in.U16(), r = in.U16();
      PieSlice(x, y, start, end, r);
      break;
    }
    case 24: {
      std::vector<PointType> points(in.U8() % 64);
      for (PointType& p : points) p = {in.I16(), in.I16()};
      FillPoly(points);
      break;
    }
    case 25: {
      const std::int16_t x = in.I16(), y = in.I16();
      FloodFill(x, y, in.U16());
      break;
    }
    case 26:
      OutText(in.Text(in.U16()));
      break;
    case 27: {
      const std::int16_t x = in.I16(), y = in.I16();
      OutTextXY(x, y, in.Text(in.U16()));
      break;
    }
    case 28: {
      ImageBlock& block = blocks[in.U8() & 1];
      block = GetMem(in.U32());
      break;
    }
    case 29: {
      const std::int16_t x1 = in.I16(), y1 = in.I16(), x2 = in.I16(), y2 = in.I16();
      GetImage(x1, y1, x2, y2, blocks[in.U8() & 1]);
      break;
    }
    case 30: {
      const std::int16_t x = in.I16(), y = in.I16();
      const ImageBlock& block = blocks[in.U8() & 1];
      PutImage(x, y, block, in.U16());
      break;
    }
    case 31: {
      const std::int16_t x1 = in.I16(), y1 = in.I16(), x2 = in.I16(), y2 = in.I16();
      (void)ImageSize(x1, y1, x2, y2);
      break;
    }
    default:
      ClearDevice();
      break;
  }
  (void)GraphResult();
}

// The pixels of page `page`.
pc::raster::Surface Page(pc::VideoCard& card, int page) {
  const int active = card.active_page();
  card.SetActivePage(page);
  const pc::raster::Surface s = card.ActiveSurface();
  card.SetActivePage(active);
  return s;
}

std::size_t PixelCount(const pc::raster::Surface& s) {
  return static_cast<std::size_t>(s.width) * s.height;
}

// The checks run over every pixel after every call: plain loops left out of
// the coverage the fuzzer traces and of the address checks (they read whole
// pages), which would otherwise cost most of its time.
__attribute__((no_sanitize("coverage", "address"))) bool AllBelow16(const std::uint8_t* p,
                                                                    std::size_t n) {
  std::uint8_t all = 0;
  for (std::size_t i = 0; i < n; ++i) all |= p[i];
  return all < 16;
}

__attribute__((no_sanitize("coverage", "address"))) bool Same(const std::uint8_t* a,
                                                              const std::uint8_t* b,
                                                              std::size_t n) {
  std::uint8_t differ = 0;
  for (std::size_t i = 0; i < n; ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

// The pages as they were when the mode was set, and which of them calls have
// drawn on since (the active page of each call): every pixel must be a
// colour index, and a page no call drew on must be as it was.
class PageWatch {
 public:
  void Start(pc::VideoCard& card) {
    drawn_ = 0;
    pages_.resize(static_cast<std::size_t>(card.mode().pages));
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      const pc::raster::Surface s = Page(card, static_cast<int>(p));
      pages_[p].assign(s.pixels, s.pixels + PixelCount(s));
    }
  }
  void Drawing(int page) { drawn_ |= 1u << page; }
  void Check(pc::VideoCard& card, int op) const {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      const pc::raster::Surface s = Page(card, static_cast<int>(p));
      if (!AllBelow16(s.pixels, PixelCount(s))) Finding("a pixel that is no colour index", op);
      if ((drawn_ >> p & 1) == 0 && !Same(pages_[p].data(), s.pixels, pages_[p].size())) {
        Finding("a page no call drew on changed", op);
      }
    }
  }

 private:
  std::vector<std::vector<std::uint8_t>> pages_;
  unsigned drawn_ = 0;
};

void Calls() {
  using namespace pc;
  Input& in = *input;
  std::int16_t driver = VGA, mode = static_cast<std::int16_t>(in.U8() % 3);
  InitGraph(driver, mode, CARTOONS_BIN_DIR);
  if (GraphResult() != grOk) Finding("InitGraph failed on the built driver", -1);
  VideoCard& card = Machine::Get().card();
  ImageBlock blocks[2];
  PageWatch watch;
  watch.Start(card);
  int op = -1;
  for (int n = 0; n < kMaxCalls && !in.empty(); ++n) {
    op = in.U8() % kCallKinds;
    if (IsModeSet(op)) watch.Check(card, op);
    watch.Drawing(card.active_page());
    const Micros start = Machine::Get().now();
    Call(op, in, blocks);
    if (Machine::Get().now() - start > kMaxCallTime) Finding("unbounded work", op);
    if (IsModeSet(op)) watch.Start(card);
  }
  watch.Check(card, op);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  input = &in;
  pc::MachineSettings settings;
  settings.program = "fuzz";
  settings.profile = pc::FindProfile("period");
  settings.driver_dir = CARTOONS_BIN_DIR;
  QuietFrontend frontend;
  if (pc::RunMachine(settings, frontend, Calls) == pc::kExitProgramError) {
    Finding("an exception escaped", -1);
  }
  input = nullptr;
  return 0;
}
