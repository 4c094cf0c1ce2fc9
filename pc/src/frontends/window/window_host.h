// WindowHost: the SDL2 window as a player's host (timeline/player_host.h).
// It shows the pictures the player takes (rendered, scaled and copied into
// the window's surface when taken, only the part that changed, and put on
// the screen when the player shows them), queues the player's sound on the
// audio device, and turns the window's events into the viewer's input: keys
// for the cartoon (frontends/window/host_keys.h), time commands, seeks on
// the timeline bar, and a closed window. Alt+Enter and F11 toggle full
// screen here.
//
// The window frontend is the timeline's player over this host
// (frontends/window/window_frontend.h).
//
// Over the picture, and never in the picture the scaler is given, it draws
// the timeline bar (frontends/window/timeline_bar.h), which shows on a
// mouse movement or a time key and hides kBarShownFor later unless paused
// (with the moment under the pointer while it is over the bar), the help
// (frontends/window/help_overlay.h) while the player's state asks for it,
// a note low in the picture while the program waits for a key or after it
// ended (frontends/window/state_note.h), and under them all the subtitles
// and captions on view in the language chosen with Alt+C and Alt+Shift+C
// (frontends/window/subtitle_band.h), lifted above the note or the bar
// while they show. The title says the program's name and how it plays
// (frontends/window/window_title.h), or for kSaidFor what the window just
// did: the picture saved (Alt+S, frontends/window/saved_picture.h), the
// volume (Alt+- and Alt+=, in steps of kVolumeStep; Alt+M mutes), the
// subtitles chosen, the moment a cartoon resumed at.
//
// It opens at the size and place of frontends/window/window_place.h, and
// when it closes it keeps its size and place, full screen, mute, volume,
// look and subtitles for the next run (frontends/window/settings_file.h),
// and where the cartoon was, unless it ended or was at its start
// (frontends/window/resume_file.h).
//
// Wait sleeps in the window system's event wait, at most kMaxSleep at a
// time, so that a stop signal (base/stop_signals.h) ends it promptly and a
// paused cartoon costs next to no processor time.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.h"
#include "frontends/window/host_keys.h"
#include "frontends/window/picture_view.h"
#include "frontends/window/speaker_output.h"
#include "frontends/window/subtitle_choice.h"
#include "frontends/window/window_options.h"
#include "timeline/player_host.h"
#include "video/rgb_image.h"

namespace pc {

class WindowHost final : public PlayerHost {
 public:
  static constexpr Micros kBarShownFor = 3 * kMicrosPerSecond;
  static constexpr Micros kMaxSleep = 20 * kMicrosPerMilli;
  static constexpr Micros kSaidFor = 4 * kMicrosPerSecond;
  static constexpr int kVolumeStep = 10;  // %

  // The window titled `program`, with sound unless muted (a device that
  // does not open is said in one line on standard error, and the run is
  // silent; the audio libraries' own messages are not shown). A scale that
  // does not fit the desktop, and kept settings that are not used, are said
  // on standard error too. A missing error when there is no display to open
  // it on, an invalid one when it cannot be opened there.
  static Expected<std::unique_ptr<WindowHost>> Open(const std::string& program,
                                                    const WindowOptions& options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  Micros WallNow() override;
  bool WallIsSteadyClock() const override { return true; }
  void Wait(Micros until, std::vector<ViewerInput>& input) override;
  void TakePicture(Micros t, const Screen& screen) override;
  void ShowPicture() override;
  void QueueSound(std::span<const std::int16_t> samples) override;
  void ClearSound() override;
  void ShowState(const PlayerState& state) override;
  void ShowSubtitles(std::span<const SubtitleText> lines) override;
  void WriteConsole(std::string_view utf8) override;
  // Takes the window system's events in at most every kMaxSleep while a
  // player in this process hurries, so that the window stays answering
  // (its title, a redraw) and the viewer's input waits, in order, for the
  // next Wait. (Under a run apart, apart/run_apart.h, this process looks at
  // the window by itself while the run is busy.)
  void StayResponsive() override;
  // The window closes when its frontend goes.
  void Closed(int) override {}

  SDL_Window* window() const { return view_->window(); }
  // Null when silent.
  const SpeakerOutput* speaker() const { return speaker_.get(); }
  // The scaler's output: the picture without the overlays.
  const Scaler& scaler() const { return view_->scaler(); }
  bool bar_shown() const { return bar_shown_; }
  // The moment shown under the pointer over the bar, if one is.
  std::optional<Micros> pointer_time() const { return pointer_time_; }
  int volume() const { return volume_; }
  bool muted() const { return mute_; }
  const SubtitleChoice& subtitles() const { return subtitles_; }

 private:
  // `size`: the window's size when not full screen.
  WindowHost(std::string program, const WindowOptions& options, PixelSize size,
             std::unique_ptr<PictureView> view, std::unique_ptr<SpeakerOutput> speaker);

  void Handle(const SDL_Event& event, std::vector<ViewerInput>& input);
  void HandleKeyDown(const SDL_KeyboardEvent& key, std::vector<ViewerInput>& input);
  void HandleMouse(const SDL_Event& event, std::vector<ViewerInput>& input);
  void Handle(WindowCommand command);
  void ToggleMute();
  // Alt+C and Alt+Shift+C: the subtitles shown from now on, said in the title.
  void ChooseSubtitles(SubtitleChoice choice);
  void SetVolume(int percent);
  void SaveShot();
  // Says `what` in the title for kSaidFor.
  void Say(std::string what);
  // The title as the state and the wall clock want it now.
  void RefreshTitle(Micros now);
  // The moment under the pointer at window x, y over the bar, if it is.
  std::optional<Micros> TimeUnderPointer(int window_x, int window_y);
  // A seek to the moment under window column x of the bar.
  void SeekAlongBar(int window_x, int window_y, std::vector<ViewerInput>& input);
  // The overlays as the state and the wall clock want them now.
  void RefreshOverlays(Micros now);
  // The subtitle band as the lines on view and the choice want it.
  void RefreshSubtitleBand(PixelSize size);
  // Puts the overlays' changes on the screen, unless a picture taken is
  // still to be shown (it goes with it).
  void PresentOverlays();
  // The window's size and place while it is not full screen, for the next
  // run.
  void NoteWindowed();
  // False when the settings could not be written (and so, said once, nor
  // can where the cartoon was, beside them).
  bool KeepSettings();
  void KeepResumePoint();

  std::string program_;
  bool holds_end_;  // the last picture stays on view at the end
  bool mute_;
  int volume_;
  PictureLook look_;
  std::filesystem::path settings_file_;
  std::filesystem::path resume_file_;
  PixelSize windowed_size_;
  std::optional<PixelPoint> windowed_place_;
  std::unique_ptr<PictureView> view_;
  std::unique_ptr<SpeakerOutput> speaker_;
  RgbImage image_;
  Micros image_at_ = 0;           // the moment of the picture taken last
  bool picture_pending_ = false;  // taken, not yet shown
  bool present_due_ = false;      // the overlays or the window changed

  std::optional<PlayerState> state_;
  std::string title_;
  std::string said_;                  // what the title says for a while
  std::optional<Micros> said_until_;  // none: from the first state shown
  std::optional<Micros> pointer_time_;
  int pointer_x_ = 0;            // the pointer's column in the picture, over the bar
  bool overlays_stale_ = false;  // the state or the picture's size changed
  Micros bar_until_ = 0;         // the bar shows until then
  bool bar_shown_ = false;
  bool dragging_ = false;               // on the bar, the button held
  std::optional<PixelSize> help_size_;  // the help on view, at this size
  std::string note_;                    // the note on view
  PixelSize note_size_;                 // at this size
  bool swallow_text_ = false;           // a time key's text input may follow
  Micros last_pump_ = 0;                // when StayResponsive took events in

  SubtitleChoice subtitles_;
  std::vector<SubtitleText> subtitle_lines_;  // on view in the run, shown or not
  std::vector<std::string> band_lines_;       // those the band shows
  PixelSize band_size_;                       // at this size
  int band_above_ = 0;                        // lifted so far from the bottom
};

}  // namespace pc
