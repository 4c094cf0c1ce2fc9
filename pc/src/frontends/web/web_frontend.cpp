// The page's side is the object `Module.cartoonPage` that player.js hands
// the program when it loads it; each call below goes to one of its methods.
// Times cross as doubles of microseconds.
#include "frontends/web/web_frontend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "frontends/web/web_player.h"

namespace pc {
namespace {

// The canvas whose key presses go to the program.
constexpr const char* kScreenTarget = "#screen";

EM_JS(int, page_present, (), { return Module.cartoonPage ? 1 : 0; });
EM_JS(double, page_now, (), { return Module.cartoonPage.now(); });
EM_ASYNC_JS(void, page_yield, (double us), { await Module.cartoonPage.yield(us); });
// Fills view[0..3] with the canvas's width and height in device pixels, 1
// for the nearest filter (0 for even) and 1 for the monitor's look.
EM_JS(void, page_view, (int* view), {
  const shown = Module.cartoonPage.view();
  HEAP32.set([ shown.width, shown.height, shown.nearest ? 1 : 0, shown.monitor ? 1 : 0 ],
             view >> 2);
});
EM_JS(void, page_show,
      (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
        Module.cartoonPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x,
                                y, w, h);
      });
EM_JS(void, page_retrace, (double t), { Module.cartoonPage.retrace(t); });
EM_JS(void, page_play, (const std::int16_t* samples, int count),
      { Module.cartoonPage.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count)); });
EM_JS(int, page_holds, (double t), { return Module.cartoonPage.holds(t) ? 1 : 0; });
EM_JS(int, page_stop_requested, (), { return Module.cartoonPage.stopRequested() ? 1 : 0; });
EM_JS(void, page_ended, (int exit_code), { Module.cartoonPage.ended(exit_code); });

// The page; the canvas's key presses go to the player until it is gone.
class PlayerPage final : public BrowserPage {
 public:
  ~PlayerPage() override {
    emscripten_set_keydown_callback(kScreenTarget, nullptr, EM_TRUE, nullptr);
  }

  Micros Now() override { return static_cast<Micros>(page_now()); }
  void Yield(Micros us) override { page_yield(static_cast<double>(us)); }
  CanvasView View() override {
    int view[4] = {};
    page_view(view);
    return {view[0],
            view[1],
            {view[2] != 0 ? ScaleFilter::kNearest : ScaleFilter::kEven, view[3] != 0}};
  }
  void Show(const CanvasPicture& picture) override {
    const Region& part = picture.changed;
    page_show(picture.rgba.data(), picture.width, picture.height, part.x, part.y, part.w, part.h);
  }
  void Retrace(Micros t) override { page_retrace(static_cast<double>(t)); }
  void Play(std::span<const std::int16_t> samples) override {
    page_play(samples.data(), static_cast<int>(samples.size()));
  }
  bool Holds(Micros t) override { return page_holds(static_cast<double>(t)) != 0; }
  bool StopRequested() override { return page_stop_requested() != 0; }
  void Ended(int exit_code) override { page_ended(exit_code); }
};

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* player) {
  const BrowserKey press{event->key,           event->code,        event->ctrlKey != 0,
                         event->shiftKey != 0, event->altKey != 0, event->metaKey != 0};
  return static_cast<WebPlayer*>(player)->KeyDown(press) ? EM_TRUE : EM_FALSE;
}

}  // namespace

Expected<std::unique_ptr<Frontend>> MakeWebFrontend() {
  if (page_present() == 0) return Missing("not loaded by a player page (no Module.cartoonPage)");
  auto player = std::make_unique<WebPlayer>(std::make_unique<PlayerPage>());
  emscripten_set_keydown_callback(kScreenTarget, player.get(), EM_TRUE, OnKeyDown);
  return std::unique_ptr<Frontend>(std::move(player));
}

}  // namespace pc
