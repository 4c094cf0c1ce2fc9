// PageHost: the page (browser_page.h) as the host a player plays in
// (timeline/player_host.h). Waiting gives control back to the browser (the
// page's Yield) until the wall time asked for or until the viewer does
// something: a key on the picture or one of the page's controls. A wait for
// the viewer alone yields in long slices, so a paused run costs next to no
// processor time; a look that is due at once yields only when the page has
// gone kLongestBusy without control, and so does StayResponsive, which the
// frontend calls at every retrace, for the player hurries through a run at
// full speed without waiting (its survey, a seek). While it waits, a new
// canvas size or look redraws the picture on view at once.
//
// Pictures go through the scaler every output shows the screen through
// (picture/scaler.h), at the canvas's size in device pixels and in the look
// the page asks for, and only their changed part is drawn. Keys pressed on
// the picture are the player's when they are time keys, the cartoon's
// otherwise but for Tab, which moves the focus on (browser_keys.h);
// elsewhere on the page only the time keys are taken, so that they work on
// the page's controls too and every other key does what it does there (Tab
// moves on, Space presses a button; the page itself turns the players'
// single keys into time keys). A held time key repeats only the commands
// that repeat (timeline/time_keys.h).
//
// The browser frontend is the timeline's player over this host
// (timeline/player.h), made by page_player.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontends/web/browser_keys.h"
#include "frontends/web/browser_page.h"
#include "picture/scaler.h"
#include "timeline/player_host.h"
#include "video/rgb_image.h"

namespace pc {

class PageHost final : public PlayerHost {
 public:
  // The longest the page is left without control while the run is busy
  // (beyond the work of one retrace).
  static constexpr Micros kLongestBusy = 20 * kMicrosPerMilli;
  // How long a wait for the viewer alone yields at a time.
  static constexpr Micros kIdleSlice = 500 * kMicrosPerMilli;

  // Over a page that outlives the host, or one the host owns.
  explicit PageHost(BrowserPage& page);
  explicit PageHost(std::unique_ptr<BrowserPage> page);

  Micros WallNow() override { return page_.Now(); }
  void Wait(Micros until, std::vector<ViewerInput>& input) override;
  void TakePicture(Micros t, const Screen& screen) override;
  void ShowPicture() override;
  void QueueSound(std::span<const std::int16_t> samples) override { page_.Play(samples); }
  void ClearSound() override { page_.ClearSound(); }
  void ShowState(const PlayerState& state) override;
  void ShowSubtitles(std::span<const SubtitleText> lines) override { page_.ShowSubtitles(lines); }
  // To standard output, which the page shows and keeps.
  void WriteConsole(std::string_view utf8) override;
  // Gives the page control if it has gone kLongestBusy without.
  void StayResponsive() override;
  void Closed(int exit_code) override { page_.Ended(exit_code); }
  // Back as it was at the checkpoint: the input it held then was handed on
  // by the run it replaced, and the canvas shows what that run drew.
  void Resumed() override;

  // A key pressed on the picture; true when it was for the player or the
  // program (the page then leaves it alone).
  bool KeyDown(const BrowserKey& press);
  // A key pressed elsewhere on the page; true when it was a time key.
  bool KeyDownOffPicture(const BrowserKey& press);
  // The page asked for the picture on view, to save it (Alt+S, a button).
  void SaveShot();

 private:
  void Yield(Micros us);
  // The viewer's input so far, a run of seeks given as its last one.
  void TakeInput(std::vector<ViewerInput>& input);
  // Fits the scaler to the page's view and, when `with_new_picture`, takes
  // the picture rendered last; then shows the page what that changed.
  void ShowChanges(bool with_new_picture);

  std::unique_ptr<BrowserPage> owned_page_;
  BrowserPage& page_;
  Micros last_yield_ = 0;
  std::vector<ViewerInput> keys_;  // pressed on the picture, not yet taken
  std::vector<ViewerInput> controls_;
  RgbImage image_;            // the screen as last taken
  Micros image_at_ = 0;       // its moment
  bool picture_new_ = false;  // image_ is not yet in the scaler
  bool scaled_ = false;       // the scaler holds a picture
  Scaler scaler_{PictureLook{}, PixelLayout::kRgba32};
  Region unshown_;  // of the scaler's output, not yet on the canvas
  // The page begins with none; unknown after a resume, shown again whatever
  // they are.
  std::optional<std::vector<RunMark>> marks_shown_ = std::vector<RunMark>{};
};

}  // namespace pc
