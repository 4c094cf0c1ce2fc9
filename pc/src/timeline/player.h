// Player: the frontend that plays a cartoon in real time for a viewer, on a
// timeline: pause, seek to any moment, jump back and forth, step a retrace
// at a time, play slower or faster. The window and the page each give it a
// host (timeline/player_host.h); everything about time is here, once.
//
// A run is the program and the keys that reached it at their virtual times
// (timeline/run_keys.h). A seek to T brings the run to T exactly: forward,
// the machine hurries on at full speed from where it is; back, the player
// asks for a restart (machine/run_loop.h) and the program runs again from
// its start at full speed with the same keys. Hurrying past a wait for which
// the viewer pressed nothing answers it as the recorder does, Enter 1 s
// after the wait begins, so an untouched run is the recorder's run, and the
// picture on view after a seek to T is the recorder's shot at T, the sound
// from T on its audio.wav from T on. Keys the viewer presses become part of
// the run; playing on after a seek back drops the keys after that moment (a
// new branch), while seeking about without playing keeps them.
//
// Before playing, the player follows the run once at full speed from start
// to end, to know its length and marks for the viewer, and to leave in the
// run memory what makes later seeks fast (machine/run_memory.h). It follows
// a run that does not end by itself up to kSurveyUntil, and spends at most
// survey_budget of the host's wall clock on it: what lies beyond is learnt
// as runs go there.
//
// The subtitles and captions on view follow the run's events
// (timeline/subtitle_track.h): the host is shown the lines of the moment on
// view whenever they change.
//
// When the program ends, its last picture stays on view (unless
// exit_at_end): Enter plays the cartoon again from its start, Esc or a stop
// ends, the time controls seek back into the run, other keys do nothing.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/stop_signals.h"
#include "keyboard/key_schedule.h"
#include "machine/frontend.h"
#include "machine/run_memory.h"
#include "timeline/playback_clock.h"
#include "timeline/player_host.h"
#include "timeline/run_keys.h"
#include "timeline/run_map.h"
#include "timeline/sound_track.h"
#include "timeline/subtitle_track.h"

namespace pc {

struct PlayerOptions {
  Micros at = 0;  // the moment to start at
  Speed speed = kNormalSpeed;
  bool paused = false;
  bool exit_at_end = false;  // end with the program instead of holding its last picture
  Micros survey_budget = 400 * kMicrosPerMilli;
};

class Player final : public Frontend {
 public:
  // How far the survey follows a run that does not end by itself.
  static constexpr Micros kSurveyUntil = 30 * 60 * kMicrosPerSecond;

  Player(PlayerHost& host, PlayerOptions options);

  void OnRunStart() override;
  void OnEvent(Micros t, const MachineEvent& event) override;
  void OnRetrace(Micros t, const Screen& screen, bool changed) override;
  void PollKeys(Micros now, KeySink& keys) override;
  Micros NextKeyDue(Micros now) override;
  Micros Deadline() const override { return mode_ == Mode::kSurvey ? kSurveyUntil : kNever; }
  bool QuitRequested() const override;
  bool RestartRequested() const override { return restart_; }
  void OnEnd(Micros t, int exit_code, const Screen& screen) override;
  void WriteConsole(std::string_view utf8) override;
  RunMemory* Memory() override { return &memory_; }

  const RunKeys& keys() const { return keys_; }
  const RunMap& map() const { return map_; }
  PlayerState state() const;

 private:
  enum class Mode {
    kSurvey,   // following the run to its end, to know it
    kCatchUp,  // hurrying to target_
    kLive,     // in real time
  };

  void Land(Micros t, const Screen& screen);
  void GoLive();
  // Waits until retrace t is due, handling the viewer's input; false when
  // the viewer sent the run elsewhere (a seek, a stop).
  bool Pace(Micros t, const Screen& screen);
  void Handle(const std::vector<ViewerInput>& input);
  void Handle(TimeCommand command);
  void Seek(Micros t);
  // Whether the picture of this retrace would be replaced before it could
  // be seen: at a speed where the next retrace comes soon after it, and a
  // picture was taken only a moment ago.
  bool SoonReplaced() const;
  // What was known of the run after a wait goes, once the viewer leaves the
  // wait alone past the recorder's answer: the run will not go that way.
  void ForgetTheCourseOfAnUnansweredWait(Micros t);
  void TakePictureOf(Micros t, const Screen& screen);
  // Whether a seek is on its way to target_, not yet landed.
  bool Landing() const;
  // Where the viewer's jumps count from: the moment a seek is on its way
  // to, or the moment on view.
  Micros Aim() const;
  // The time from a retrace to the next, rounded up.
  Micros RetracePeriod() const;
  // Asks for the run to begin again and go to target_, as a ghost as far
  // as the memory of earlier runs allows.
  void Restart();
  // The survey followed the run to t, where it ended with `exit_code` or,
  // without one, went on; the run begins again for the viewer.
  void EndSurvey(Micros t, std::optional<int> exit_code);
  void SetSpeed(Speed speed);
  void Deliver(KeySink& keys, KeyStroke key);
  void FeedSound(Micros t);
  void Publish();
  void HoldEnd();

  PlayerHost& host_;
  PlayerOptions options_;
  StopSignalGuard stop_signals_;
  RunKeys keys_;
  RunMemory memory_;
  RunMap map_;
  Mode mode_ = Mode::kSurvey;
  Micros target_ = 0;
  bool restart_ = false;
  bool quit_ = false;

  // This run's.
  std::size_t next_key_ = 0;  // the next of keys_ to deliver while hurrying
  std::optional<Micros> waiting_since_;
  std::optional<int> ended_;
  bool past_end_ = false;
  std::size_t console_writes_ = 0;

  // The viewer's.
  std::deque<KeyStroke> viewer_keys_;
  bool paused_ = false;
  bool help_ = false;
  PlaybackClock clock_;
  SoundTrack sound_;
  SubtitleTrack subtitles_;
  std::optional<std::vector<SubtitleText>> subtitles_shown_;
  std::vector<std::int16_t> samples_;
  std::vector<ViewerInput> input_;
  Micros position_ = 0;     // the moment on view
  Micros retrace_ = 0;      // the retrace whose picture is on view
  Micros machine_now_ = 0;  // the machine's time at its latest call
  int refresh_hz_ = 70;
  Micros last_look_ = 0;  // wall time the host's input was last looked at
  std::size_t console_printed_ = 0;
  std::optional<PlayerState> shown_;
  std::optional<Micros> survey_began_;  // on the host's wall clock
  bool picture_due_ = false;            // a changed picture not yet taken
  Micros last_picture_wall_ = 0;        // when the host took the latest picture
};

}  // namespace pc
