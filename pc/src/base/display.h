// The displays the environment names for opening a window on: an X server
// (DISPLAY) and a Wayland compositor (WAYLAND_DISPLAY). A display named may
// still fail to open; one not named is not tried.
#pragma once

#include "base/environment.h"

namespace pc {

struct Displays {
  bool x11 = false;
  bool wayland = false;
  bool any() const { return x11 || wayland; }
};

inline Displays NamedDisplays() {
  return {!Env("DISPLAY").empty(), !Env("WAYLAND_DISPLAY").empty()};
}

}  // namespace pc
