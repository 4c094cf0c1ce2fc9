// PlayerHost: what a player (timeline/player.h) needs of the window or the
// page it plays in: the wall clock, the viewer's input, a place for the
// picture, the sound and the state. The player decides what plays when;
// the host only shows, sounds and listens, so one player serves every
// interactive frontend, and a test's fake host drives it in simulated time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "clock/micros.h"
#include "keyboard/key_stroke.h"
#include "timeline/loop_rule.h"
#include "timeline/run_map.h"
#include "timeline/speed.h"
#include "timeline/subtitle_track.h"
#include "timeline/time_keys.h"
#include "video/screen.h"

namespace pc {

// What the viewer did: a key for the cartoon, a time control, a seek to a
// moment (the timeline bar, the page's scrubber), a speed picked from a list
// or a play button's pause or play (where a key steps through the speeds and
// toggles the pause), or stop (a closed window).
struct SeekTo {
  Micros t = 0;
};
// A speed not in the table (timeline/speed.h) changes nothing.
struct ChooseSpeed {
  Speed speed;
};
struct ChoosePaused {
  bool paused = false;
};
struct ViewerQuit {};
// TimeCommand::kToTenth with its digit: to 0 %, 10 % ... 90 % of the run's
// length (of as far as it is known to go without one).
struct ToTenth {
  int tenth = 0;
  friend bool operator==(ToTenth, ToTenth) = default;
};
using ViewerInput =
    std::variant<KeyStroke, TimeCommand, SeekTo, ChooseSpeed, ChoosePaused, ViewerQuit, ToTenth>;

// What the viewer is shown of the player: the moment on view, what is known
// of the run's course, and how it plays.
struct PlayerState {
  // How long a seek goes on before the viewer is told that it is under way.
  static constexpr Micros kSeekingSaidAfter = 500 * kMicrosPerMilli;

  Micros position = 0;
  RunMap map{};
  Speed speed = kNormalSpeed;
  bool paused = false;
  bool waiting = false;        // the program waits for a key
  bool help = false;           // the viewer asked for the table of time keys
  std::optional<int> ended{};  // the program's exit code once it ended
  bool past_end = false;       // the last seek asked for a moment after the end
  // The moment a seek is on its way to, once it has taken kSeekingSaidAfter
  // (kNever: the end).
  std::optional<Micros> seeking{};
  Loop loop{};  // what is played again
  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

class PlayerHost {
 public:
  virtual ~PlayerHost() = default;

  // A monotonic wall clock, in microseconds.
  virtual Micros WallNow() = 0;
  // Whether WallNow is the host's steady clock (clock/steady_clock.h),
  // which a run in another process may read for itself.
  virtual bool WallIsSteadyClock() const { return false; }
  // Handles the host's events until wall time `until` or until the viewer
  // does something, whichever comes first, adding what the viewer did to
  // `input`; `until` in the past only looks. kNever waits for the viewer
  // alone, costing no processor time meanwhile.
  virtual void Wait(Micros until, std::vector<ViewerInput>& input) = 0;
  // The picture of the screen at virtual time t, to be shown next.
  virtual void TakePicture(Micros t, const Screen& screen) = 0;
  // Puts the picture taken last on view.
  virtual void ShowPicture() = 0;
  // Sound: samples at kSoundRate queued after those before, or all queued
  // sound dropped (a seek).
  virtual void QueueSound(std::span<const std::int16_t> samples) = 0;
  virtual void ClearSound() = 0;
  // The player's state changed; its position is part of it, so this comes
  // at every retrace shown while playing.
  virtual void ShowState(const PlayerState& state) = 0;
  // The subtitles and captions of the moment on view, in the order they
  // came (none: nothing to show), whenever they change.
  virtual void ShowSubtitles(std::span<const SubtitleText> lines) = 0;
  // Console text the program wrote, in UTF-8, once however often the run is
  // played again.
  virtual void WriteConsole(std::string_view utf8) = 0;
  // At every retrace, shown or hurried through: a host that must be given
  // control now and then (the page) takes it here when it is due.
  virtual void StayResponsive() = 0;
  // The run under way was resumed from a checkpoint (timeline/checkpoints.h).
  // A host that lives in the run's own memory (the page's) then finds itself
  // as it was when the checkpoint was kept: it forgets what it took in then
  // and did not hand on, and shows the whole picture again next, for what is
  // on view is what it showed since. A host outside the run has nothing to
  // forget.
  virtual void Resumed() {}
  // The program has ended for good with `exit_code` (the viewer closed it,
  // or it ended at its end), its last picture on view.
  virtual void Closed(int exit_code) = 0;
};

}  // namespace pc
