// The window frontend: an SDL2 window at the period monitor's 4:3 shape with
// the speaker through SDL audio, in which the cartoon plays on a timeline:
// the timeline's player (timeline/player.h) over the window's host
// (frontends/window/window_host.h), the player and the program in a
// process of their own (apart/run_apart.h) and the window in this one.
#pragma once

#include <memory>
#include <string>

#include "base/expected.h"
#include "frontends/window/window_options.h"
#include "machine/machine_settings.h"

namespace pc {

class ApartRun;
class WindowHost;

class WindowPlay {
 public:
  // The run's process is forked first, before the window's libraries start
  // threads of their own, so that it is a copy of a process of one thread;
  // then the window titled after the program opens. A missing error when
  // there is no display to open it on, an invalid one when it cannot be
  // opened there: the run's process then goes, having run nothing.
  static Expected<std::unique_ptr<WindowPlay>> Open(const MachineSettings& machine,
                                                    const WindowOptions& options,
                                                    void (*main_routine)());
  ~WindowPlay();
  WindowPlay(const WindowPlay&) = delete;
  WindowPlay& operator=(const WindowPlay&) = delete;

  // Plays until the run ends: its exit code (apart/run_apart.h). The window
  // closes, keeping its settings, when this goes.
  int Play();

 private:
  WindowPlay(std::unique_ptr<ApartRun> run, std::unique_ptr<WindowHost> host);

  std::unique_ptr<ApartRun> run_;
  std::unique_ptr<WindowHost> host_;
};

// Whether a display is there to open a window on.
bool WindowDisplayPresent();

}  // namespace pc
