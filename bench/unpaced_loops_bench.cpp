// The loops that run as fast as the machine draws, modelled with the same
// kinds of platform calls, under the default profile. Each benchmark reports
// `virtual_s`: how long the loop takes in virtual time, that is on screen.
#include <benchmark/benchmark.h>

#include "machine/machine.h"
#include "machine_harness.h"
#include "pc/console.h"
#include "pc/graph.h"
#include "pc/runtime.h"

namespace {

using pc::testing::FakeRun;

void Report(benchmark::State& state, const std::function<void()>& body) {
  double virtual_s = 0;
  for (auto _ : state) {
    FakeRun run;
    run.profile = "period";
    pc::Micros begin = 0, end = 0;
    pc::testing::RunOnMachine(run, [&] {
      std::int16_t driver = pc::Detect, mode = 0;
      pc::InitGraph(driver, mode, CARTOONS_BIN_DIR);
      begin = pc::Machine::Get().now();
      body();
      end = pc::Machine::Get().now();
    });
    virtual_s = static_cast<double>(end - begin) / pc::kMicrosPerSecond;
  }
  state.counters["virtual_s"] = virtual_s;
}

// 26 frames of: clear, background colour, a tank of outlines and hatched
// flood fills (turret, barrel, hull, track, wheels).
void TankDrive(benchmark::State& state) {
  Report(state, [] {
    for (int offset = 0; offset <= 25; ++offset) {
      const auto x = [offset](int v) { return static_cast<std::int16_t>(v - offset); };
      pc::ClearDevice();
      pc::SetBkColor(5);
      pc::SetColor(2);
      pc::Line(x(320), 300, x(420), 300);
      pc::Ellipse(x(340), 300, 90, 180, 20, 15);
      pc::Ellipse(x(400), 300, 0, 90, 20, 15);
      pc::Line(x(340), 285, x(400), 285);
      pc::SetFillStyle(pc::BkSlashFill, 7);
      pc::FloodFill(x(340), 294, 2);
      pc::Line(x(320), 296, x(250), 296);
      pc::Line(x(250), 296, x(250), 291);
      pc::Line(x(250), 291, x(323), 291);
      pc::FloodFill(x(300), 293, 2);
      pc::Line(x(285), 300, x(435), 300);
      pc::Line(x(285), 300, x(265), 315);
      pc::Line(x(435), 300, x(440), 315);
      pc::Line(x(256), 315, x(440), 315);
      pc::FloodFill(x(300), 310, 2);
      pc::Line(x(240), 330, x(453), 330);
      pc::Ellipse(x(255), 330, 90, 180, 15, 15);
      pc::Ellipse(x(438), 330, 0, 90, 15, 15);
      pc::FloodFill(x(255), 325, 2);
      for (int k = 0; k < 8; ++k) {
        pc::Ellipse(x(270 + 23 * k), 330, 180, 0, 10, 10);
        pc::SetFillStyle(pc::SolidFill, 8);
        pc::FloodFill(x(270 + 23 * k), 333, 2);
      }
      pc::Line(x(270), 340, x(431), 340);
    }
  });
}

// A 215 x 126 block put 600 times one pixel further right (396 of them drawn).
void TruckDrive(benchmark::State& state) {
  Report(state, [] {
    pc::ImageBlock block = pc::GetMem(pc::ImageSize(28, 328, 242, 453));
    pc::GetImage(28, 328, 242, 453, block);
    for (int i = 1; i <= 600; ++i) pc::PutImage(static_cast<std::int16_t>(i + 29), 328, block, 0);
  });
}

// 378 passes of: bowl circle and line, stand outline and flood fill, the
// fish's outline (4 ellipses, 12 lines) erased and drawn again.
void AquariumLap(benchmark::State& state) {
  Report(state, [] {
    for (int pass = 0; pass < 378; ++pass) {
      pc::SetColor(5);
      pc::Circle(310, 180, 260);
      pc::Line(121, 1, 500, 1);
      pc::SetColor(4);
      pc::SetFillStyle(pc::SolidFill, 2);
      pc::Rectangle(500, 440, 125, 480);
      pc::FloodFill(325, 460, 4);
      for (int color : {0, 14}) {
        const std::int16_t x = static_cast<std::int16_t>(200 + pass / 2), y = 210;
        pc::SetColor(static_cast<std::uint16_t>(color));
        pc::Ellipse(x, y, 0, 360, 80, 45);
        pc::Ellipse(x + 33, y - 18, 0, 360, 3, 3);
        pc::Ellipse(x + 30, y - 20, 0, 360, 7, 5);
        pc::Ellipse(x + 50, y - 10, 205, 255, 40, 50);
        for (int k = 0; k < 12; ++k) {
          pc::Line(x - 50 - k, y - 35, x - 125, y - 70 + 10 * k);
        }
      }
    }
  });
}

// 10002 tones with no pause between them.
void TowerChirp(benchmark::State& state) {
  Report(state, [] {
    for (int n = 5000; n >= 0; --n) {
      pc::Sound(static_cast<std::uint16_t>(n + 100));
      pc::Sound(static_cast<std::uint16_t>(1150 - n));
      pc::Delay(0);
    }
    pc::NoSound();
  });
}

BENCHMARK(TankDrive)->Unit(benchmark::kMillisecond);
BENCHMARK(TruckDrive)->Unit(benchmark::kMillisecond);
BENCHMARK(AquariumLap)->Unit(benchmark::kMillisecond);
BENCHMARK(TowerChirp)->Unit(benchmark::kMillisecond);

}  // namespace
