// The video card: the text mode or a 16-colour graphics mode, its pages of
// pixels (one colour index per byte), the active and the visible page, the
// palette and the text memory. It is the Screen the frontends see, and it
// knows when the picture it shows has changed.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/surface.h"
#include "video/palette.h"
#include "video/screen.h"
#include "video/text_memory.h"

namespace pc {

struct GraphicsMode {
  int width = 640;
  int height = 480;
  int pages = 1;
  int refresh_hz = 60;
};

class VideoCard : public Screen {
 public:
  VideoCard();

  // Mode sets clear the video memory and reset the palette.
  void SetTextMode();
  void SetGraphicsMode(const GraphicsMode& mode, const std::array<std::uint8_t, 16>& attributes);
  bool text_mode() const { return text_mode_; }
  const GraphicsMode& mode() const { return mode_; }

  // Pages are taken modulo the mode's page count.
  void SetActivePage(int page) { active_ = page % mode_.pages; }
  void SetVisualPage(int page);
  int active_page() const { return active_; }
  int visual_page() const { return visual_; }
  raster::Surface ActiveSurface();
  // Called after drawing on the active page.
  void Touched() { ++page_generation_[active_]; }
  // The video memory of the graphics mode, a page after another, for a copy
  // kept and put back; after putting one back, PagesRestored.
  std::vector<std::vector<std::uint8_t>>& pages() { return pages_; }
  void PagesRestored() {
    for (std::uint64_t& generation : page_generation_) ++generation;
  }

  Palette& palette() { return palette_; }
  TextMemory& text() { return text_; }

  // Counts retraces since the mode was set, for the blink phases.
  void Retrace() { ++frame_; }
  // Whether the picture on view may differ from the one at the previous
  // call; the first call after construction says yes.
  bool TakePictureChanged();

  int width() const override { return text_mode_ ? 720 : mode_.width; }
  int height() const override { return text_mode_ ? 400 : mode_.height; }
  int refresh_hz() const override { return text_mode_ ? 70 : mode_.refresh_hz; }
  void Render(Micros t, RgbImage& out) const override;

 private:
  // What the picture on view depends on, as counts of changes.
  struct PictureState {
    std::uint64_t mode_changes = 0;
    std::uint64_t palette = 0;
    std::uint64_t visual_changes = 0;  // graphics: page switches
    std::uint64_t page = 0;            // graphics: drawing on the visible page
    std::uint64_t text = 0;            // text: cells and cursor
    std::int64_t blink_phase = -1;     // text: the phase, where anything blinks
    friend bool operator==(const PictureState&, const PictureState&) = default;
  };
  PictureState CurrentPicture() const;

  bool text_mode_ = true;
  GraphicsMode mode_;
  std::vector<std::vector<std::uint8_t>> pages_;
  std::vector<std::uint64_t> page_generation_;
  int active_ = 0;
  int visual_ = 0;
  std::uint64_t visual_changes_ = 0;
  std::uint64_t mode_changes_ = 0;
  Palette palette_;
  TextMemory text_;
  std::int64_t frame_ = 0;
  // Starts before any mode set, which no picture on view can match: the
  // constructor sets the text mode.
  PictureState shown_;
};

}  // namespace pc
