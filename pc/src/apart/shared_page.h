// SharedPage: the memory every process of a run apart shares, mapped before
// the first fork: the picture the live run took last, rendered there for
// the window's process to copy, and what the checkpoints hold, which the
// window's process measures now and then for the run to read.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "base/expected.h"
#include "video/rgb_image.h"
#include "video/screen.h"

namespace pc {

struct SharedPage {
  // The largest picture of any mode (640 x 480 and 720 x 400 both fit).
  static constexpr std::size_t kPictureBytes = 720 * 480 * 3;

  std::atomic<std::uint64_t> kept_bytes{0};
  std::uint8_t picture[kPictureBytes];

  // A mapping shared with the processes forked after it; unmapped by the
  // process that made it (the others end without unmapping).
  static Expected<SharedPage*> Map();
  static void Unmap(SharedPage* page);

  // Into the picture: false when it does not fit.
  bool Put(const RgbImage& image);
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

// The picture of the shared page as a Screen, of the size and rate the run
// said, for the host's TakePicture.
class SharedScreen final : public Screen {
 public:
  SharedScreen(const SharedPage& page, int width, int height, int refresh_hz)
      : page_(page), width_(width), height_(height), refresh_hz_(refresh_hz) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  int refresh_hz() const override { return refresh_hz_; }
  void Render(Micros t, RgbImage& out) const override;

 private:
  const SharedPage& page_;
  int width_;
  int height_;
  int refresh_hz_;
};

}  // namespace pc
