// Player: the frontend that plays a cartoon in real time for a viewer, on a
// timeline: pause, seek to any moment, jump back and forth, step a retrace
// at a time, play slower or faster. It plays over a host, the window's or
// the page's (timeline/player_host.h), which only shows, sounds and
// listens; everything about time is here, once, and the window and the
// page are this frontend over their hosts.
//
// A run is the program and the keys that reached it at their virtual times
// (timeline/run_keys.h). A seek to T brings the run to T exactly, as
// PlanSeek decides (timeline/seek_plan.h): forward, the machine hurries on
// at full speed from where it is; back, the player asks for a restart
// (machine/run_loop.h) and the program runs again from its start at full
// speed with the same keys, as a ghost as far as the run memory allows
// (machine/run_memory.h, timeline/moment_keys.h). With checkpoints of whole
// runs (PlayerOptions::checkpoints, timeline/checkpoints.h), runs keep one
// every few seconds, and a seek back, or forward past one, resumes the
// latest that serves it and hurries from there (player_checkpoints.cpp),
// handing the resumed run what the player knows
// (timeline/player_knowledge.h). Hurrying past a wait for
// which the viewer pressed nothing answers it as the recorder does, Enter
// 1 s after the wait begins, so an untouched run is the recorder's run, and
// the picture on view after a seek to T is the recorder's shot at T, the
// sound from T on its audio.wav from T on. Keys the viewer presses become
// part of the run; playing on after a seek back drops the keys after that
// moment (a new branch), while seeking about without playing keeps them.
//
// The player knows the recorder's course of the run from the start, as the
// build recorded it (PlayerOptions::known_course), and keeps what it learns
// of every course for as long as it holds (timeline/known_course.h).
// Before playing, it follows the run once at full speed from start to end,
// to leave in the run memory or the checkpoints what makes later seeks
// fast, and to learn the course where the build did not record it. It
// follows a run that does not end by itself up to kSurveyUntil, and spends
// at most survey_budget of the host's wall clock on it: what lies beyond is
// learnt as runs go there.
//
// The subtitles and captions on view follow the run's events
// (timeline/subtitle_track.h): the host is shown the lines of the moment on
// view whenever they change.
//
// When the program ends, its last picture stays on view (unless
// exit_at_end): Enter plays the cartoon again from its start, Esc or a stop
// ends, the time controls seek back into the run, other keys do nothing.
// Playing into the end while the cartoon loops (timeline/loop_rule.h) plays
// it again instead.
//
// Steps go to the next or the previous retrace whose picture differs, as
// far as runs that drew have seen it (timeline/picture_changes.h): forward,
// the run hurries on until a retrace's picture changed (at most
// kLongestStep); back, where it is not known, the run begins again a copy
// further back, drawing, until it is (player_steps.cpp). Either lands
// exactly, as every seek does.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/stop_signals.h"
#include "keyboard/key_schedule.h"
#include "machine/frontend.h"
#include "machine/run_memory.h"
#include "timeline/checkpoint_book.h"
#include "timeline/checkpoints.h"
#include "timeline/known_course.h"
#include "timeline/loop_rule.h"
#include "timeline/moment_keys.h"
#include "timeline/picture_changes.h"
#include "timeline/play_phase.h"
#include "timeline/playback_clock.h"
#include "timeline/player_host.h"
#include "timeline/player_knowledge.h"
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
  // The recorder's course of the run, as far as the build recorded it.
  RunMap known_course{};
  Checkpoints* checkpoints = nullptr;  // where whole states of the run are kept; none: runs again
};

class Player final : public Frontend {
 public:
  // How far the survey follows a run that does not end by itself.
  static constexpr Micros kSurveyUntil = 30 * 60 * kMicrosPerSecond;
  // How far a step forward looks for a picture that differs before it
  // stops there.
  static constexpr Micros kLongestStep = 30 * kMicrosPerSecond;

  // Over a host that outlives the player, or one the player owns.
  Player(PlayerHost& host, PlayerOptions options);
  Player(std::unique_ptr<PlayerHost> host, PlayerOptions options);

  void OnRunStart() override;
  void OnEvent(Micros t, const MachineEvent& event) override;
  void OnRetrace(Micros t, const Screen& screen, bool changed) override;
  void PollKeys(Micros now, KeySink& keys) override;
  Micros NextKeyDue(Micros now) override;
  Micros Deadline() const override;
  bool QuitRequested() const override;
  bool RestartRequested() const override;
  void OnEnd(Micros t, int exit_code, const Screen& screen) override;
  void WriteConsole(std::string_view utf8) override;
  // With checkpoints, a seek hurries from one that lies at most their
  // spacing before it, and the machine keeps no memory of its runs.
  RunMemory* Memory() override { return options_.checkpoints != nullptr ? nullptr : &memory_; }

  PlayerHost& host() { return host_; }
  const RunKeys& keys() const { return keys_; }
  // What is known of the course of the run under way.
  RunMap map() const { return course_.For(keys_); }
  const PlayPhase& phase() const { return phase_; }
  const RunMemory& memory() const { return memory_; }
  const CheckpointBook& checkpoints() const { return checkpoints_; }
  PlayerState state() const;

 private:
  // What both constructors do once the host is known.
  void Begin();
  // The machine's calls, before the player gives it control again.
  void FollowRetrace(Micros t, const Screen& screen, bool changed);
  void TakeKeys(Micros now, KeySink& keys);
  void FollowEnd(Micros t, int exit_code, const Screen& screen);

  void Land(Micros t, const Screen& screen);
  void GoLive();
  // Waits until retrace t is due, handling the viewer's input; false when
  // the viewer sent the run elsewhere (a seek, a stop).
  bool Pace(Micros t, const Screen& screen);
  void Handle(const std::vector<ViewerInput>& input);
  void Handle(TimeCommand command);
  void ToTenthOfTheWay(int tenth);
  // The steps to a picture that differs (player_steps.cpp).
  void StepBack();
  void StepForward();
  // Notes what retrace t tells of where the picture changes.
  void NoteRetrace(Micros t, bool changed);
  // At the retrace a step's seek is on view at: whether to land there;
  // otherwise the step goes on.
  bool StepLands(Micros t);
  void Seek(Micros t);
  // The moment a seek is on its way to, if one is.
  std::optional<Micros> Target() const;
  // Whether the picture of this retrace would be replaced before it could
  // be seen: at a speed where the next retrace comes soon after it, and a
  // picture was taken only a moment ago.
  bool SoonReplaced() const;
  // What was known of the run's own course after a wait goes, once the
  // viewer leaves the wait alone past the recorder's answer: the run will
  // not go that way.
  void ForgetTheCourseOfAnUnansweredWait(Micros t);
  void TakePictureOf(Micros t, const Screen& screen);
  // Where the viewer's jumps count from: the moment a seek is on its way
  // to, or the moment on view.
  Micros Aim() const;
  // The time from a retrace to the next, rounded up.
  Micros RetracePeriod() const;
  // Asks for the run to begin again and go to t, as a ghost as far as the
  // memory of earlier runs allows.
  void RunAgainTo(Micros t);
  // The same, drawing from a copy before `drawn_from` at the latest.
  void RunAgainDrawingFrom(Micros t, Micros drawn_from);
  // The wait under way when no key has answered it.
  std::optional<Micros> UnansweredWait() const;
  // The survey followed the run to t, where it ended with `exit_code` or,
  // without one, went on; the run begins again for the viewer.
  void EndSurvey(Micros t, std::optional<int> exit_code);
  void SetSpeed(Speed speed);
  // Checkpoints (player_checkpoints.cpp): keeps one at retrace t when one
  // is due, or, in a run resumed from it, takes over what the run it
  // replaces knew.
  void KeepCheckpoint(Micros t);
  // Resumes the checkpoint that serves the seek under way, when one does,
  // as the player gives the machine control again.
  void ResumeForSeek();
  PlayerKnowledge Knowledge() const;
  void TakeOver(PlayerKnowledge knowledge, Micros t);
  // After a branch: the checkpoints of other keys go.
  void DropUnserved();
  void KeepWithinBudget();
  // The run memory's copies; the keys of those gone are forgotten.
  std::vector<KeptMoment> CopiesKept();
  void Deliver(KeySink& keys, KeyStroke key);
  void FeedSound(Micros t);
  void Publish();
  void HoldEnd();
  bool Ended() const { return std::holds_alternative<AtEnd>(phase_); }

  std::unique_ptr<PlayerHost> owned_host_;
  PlayerHost& host_;
  PlayerOptions options_;
  StopSignalGuard stop_signals_;
  RunKeys keys_;
  RunMemory memory_;
  MomentKeys copy_keys_;
  CheckpointBook checkpoints_;
  // The latest moment a checkpoint that serves the seek under way may be
  // at, until the player gives the machine control again.
  std::optional<Micros> resume_by_;
  KnownCourse course_;
  PlayPhase phase_ = Surveying{};
  bool quit_ = false;
  PictureChanges changes_;
  Loop loop_;
  std::optional<StepSearch> step_;

  // This run's.
  std::size_t next_key_ = 0;  // the next of keys_ to deliver while hurrying
  std::optional<Micros> waiting_since_;
  std::size_t console_writes_ = 0;
  std::optional<Micros> drawn_retrace_;  // the latest retrace drawn for real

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
  std::vector<std::string> survey_text_;  // what the survey wrote, unprinted
  std::optional<PlayerState> shown_;
  std::optional<Micros> survey_began_;  // on the host's wall clock
  std::optional<Micros> seek_began_;    // the seek on its way, on the host's wall clock
  bool picture_due_ = false;            // a changed picture not yet taken
  Micros last_picture_wall_ = 0;        // when the host took the latest picture
};

}  // namespace pc
