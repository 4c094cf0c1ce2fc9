// Standard error sent to /dev/null for a scope. The audio libraries under
// SDL (ALSA's configuration, JACK, ...) write lines of their own there when
// no sound device opens; the window says in one line of its own what that
// means for the viewer, so theirs are kept out of sight while the device is
// opened. The window's start runs nothing else meanwhile.
#pragma once

namespace pc {

class SilencedStderr {
 public:
  SilencedStderr();
  ~SilencedStderr();
  SilencedStderr(const SilencedStderr&) = delete;
  SilencedStderr& operator=(const SilencedStderr&) = delete;

 private:
  int saved_ = -1;  // standard error as it was; -1 when it could not be put aside
};

}  // namespace pc
