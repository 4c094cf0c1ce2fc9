// The page's side is the object `Module.cartoonPage` that player.js hands
// the program when it loads it; each call below goes to one of its methods.
// Times cross as doubles of microseconds.
#include "frontends/web/web_frontend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "frontends/web/page_checkpoints.h"
#include "frontends/web/page_player.h"
#include "timeline/player_settings.h"

namespace pc {
namespace {

// The canvas whose key presses go to the player and the cartoon; the time
// keys pressed anywhere else on the page go to the player too.
constexpr const char* kScreenTarget = "#screen";
// How many of the page's controls are taken at a time; more wait for the
// next time.
constexpr int kControlsAtATime = 16;

EM_JS(int, page_present, (), { return Module.cartoonPage ? 1 : 0; });
EM_JS(double, page_now, (), { return Module.cartoonPage.now(); });
EM_ASYNC_JS(void, page_yield, (double us), { await Module.cartoonPage.yield(us); });
EM_JS(void, page_wake, (), { Module.cartoonPage.wake(); });
// Fills controls[3 * i .. 3 * i + 2] for each control taken: 1 and t for a
// seek; 2, numerator and denominator for a speed; 3 and 1 or 0 to pause or
// play; 4 to save the picture on view. Returns how many.
EM_JS(int, page_take_controls, (double* controls, int most), {
  const taken = Module.cartoonPage.takeControls(most);
  for (let i = 0; i < taken.length; i++) {
    const c = taken[i];
    const code = c.kind == 'seek'    ? [ 1, c.t, 0 ]
                 : c.kind == 'speed' ? [ 2, c.num, c.den ]
                 : c.kind == 'shot'  ? [ 4, 0, 0 ]
                                     : [ 3, c.paused ? 1 : 0, 0 ];
    HEAPF64.set(code, (controls >> 3) + 3 * i);
  }
  return taken.length;
});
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
EM_JS(void, page_play, (const std::int16_t* samples, int count),
      { Module.cartoonPage.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count)); });
EM_JS(void, page_clear_sound, (), { Module.cartoonPage.clearSound(); });
// A time that is not known crosses as -1; the moment a seek goes to as -1
// when none takes its time, or -2 for the end; the ends of the stretch that
// loops as -1 when not set.
EM_JS(void, page_state,
      (double position, double end, double open_until, int speed_num, int speed_den, int paused,
       int waiting, int help, int ended, int exit_code, int past_end, double seeking,
       int loop_whole, double loop_from, double loop_until),
      {
        Module.cartoonPage.state({
          position,
          end : end < 0 ? null : end,
          openUntil : open_until < 0 ? null : open_until,
          speed : {num : speed_num, den : speed_den},
          paused : paused != 0,
          waiting : waiting != 0,
          help : help != 0,
          exitCode : ended != 0 ? exit_code : null,
          pastEnd : past_end != 0,
          seeking : seeking == -1 ? null
          : seeking == -2         ? 'end'
                                  : seeking,
          loop : {
            whole : loop_whole != 0,
            from : loop_from < 0 ? null : loop_from,
            until : loop_until < 0 ? null : loop_until
          },
        });
      });
// rgb: width x height pixels of three bytes, the picture on view at `t`.
EM_JS(void, page_save_picture, (const std::uint8_t* rgb, int width, int height, double t), {
  Module.cartoonPage.savePicture(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height, t);
});
// marks: count pairs of a time and a kind (0 a wait, 1 a graphics mode, 2
// the text mode).
EM_JS(void, page_marks, (const double* marks, int count), {
  const kinds = [ 'wait', 'graphics', 'text' ];
  const pairs = HEAPF64.subarray(marks >> 3, (marks >> 3) + 2 * count);
  const shown = [];
  for (let i = 0; i < count; i++) shown.push({t : pairs[2 * i], kind : kinds[pairs[2 * i + 1]]});
  Module.cartoonPage.marks(shown);
});
// keys: one line a key, its keys and what it does parted by a tab.
EM_JS(void, page_time_keys, (const char* keys), {
  const lines = UTF8ToString(keys).split('\n');
  const table = [];
  for (const line of lines) table.push(line.split('\t'));
  Module.cartoonPage.timeKeys(table);
});
// lines: one line a subtitle, its kind ("text" or "caption"), its English
// and its Russian parted by tabs.
EM_JS(void, page_subtitles, (const char* lines), {
  const text = UTF8ToString(lines);
  const shown = [];
  for (const line of text ? text.split('\n') : []) {
    const[kind, english, russian] = line.split('\t');
    shown.push({caption : kind == 'caption', english, russian});
  }
  Module.cartoonPage.subtitles(shown);
});
EM_JS(void, page_ended, (int exit_code), { Module.cartoonPage.ended(exit_code); });
// Hands the page the way to remove this module's key listeners, for a run
// that fails: it never comes to PlayerPage's destructor, and its listeners
// would go on calling into it.
EM_JS(void, page_key_listeners, (),
      { Module.cartoonPage.keyListeners(function() { JSEvents.removeAllEventListeners(); }); });

double TimeOrUnknown(const std::optional<Micros>& t) {
  return t ? static_cast<double>(*t) : -1;
}

EM_BOOL OnPictureKeyDown(int, const EmscriptenKeyboardEvent* event, void* page);
EM_BOOL OnPageKeyDown(int, const EmscriptenKeyboardEvent* event, void* page);

BrowserKey PressOf(const EmscriptenKeyboardEvent& event) {
  return {event.key,         event.code,         event.ctrlKey != 0, event.shiftKey != 0,
          event.altKey != 0, event.metaKey != 0, event.repeat != 0};
}

// The page; its key presses go to the player until it is gone.
class PlayerPage final : public BrowserPage {
 public:
  ~PlayerPage() override {
    emscripten_set_keydown_callback(kScreenTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  }

  // A press on the picture reaches the picture's listener first and then,
  // as it bubbles up, the document's, which leaves it alone.
  void ListenForKeys(PageHost* host) {
    host_ = host;
    emscripten_set_keydown_callback(kScreenTarget, this, EM_TRUE, OnPictureKeyDown);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                    OnPageKeyDown);
    page_key_listeners();
  }
  bool PictureKeyDown(const BrowserKey& press) {
    on_picture_ = true;
    return host_->KeyDown(press);
  }
  bool PageKeyDown(const BrowserKey& press) {
    const bool on_picture = std::exchange(on_picture_, false);
    return !on_picture && host_->KeyDownOffPicture(press);
  }

  Micros Now() override { return static_cast<Micros>(page_now()); }
  void Yield(Micros us) override { page_yield(static_cast<double>(us)); }
  void Wake() override { page_wake(); }
  void TakeControls(std::vector<ViewerInput>& input) override {
    double taken[3 * kControlsAtATime];
    const int count = page_take_controls(taken, kControlsAtATime);
    for (int i = 0; i < count; ++i) {
      const double* control = taken + 3 * i;
      const int kind = static_cast<int>(control[0]);
      if (kind == 1) input.emplace_back(SeekTo{static_cast<Micros>(control[1])});
      if (kind == 2) {
        input.emplace_back(
            ChooseSpeed{{static_cast<int>(control[1]), static_cast<int>(control[2])}});
      }
      if (kind == 3) input.emplace_back(ChoosePaused{control[1] != 0});
      if (kind == 4) host_->SaveShot();
    }
  }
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
  void Play(std::span<const std::int16_t> samples) override {
    page_play(samples.data(), static_cast<int>(samples.size()));
  }
  void ClearSound() override { page_clear_sound(); }
  void ShowState(const PlayerState& s) override {
    const std::optional<RunEnd>& end = s.map.end();
    page_state(static_cast<double>(s.position), end ? static_cast<double>(end->t) : -1,
               TimeOrUnknown(s.map.open_until()), s.speed.num, s.speed.den, s.paused, s.waiting,
               s.help, s.ended.has_value(), s.ended.value_or(0), s.past_end,
               !s.seeking             ? -1
               : *s.seeking == kNever ? -2
                                      : static_cast<double>(*s.seeking),
               s.loop.whole, TimeOrUnknown(s.loop.from), TimeOrUnknown(s.loop.until));
  }
  void ShowMarks(std::span<const RunMark> marks) override {
    std::vector<double> pairs;
    for (const RunMark& mark : marks) {
      pairs.push_back(static_cast<double>(mark.t));
      pairs.push_back(static_cast<double>(mark.kind));
    }
    page_marks(pairs.data(), static_cast<int>(marks.size()));
  }
  void ShowTimeKeys(std::span<const TimeKey> keys) override {
    std::string lines;
    for (const TimeKey& key : keys) {
      if (!lines.empty()) lines += '\n';
      lines.append(key.keys).append("\t").append(key.what);
    }
    page_time_keys(lines.c_str());
  }
  void ShowSubtitles(std::span<const SubtitleText> lines) override {
    std::string text;
    for (const SubtitleText& line : lines) {
      if (!text.empty()) text += '\n';
      text.append(line.caption ? "caption" : "text")
          .append("\t")
          .append(line.english)
          .append("\t")
          .append(line.russian);
    }
    page_subtitles(text.c_str());
  }
  void Ended(int exit_code) override { page_ended(exit_code); }
  void SavePicture(const RgbImage& picture, Micros t) override {
    page_save_picture(picture.rgb.data(), picture.width, picture.height, static_cast<double>(t));
  }

 private:
  PageHost* host_ = nullptr;
  bool on_picture_ = false;  // the press under way was the picture's
};

EM_BOOL OnPictureKeyDown(int, const EmscriptenKeyboardEvent* event, void* page) {
  return static_cast<PlayerPage*>(page)->PictureKeyDown(PressOf(*event)) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnPageKeyDown(int, const EmscriptenKeyboardEvent* event, void* page) {
  return static_cast<PlayerPage*>(page)->PageKeyDown(PressOf(*event)) ? EM_TRUE : EM_FALSE;
}

}  // namespace

Expected<std::unique_ptr<Frontend>> MakeWebFrontend(const MachineSettings& machine) {
  if (page_present() == 0) return Missing("not loaded by a player page (no Module.cartoonPage)");
  // The page puts the moment, the speed and the pause it starts with in the
  // environment, as the launcher does.
  Expected<PlayerOptions> options = ReadPlayerOptions(machine);
  if (!options) return options.error();
  static PageCheckpoints checkpoints;
  options->checkpoints = &checkpoints;
  auto page = std::make_unique<PlayerPage>();
  PlayerPage& listening = *page;
  PagePlayer made = MakePagePlayer(std::move(page), std::move(*options));
  listening.ListenForKeys(made.host);
  return std::unique_ptr<Frontend>(std::move(made.player));
}

}  // namespace pc
