// The video card: the text mode or a 16-colour graphics mode, its pages of
// pixels (one colour index per byte), the active and the visible page, the
// palette, the text memory and the cursor. It is the Screen the frontends see.
#pragma once

#include <cstdint>
#include <vector>

#include "console/text_memory.h"
#include "frontends/screen.h"
#include "raster/surface.h"
#include "video/palette.h"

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

  Palette& palette() { return palette_; }
  TextMemory& text() { return text_; }
  void SetCursor(int col, int row) { cursor_ = {col, row, true}; }

  // Counts retraces since the mode was set, for the blink phases.
  void Retrace() { ++frame_; }
  // A value that changes whenever the picture shown may have changed.
  std::uint64_t PictureKey() const;

  int width() const override { return text_mode_ ? 720 : mode_.width; }
  int height() const override { return text_mode_ ? 400 : mode_.height; }
  int refresh_hz() const override { return text_mode_ ? 70 : mode_.refresh_hz; }
  void Render(Micros t, RgbImage& out) const override;

 private:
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
  TextCursor cursor_;
  std::int64_t frame_ = 0;
};

}  // namespace pc
