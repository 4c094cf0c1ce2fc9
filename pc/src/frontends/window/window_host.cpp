/*
 * Makes an SDL window the player's screen, speaker and source of viewer input. Wait is the hub: it
 * takes in events, acts on the window's own commands, passes the rest on as input, and returns on
 * input, a stop signal or its deadline. Pictures come in two steps, TakePicture and then
 * ShowPicture, and overlay changes made in between are held back to reach the screen with the new
 * picture. The title and the overlays are worked out from the last state given to ShowState and
 * from the wall clock, so both are refreshed on each round of Wait as well as on a new state.
 */
#include "frontends/window/window_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/stop_signals.h"
#include "clock/steady_clock.h"
#include "clock/time_text.h"
#include "frontends/window/help_overlay.h"
#include "frontends/window/host_keys.h"
#include "frontends/window/resume_file.h"
#include "frontends/window/saved_picture.h"
#include "frontends/window/sdl_video.h"
#include "frontends/window/settings_file.h"
#include "frontends/window/state_note.h"
#include "frontends/window/subtitle_band.h"
#include "frontends/window/timeline_bar.h"
#include "frontends/window/window_place.h"
#include "frontends/window/window_title.h"
#include "keyboard/typed_text.h"

namespace pc {
namespace {

// Each kind of overlay has a slot of its own in the view, so that one can be replaced without
// drawing the others again.
constexpr std::size_t kSubtitleLayer = 0;
constexpr std::size_t kNoteLayer = 1;
constexpr std::size_t kHelpLayer = 2;
constexpr std::size_t kBarLayer = 3;
constexpr std::size_t kPointerLayer = 4;

bool IsModifier(SDL_Keycode key) {
  // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one unbroken run, so a range
  // test covers them; the lock keys and Mode lie outside it.
  return (key >= SDLK_LCTRL && key <= SDLK_RGUI) || key == SDLK_CAPSLOCK ||
         key == SDLK_NUMLOCKCLEAR || key == SDLK_SCROLLLOCK || key == SDLK_MODE;
}

// Only a TimeCommand counts; a ToTenth or a SeekTo at the end does not hold up the events after
// it.
bool EndsWithCommand(const std::vector<ViewerInput>& input) {
  return !input.empty() && std::holds_alternative<TimeCommand>(input.back());
}

// A seek replaces one just before it: only where a drag ends matters.
void PushSeek(std::vector<ViewerInput>& input, Micros t) {
  // Seeks to 3 s, 4 s and 5 s in a row leave just the one to 5 s, but a key between two seeks
  // keeps both, so the order against other input holds.
  if (!input.empty() && std::holds_alternative<SeekTo>(input.back())) {
    input.back() = SeekTo{t};
  } else {
    input.push_back(SeekTo{t});
  }
}

// The usable area of each display (the desktop less its panels), in the
// order SDL numbers them.
std::vector<PixelRect> UsableDisplays() {
  std::vector<PixelRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    // A display whose bounds cannot be had stays in the list as an empty rectangle: leaving it out
    // would shift the indexes, which Open uses as SDL's display numbers.
    if (SDL_GetDisplayUsableBounds(i, &r) != 0) r = {};
    displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

void SayScaleFitted(const std::string& program, int scale, const StartSize& start,
                    const PixelRect& desktop) {
  std::string instead = std::to_string(start.size.w) + " x " + std::to_string(start.size.h);
  // With a start scale of 2 the size goes in brackets after "scale 2"; at 0 there is no scale to
  // name and the size stands alone.
  if (start.scale > 0) instead = "scale " + std::to_string(start.scale) + " (" + instead + ")";
  std::fprintf(stderr, "%s: scale %d (%d x %d) does not fit the desktop (%d x %d): %s instead\n",
               program.c_str(), scale, kScaleOne.w * scale, kScaleOne.h * scale, desktop.w,
               desktop.h, instead.c_str());
}

}  // namespace

Expected<std::unique_ptr<WindowHost>> WindowHost::Open(const std::string& program,
                                                       const WindowOptions& options) {
  if (Expected<Done> started = StartVideo(); !started) return started.error();
  if (!options.settings_warning.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), options.settings_warning.c_str());
  }
  for (const std::string& warning : options.resume_warnings) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), warning.c_str());
  }
  const std::vector<PixelRect> displays = UsableDisplays();
  const std::size_t display = DisplayOf(options.place, displays);
  // With no displays listed, any index is past the end; an empty rectangle then stands for the
  // desktop.
  const PixelRect usable = display < displays.size() ? displays[display] : PixelRect{};
  const StartSize start = StartWindowSize(options.scale, options.size, {usable.w, usable.h});
  if (options.scale > 0 && start.scale != options.scale) {
    SayScaleFitted(program, options.scale, start, usable);
  }
  const std::optional<PixelPoint> place = PlaceOnDisplay(options.place, start.size, usable);
  // SDL packs the display's number into this special coordinate, so one value serves for both x
  // and y. It is used when PlaceOnDisplay gives no place.
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  Expected<std::unique_ptr<PictureView>> view =
      PictureView::Open(program, place.value_or(PixelPoint{centred, centred}), start.size,
                        options.fullscreen, options.look);
  if (!view) {
    // No WindowHost exists yet whose destructor would shut SDL down, so it is done by hand on this
    // path.
    SDL_Quit();
    return view.error();
  }
  std::unique_ptr<SpeakerOutput> speaker;
  // A muted start leaves the audio device unopened; ToggleMute opens it when sound is first asked
  // for.
  if (!options.mute) {
    Expected<std::unique_ptr<SpeakerOutput>> opened = SpeakerOutput::Open();
    if (opened) {
      speaker = std::move(*opened);
    } else {
      std::fprintf(stderr, "%s: no sound, the audio device did not open: %s\n", program.c_str(),
                   opened.error().message.c_str());
    }
  }
  return std::unique_ptr<WindowHost>(
      new WindowHost(program, options, start.size, std::move(*view), std::move(speaker)));
}

WindowHost::WindowHost(std::string program, const WindowOptions& options, PixelSize size,
                       std::unique_ptr<PictureView> view, std::unique_ptr<SpeakerOutput> speaker)
    : program_(std::move(program)),
      holds_end_(!options.player.exit_at_end),
      mute_(options.mute),
      volume_(std::clamp(options.volume, 0, 100)),
      look_(options.look),
      settings_file_(options.settings_file),
      resume_file_(options.resume_file),
      windowed_size_(size),
      windowed_place_(options.place),
      view_(std::move(view)),
      speaker_(std::move(speaker)),
      subtitles_(options.subtitles) {
  // Reads back the size and place the window really got, which may differ from those asked for.
  // Opened full screen, it changes nothing and the values set above stand.
  NoteWindowed();
  // SDL then sends SDL_TEXTINPUT events, from which Handle makes the key strokes of typed
  // characters.
  SDL_StartTextInput();
  if (speaker_) speaker_->SetVolume(volume_);
  // Said once the cartoon is on view.
  if (options.resumed_at) {
    said_ = "resumed at " + ClockText(*options.resumed_at) + ", Alt+Home from the start";
  }
}

WindowHost::~WindowHost() {
  // KeepSettings asks the window for its size and place, so it must run while view_ still lives.
  // The speaker and the view go next, before SDL_Quit takes away the library they use.
  if (KeepSettings()) KeepResumePoint();
  speaker_.reset();
  view_.reset();
  SDL_Quit();
}

Micros WindowHost::WallNow() {
  return SteadyNow();
}

void WindowHost::Wait(Micros until, std::vector<ViewerInput>& input) {
  // The caller's list may already hold input, even a time command at its end; comparing with the
  // size at entry makes only what this call adds stop the polling.
  const std::size_t before = input.size();
  for (;;) {
    SDL_Event event;
    // One time command at a time: the player acts on it before it is given
    // the next, so that two steps are two steps; the rest wait their turn.
    while ((input.size() == before || !EndsWithCommand(input)) && SDL_PollEvent(&event) != 0) {
      Handle(event, input);
    }
    const Micros now = WallNow();
    RefreshTitle(now);
    RefreshOverlays(now);
    PresentOverlays();
    // Tested after the events and overlays, so that even a call whose deadline has passed handles
    // waiting events once.
    if (input.size() > before || StopSignalGuard::Received() != 0 || now >= until) return;
    // The bar's hiding and the end of a title message are wake-up times too. With the deadline 10
    // s off, the bar due to hide in 2 s and a message due to go in 3 s, next is 2 s off. A bar
    // held by a drag has no such time.
    Micros next =
        bar_shown_ && !dragging_ && now < bar_until_ ? std::min(until, bar_until_) : until;
    if (said_until_ && now < *said_until_) next = std::min(next, *said_until_);
    const Micros sleep = std::min(next - now, kMaxSleep);
    // Due within a millisecond: close enough.
    if (sleep < kMicrosPerMilli && next == until) return;
    // The timeout is in whole milliseconds: 19,999 microseconds wait 19 ms, and less than 1,000
    // only polls, which repeats until the bar or the message is due. An event got here is handled
    // at once, and the next round looks at the rest of the queue.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(sleep / kMicrosPerMilli)) != 0) {
      Handle(event, input);
    }
  }
}

void WindowHost::TakePicture(Micros t, const Screen& screen) {
  // The picture is kept in image_, with its moment, so that SaveShot can write it later without
  // the overlays.
  screen.Render(t, image_);
  image_at_ = t;
  view_->Show(image_);
  picture_pending_ = true;
}

void WindowHost::ShowPicture() {
  // This puts up the picture and the overlay changes held back for it together, so neither flag
  // has anything left to ask for.
  view_->Present();
  picture_pending_ = false;
  present_due_ = false;
}

void WindowHost::QueueSound(std::span<const std::int16_t> samples) {
  // Muted samples are dropped rather than queued, so turning the sound on does not play what is
  // long past.
  if (speaker_ && !mute_) speaker_->Queue(samples);
}

void WindowHost::ClearSound() {
  if (speaker_) speaker_->Clear();
}

void WindowHost::ShowState(const PlayerState& state) {
  // The bar follows every change while it shows; the help and the note
  // only their own.
  if (bar_shown_ || !state_ || state.help != state_->help || state.paused != state_->paused ||
      StateNote(state, holds_end_) != note_) {
    // A mere change of position while the bar is hidden does not come here, so ordinary playing
    // draws no overlays again.
    overlays_stale_ = true;
  }
  // Stored only now: the test above needs the old state, and the refreshes below read the new one.
  state_ = state;
  const Micros now = WallNow();
  RefreshTitle(now);
  RefreshOverlays(now);
  PresentOverlays();
}

void WindowHost::ShowSubtitles(std::span<const SubtitleText> lines) {
  // Copied, because the band is built again from these lines when the language or the picture's
  // size changes, after this call has returned.
  subtitle_lines_.assign(lines.begin(), lines.end());
  overlays_stale_ = true;
  RefreshOverlays(WallNow());
  PresentOverlays();
}

void WindowHost::RefreshTitle(Micros now) {
  if (!state_) return;
  // A message set without an end time gets its full time from here, past the check for a state, so
  // that a slow start does not use it up unseen.
  if (!said_.empty() && !said_until_) said_until_ = now + kSaidFor;
  if (said_until_ && now >= *said_until_) {
    said_.clear();
    said_until_.reset();
  }
  std::string title =
      said_.empty() ? WindowTitle(program_, *state_, holds_end_) : program_ + " - " + said_;
  // This runs on each round of Wait, so the window system is asked only when the text differs.
  if (title == title_) return;
  view_->SetTitle(title);
  title_ = std::move(title);
}

void WindowHost::Say(std::string what) {
  // A newer message replaces the one on show at once and gets the full time for itself.
  said_ = std::move(what);
  said_until_ = WallNow() + kSaidFor;
  RefreshTitle(WallNow());
}

void WindowHost::WriteConsole(std::string_view utf8) {
  // Written by length, since a string_view need not end in a zero.
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void WindowHost::StayResponsive() {
  const Micros now = WallNow();
  if (now - last_pump_ < kMaxSleep) return;
  last_pump_ = now;
  SDL_PumpEvents();
}

void WindowHost::Handle(const SDL_Event& event, std::vector<ViewerInput>& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.push_back(ViewerQuit{});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) input.push_back(ViewerQuit{});
      // Outside the window no motion event comes to clear the pointer's moment, so its box would
      // stay on the bar.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_time_.reset();
      // Moves and resizes arrive as window events, so the remembered size and place are kept up to
      // date here.
      NoteWindowed();
      // Resized, uncovered or restored: draw the picture and the overlays
      // again.
      view_->Expose();
      overlays_stale_ = true;
      // Only marked: Wait presents after it has taken the waiting events, so a burst of resizes
      // ends in one redraw.
      present_due_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key, input);
      break;
    case SDL_TEXTINPUT:
      // The flag covers one text event, that of the shortcut just pressed, and is cleared as it is
      // read, so the text after it reaches the cartoon.
      if (std::exchange(swallow_text_, false)) break;
      for (const KeyStroke key : KeysOfText(event.text.text)) input.push_back(key);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(event, input);
      break;
    default:
      break;
  }
}

void WindowHost::HandleKeyDown(const SDL_KeyboardEvent& key, std::vector<ViewerInput>& input) {
  // Returning before the flag is reset matters: a modifier pressed between a shortcut and its text
  // must not let that text through.
  if (IsModifier(key.keysym.sym)) return;
  // A new key drops a flag whose text never came; otherwise the next letter typed would be lost.
  swallow_text_ = false;
  const PressAction action = ActionOfPress({key.keysym.sym, key.keysym.scancode, key.keysym.mod});
  if (const auto* own = std::get_if<WindowCommand>(&action)) {
    // Alt+M and the like may bring text input, which is not the cartoon's.
    swallow_text_ = *own != WindowCommand::kFullscreen;
    // A held volume key goes on stepping, while repeats of a toggle are ignored, or holding Alt+M
    // would switch the sound on and off again and again.
    const bool steps = *own == WindowCommand::kQuieter || *own == WindowCommand::kLouder;
    if (key.repeat == 0 || steps) Handle(*own);
  } else if (const auto* tenth = std::get_if<ToTenth>(&action)) {
    swallow_text_ = true;
    // The repeat is dropped after the flag is set, since the repeats of a held key may bring text
    // as well.
    if (key.repeat != 0) return;
    input.push_back(*tenth);
    bar_until_ = WallNow() + kBarShownFor;
  } else if (const auto* command = std::get_if<TimeCommand>(&action)) {
    // The text input some systems send for Alt+P, Alt+, and the like
    // belongs to the time key, not to the cartoon.
    swallow_text_ = true;
    // A command that does not repeat is left out before bar_until_ moves, so holding its key does
    // not keep the bar up.
    if (key.repeat != 0 && !RepeatsWhenHeld(*command)) return;
    input.push_back(*command);
    bar_until_ = WallNow() + kBarShownFor;
  } else if (const auto* stroke = std::get_if<KeyStroke>(&action)) {
    input.push_back(*stroke);
  }
}

void WindowHost::Handle(WindowCommand command) {
  switch (command) {
    case WindowCommand::kFullscreen:
      return view_->ToggleFullscreen();
    case WindowCommand::kMute:
      return ToggleMute();
    case WindowCommand::kQuieter:
      return SetVolume(volume_ - kVolumeStep);
    case WindowCommand::kLouder:
      return SetVolume(volume_ + kVolumeStep);
    case WindowCommand::kSaveShot:
      return SaveShot();
    case WindowCommand::kSubtitles:
      return ChooseSubtitles(subtitles_.Toggled());
    case WindowCommand::kSubtitleLanguage:
      return ChooseSubtitles(subtitles_.Cycled());
  }
}

void WindowHost::ChooseSubtitles(SubtitleChoice choice) {
  subtitles_ = choice;
  // Say refreshes the title alone; the band itself changes at the next RefreshOverlays, which Wait
  // calls after the events.
  overlays_stale_ = true;
  if (!subtitles_.on()) return Say("subtitles off");
  Say(subtitles_.language() == SubtitleLanguage::kEnglish ? "subtitles in English"
                                                          : "subtitles in Russian");
}

void WindowHost::ToggleMute() {
  // Sound is wanted but no device is open, as after a muted start. If opening fails, mute_ stays
  // set and the next press tries again.
  if (mute_ && !speaker_) {
    Expected<std::unique_ptr<SpeakerOutput>> opened = SpeakerOutput::Open();
    if (!opened) {
      std::fprintf(stderr, "%s: no sound, the audio device did not open: %s\n", program_.c_str(),
                   opened.error().message.c_str());
      return Say("no sound: the audio device did not open");
    }
    speaker_ = std::move(*opened);
    speaker_->SetVolume(volume_);
  }
  mute_ = !mute_;
  if (mute_) speaker_->Clear();
  Say(mute_ ? "sound off" : "sound on, volume " + std::to_string(volume_) + " %");
}

void WindowHost::SetVolume(int percent) {
  // A step up from 95 asks for 105 and gives 100; at either end a further step changes nothing but
  // is still said in the title.
  volume_ = std::clamp(percent, 0, 100);
  if (speaker_) speaker_->SetVolume(volume_);
  Say("volume " + std::to_string(volume_) + " %" + (mute_ ? " (sound off: Alt+M)" : ""));
}

void WindowHost::SaveShot() {
  if (image_.width <= 0) return Say("no picture to save yet");
  const std::filesystem::path folder = PicturesFolder();
  if (folder.empty()) return Say("not saved: no pictures folder (HOME is not set)");
  // Named after the moment of the picture taken last, not the player's present position, so the
  // name fits what is in the file.
  const Expected<std::filesystem::path> saved =
      SavePicture(folder, program_ + "-" + MomentText(image_at_), image_);
  if (!saved) {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), saved.error().message.c_str());
    return Say("the picture was not saved");
  }
  // Standard error gets the whole path, the title just the file's name.
  std::fprintf(stderr, "%s: saved the picture as %s\n", program_.c_str(), saved->c_str());
  Say("saved " + saved->filename().string());
}

std::optional<Micros> WindowHost::TimeUnderPointer(int window_x, int window_y) {
  const std::optional<PixelPoint> at = view_->PictureAt(window_x, window_y);
  if (!at || !state_) return std::nullopt;
  const BarLayout layout = LayOutBar(*state_, view_->picture_size());
  const PixelRect& bar = layout.bar;
  // The right and bottom edges are outside: a bar at x 10 and 100 wide takes columns 10 to 109.
  if (at->x < bar.x || at->x >= bar.x + bar.w || at->y < bar.y || at->y >= bar.y + bar.h) {
    return std::nullopt;
  }
  // Kept for RefreshOverlays, which places the pointer's box by it. Off the bar the old column
  // stays, and the empty result says it is not to be used.
  pointer_x_ = at->x;
  return TimeAtColumn(layout, at->x);
}

void WindowHost::HandleMouse(const SDL_Event& event, std::vector<ViewerInput>& input) {
  bar_until_ = WallNow() + kBarShownFor;
  if (event.type == SDL_MOUSEMOTION) {
    const int x_before = pointer_x_;
    const std::optional<Micros> before = pointer_time_;
    pointer_time_ = TimeUnderPointer(event.motion.x, event.motion.y);
    // The column is compared too: past the ends of the track several columns give the same moment,
    // and the box must still follow the pointer.
    if (pointer_time_ != before || (pointer_time_ && pointer_x_ != x_before)) {
      overlays_stale_ = true;
    }
    // SeekAlongBar looks only at the column, so a drag goes on when the pointer slips above or
    // below the bar within the picture.
    if (dragging_) SeekAlongBar(event.motion.x, event.motion.y, input);
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  // Letting go ends the drag wherever the pointer is, so this comes before the tests of the bar.
  if (event.type == SDL_MOUSEBUTTONUP) {
    dragging_ = false;
    return;
  }
  // bar_until_ has just moved on, but bar_shown_ still says what was on view at the press: a click
  // that only brings up the bar does not seek.
  if (!bar_shown_ || !state_) return;
  const std::optional<PixelPoint> at = view_->PictureAt(event.button.x, event.button.y);
  const PixelRect bar = LayOutBar(*state_, view_->picture_size()).bar;
  if (!at || at->x < bar.x || at->x >= bar.x + bar.w || at->y < bar.y || at->y >= bar.y + bar.h) {
    return;
  }
  dragging_ = true;
  SeekAlongBar(event.button.x, event.button.y, input);
}

void WindowHost::SeekAlongBar(int window_x, int window_y, std::vector<ViewerInput>& input) {
  const std::optional<PixelPoint> at = view_->PictureAt(window_x, window_y);
  if (!at || !state_) return;
  const std::optional<Micros> t = TimeAtColumn(LayOutBar(*state_, view_->picture_size()), at->x);
  if (t) PushSeek(input, *t);
}

void WindowHost::RefreshOverlays(Micros now) {
  // Paused, the bar stays: where it stands and the moment to the
  // millisecond are what a viewer looks for then.
  const bool bar =
      state_.has_value() && (dragging_ || now < bar_until_ || (state_->paused && !state_->ended));
  // The bar comes and goes by the clock with nothing marked stale, so its wanted state is compared
  // as well.
  if (!overlays_stale_ && bar == bar_shown_) return;
  overlays_stale_ = false;
  const PixelSize size = view_->picture_size();
  const bool help = state_ && state_->help;
  // help_size_ says both that the help is up and at what size, so a refresh made for the bar alone
  // does not draw the help again.
  if (help != help_size_.has_value() || (help && *help_size_ != size)) {
    present_due_ |= view_->SetOverlay(kHelpLayer, help ? DrawHelp(size) : Overlay{});
    help_size_ = help ? std::optional<PixelSize>(size) : std::nullopt;
  }
  if (std::string note = state_ ? StateNote(*state_, holds_end_) : "";
      note != note_ || size != note_size_) {
    // Or-ed in, so that a layer with nothing new cannot cancel a redraw another layer or a window
    // event still needs.
    present_due_ |= view_->SetOverlay(kNoteLayer, DrawStateNote(note, size));
    note_ = std::move(note);
    note_size_ = size;
  }
  present_due_ |= view_->SetOverlay(kBarLayer, bar ? DrawTimelineBar(*state_, size) : Overlay{});
  // The pointer's box goes with the bar: once the bar hides, it is not drawn even if the pointer
  // still rests there.
  const bool pointer = bar && pointer_time_.has_value();
  present_due_ |= view_->SetOverlay(
      kPointerLayer,
      pointer ? DrawPointerTime(LayOutBar(*state_, size), pointer_x_, *pointer_time_) : Overlay{});
  bar_shown_ = bar;
  // Last, because the band's height from the bottom depends on bar_shown_ and note_, which have
  // just been set.
  RefreshSubtitleBand(size);
}

void WindowHost::RefreshSubtitleBand(PixelSize size) {
  std::vector<std::string> lines;
  // With the subtitles off the list stays empty; that differs from the lines of a band on view, so
  // the comparison below lets it be replaced.
  if (subtitles_.on()) {
    for (const SubtitleText& line : subtitle_lines_) {
      lines.push_back(subtitles_.language() == SubtitleLanguage::kEnglish ? line.english
                                                                          : line.russian);
    }
  }
  // Above the note where one shows, else above the bar while it shows.
  int above = bar_shown_ ? LayOutBar({}, size).bar.h : 0;
  // The lift is the distance from the note's top to the bottom of the picture: a note starting at
  // row 400 of 480 gives 80, which wins over a bar 40 rows high.
  if (!note_.empty()) above = std::max(above, size.h - DrawStateNote(note_, size).rect().y);
  if (lines == band_lines_ && size == band_size_ && above == band_above_) return;
  present_due_ |= view_->SetOverlay(kSubtitleLayer, DrawSubtitleBand(lines, size, above));
  band_lines_ = std::move(lines);
  band_size_ = size;
  band_above_ = above;
}

void WindowHost::PresentOverlays() {
  if (!present_due_ || picture_pending_) return;
  view_->Present();
  present_due_ = false;
}

void WindowHost::NoteWindowed() {
  // In full screen the window's size is the display's; noting it would lose the size to go back
  // to.
  if (view_->fullscreen()) return;
  SDL_GetWindowSize(view_->window(), &windowed_size_.w, &windowed_size_.h);
  PixelPoint place;
  SDL_GetWindowPosition(view_->window(), &place.x, &place.y);
  windowed_place_ = place;
}

bool WindowHost::KeepSettings() {
  // Having no settings file is not a failure: true lets the destructor go on to the resume point.
  if (settings_file_.empty()) return true;
  NoteWindowed();
  const RememberedSettings kept = {windowed_size_, windowed_place_, view_->fullscreen(),
                                   mute_,          look_.filter,    look_.monitor,
                                   volume_,        subtitles_};
  if (const Expected<Done> written = WriteSettingsFile(settings_file_, kept); !written) {
    std::fprintf(stderr, "%s: the window's settings were not kept: %s\n", program_.c_str(),
                 written.error().message.c_str());
    return false;
  }
  return true;
}

void WindowHost::KeepResumePoint() {
  // With no state ever shown there is no position to judge by, so the resume file is not touched.
  if (resume_file_.empty() || !state_) return;
  // Where a seek on its way goes; an end, or the start, is nothing to come
  // back to.
  const Micros at = state_->seeking.value_or(state_->position);
  // A seek from 10 s to 40 s still on its way keeps 40 s. An ended run, the moment 0 and kNever
  // all pass none instead of a moment.
  const bool middle = !state_->ended && at > 0 && at != kNever;
  // The pc:: is needed: inside the class the plain name finds this method, which takes no
  // arguments, and hides the function.
  const Expected<Done> kept = pc::KeepResumePoint(
      resume_file_, program_, middle ? std::optional<Micros>(at) : std::nullopt);
  if (!kept) {
    std::fprintf(stderr, "%s: where the cartoon was is not kept: %s\n", program_.c_str(),
                 kept.error().message.c_str());
  }
}

}  // namespace pc
